#include <gmock/gmock.h>

#include <map>
#include <stdexcept>

#include "hardware/sysid/machineid.h"
#include "hardware/sysid/queries/pcislot.h"
#include "hardware/sysid/queries/sensorrecords.h"
#include "hardware/sysid/queries/xmc.h"
#include "tests/support/files.h"
#include "tests/support/windows/machine.h"

namespace comprobe::test {
namespace {

using sim::Bytes;

constexpr uint8_t kRecordId = 0x2C;

// Gives the health driver the one record `kRecordId`, with these bytes by offset among zeros.
void holdRecord(const std::map<size_t, uint8_t>& bytes) {
  constexpr DWORD kSdrExtensionCode = 0x72260;
  Bytes record(64);
  for (const auto& [offset, value] : bytes) record[offset] = value;
  machine().healthDriver.Answer(kSdrExtensionCode, [record](auto input, auto output) {
    const bool held = std::ranges::equal(input, Bytes{2, kRecordId, 0});
    return held ? sim::replyWith(output, record) : sim::kBadRequest;
  });
}

void holdLitLed() { holdRecord({{42, 0x04}}); }

TEST(SensorRecords, FirstDeviceOfExactlyThatNameGivesTheRecord) {
  holdRecord({{0, 1}, {63, 2}});
  machine().companion.ipmiDevices = {{"fan", 1}, {"Fan", 256 + kRecordId}, {"Fan", 2}};

  SdrExtension extension{9};
  EXPECT_FALSE(dvmGetIpmiDeviceSdrExtension("FAN", extension));
  EXPECT_FALSE(dvmGetIpmiDeviceSdrExtension("fan", extension));
  EXPECT_EQ(extension, SdrExtension{9});
  EXPECT_TRUE(dvmGetIpmiDeviceSdrExtension("Fan", extension));
  EXPECT_EQ(extension.front(), 1);
  EXPECT_EQ(extension.back(), 2);
}

TEST(SensorRecords, EachKindHasItsOwnStatusBits) {
  const struct {
    uint8_t kind;
    uint8_t status;
    uint8_t features;
    bool set;
  } cases[] = {
      {3, 0x01, 0x01, true}, {3, 0x01, 0xFE, false}, {3, 0xFE, 0x01, false}, {5, 0x04, 0x00, true},
      {7, 0x04, 0x00, true}, {6, 0xFB, 0xFF, false}, {4, 0xFF, 0xFF, false}, {8, 0xFF, 0xFF, false},
  };
  for (const auto& [kind, status, features, set] : cases) {
    SCOPED_TRACE(testing::PrintToString(Bytes{kind, status, features}));
    holdRecord({{42, status}, {47, features}});
    EXPECT_EQ(GetSdrDeviceStatus(kRecordId, SdrRecordKind{kind}), set);
    EXPECT_FALSE(GetSdrDeviceStatus(kRecordId + 1, SdrRecordKind{kind}));
  }
}

TEST(SensorRecords, StatusBytesAreZeroAfterAFailure) {
  holdRecord({{11, 0x5A}, {12, 0xFF}});
  uint8_t status = 0;
  uint8_t flag = 0;
  EXPECT_TRUE(GetSdrStatusBytes(kRecordId, status, flag));
  EXPECT_EQ((Bytes{status, flag}), (Bytes{0x5A, 0x80}));
  EXPECT_FALSE(GetSdrStatusBytes(kRecordId + 1, status, flag));
  EXPECT_EQ((Bytes{status, flag}), (Bytes{0, 0}));
}

TEST(SensorRecords, LedCountsOnlyWithIpmiAndWithoutAUidLight) {
  holdLitLed();
  EXPECT_TRUE(IsSdrLedOn(kRecordId));
  EXPECT_FALSE(IsSdrLedOn(kRecordId + 1));

  writeFile("sysconf.xml", "<s><SYSTEM key='" + GetSystemIdString() +
                               "'><APPARATUS desc='UID light'/></SYSTEM></s>");
  EXPECT_FALSE(IsSdrLedOn(kRecordId));
  writeFile("sysconf.xml", "<malformed>");
  EXPECT_TRUE(IsSdrLedOn(kRecordId));

  machine().ipmi.driver.present = false;
  EXPECT_FALSE(IsSdrLedOn(kRecordId));
}

TEST(SensorRecords, LedIsNeverOnInTheFactory) {
  holdLitLed();
  writeFile("diagconfig.xml", "<diagConfig><factory/></diagConfig>");
  EXPECT_FALSE(IsSdrLedOn(kRecordId));
}

TEST(PciSlot, IsThatOfTheFunctionWithAllThreeNumbers) {
  machine().companion.pciFunctions = {{.bus = 16, .device = 31, .function = 0},
                                      {.bus = 16, .device = 31, .function = 1, .slot = 300}};
  EXPECT_EQ(GetPciSlotNumber(16, 31, 1), 44);
  EXPECT_EQ(GetPciSlotNumber(16, 31, 0), 0);
  EXPECT_EQ(GetPciSlotNumber(16, 30, 1), 0);
  EXPECT_EQ(GetPciSlotNumber(17, 31, 1), 0);
}

TEST(Xmc, TellsItsVersionsAndIoBase) {
  machine().managementProcessor.status = {.firmware = 0x0207, .hardware = 2};
  uint32_t major = 0;
  uint32_t minor = 0;
  GetXmcFirmwareVersion(major, minor);
  EXPECT_EQ(major, 2u);
  EXPECT_EQ(minor, 7u);
  EXPECT_TRUE(HasNewerXmcHardware());

  machine().managementProcessor.status.hardware = 1;
  EXPECT_EQ(GetXmcHardwareVersion(), 1u);
  EXPECT_FALSE(HasNewerXmcHardware());
  EXPECT_EQ(machine().ledger.Count("channel"), 0);

  uint16_t ioBase = 0;
  EXPECT_TRUE(GetXmcIoBase(ioBase));
  EXPECT_EQ(ioBase, sim::ChannelLibrary::kIoBase);
}

TEST(Xmc, EverythingIsZeroWithoutAManagementProcessor) {
  machine().channels.RemoveProcessor();
  uint32_t major = 9;
  uint32_t minor = 9;
  uint16_t ioBase = 9;
  GetXmcFirmwareVersion(major, minor);
  EXPECT_FALSE(GetXmcIoBase(ioBase));
  EXPECT_THAT((std::vector<uint32_t>{major, minor, ioBase, GetXmcHardwareVersion()}),
              testing::Each(0u));
}

TEST(Xmc, MissingCompanionLibraryIsAnErrorNotAMissingProcessor) {
  machine().companion.library.present = false;
  uint16_t ioBase = 0;
  EXPECT_THROW(GetXmcIoBase(ioBase), std::runtime_error);
}

}  // namespace
}  // namespace comprobe::test
