#include <gmock/gmock.h>

#include <stdexcept>

#include "common/debug/debuglog.h"
#include "tests/support/errors.h"
#include "tests/support/platform.h"
#include "tests/support/windows/machine.h"
#include "tests/vm/osi/bytes.h"
#include "vm/osi/driver.h"
#include "vm/osi/pciconfig.h"
#include "vm/osi/portio.h"
#include "vm/osi/windowsosdevice.h"

namespace comprobe::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

constexpr uint64_t k4Gb = uint64_t{1} << 32;
constexpr const char* kPciReadFailed = "PCI config space access via driver failed";

class Drivers : public testing::Test {
 protected:
  Drivers() { setDebugEnabled(true); }

  ~Drivers() override {
    EXPECT_EQ(machine().ledger.Count("TrvHlth"), 0);
    EXPECT_EQ(machine().ledger.Count("mapping"), 0);
    EXPECT_EQ(machine().ledger.badCloses(), 0);
  }

  static void ExpectLast(const sim::Driver& driver, DWORD code, const Bytes& input,
                         size_t outputSize) {
    ASSERT_THAT(driver.calls, testing::Not(IsEmpty()));
    EXPECT_THAT(driver.calls.back(), FieldsAre(code, input, outputSize));
  }

  sim::KernelDriver& kernel = machine().kernelDriver;
  sim::HealthDriver& health = machine().healthDriver;
};

TEST_F(Drivers, TheKernelDriverIsOpenedOnceAndClosedForGood) {
  EXPECT_TRUE(IsKernelDriverAvailable());
  EXPECT_EQ(OpenKernelDriverOnce(), 0U);
  CloseKernelDriverAtExit();
  EXPECT_EQ(machine().ledger.Count("dovaziz"), 0);

  ClosePhysicalHardware();
  EXPECT_FALSE(IsKernelDriverAvailable());
  EXPECT_EQ(UnMapPhysicalMemory({}), 1U);
  EXPECT_THAT(kernel.opens, ElementsAre(FieldsAre(GENERIC_READ | GENERIC_WRITE,
                                                  FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                                                  FILE_ATTRIBUTE_NORMAL)));
}

TEST_F(Drivers, AKernelDriverThatWasMissingIsNotTriedAgain) {
  kernel.present = false;
  EXPECT_FALSE(IsKernelDriverAvailable());
  kernel.present = true;
  EXPECT_FALSE(IsKernelDriverAvailable());

  const std::string line =
      "driver: InitializePhysicalHardware(): Unable to open or find vxdvmkd driver.  "
      "GetLastError returned ";
  EXPECT_EQ(debuggerOutput(), line + "2\n" + line + "0\n");
}

TEST_F(Drivers, PortsGoThroughTheKernelDriver) {
  machine().ports.AddLatches(0x3F8, 4);
  IoportOutDWORD(0x3F8, 0x44332211);
  IoportOutWORD(0x3F8, 0x12266);
  ExpectLast(kernel, 0x220010, record(16, {{0, {0xF8, 3}}, {8, {2}}, {12, {0x66, 0x22}}}), 16);
  IoportOutBYTE(0x3FA, 0x1FF);
  ExpectLast(kernel, 0x220010, record(16, {{0, {0xFA, 3}}, {8, {1}}, {12, {0xFF}}}), 16);

  EXPECT_EQ(IoportInBYTE(0x3F8), 0x66U);
  EXPECT_EQ(IoportInWORD(0x3F8), 0x2266U);
  EXPECT_EQ(IoportInDWORD(0x3F8), 0x44FF2266U);
  ExpectLast(kernel, 0x22000C, record(16, {{0, {0xF8, 3}}, {8, {4}}}), 16);
  EXPECT_THAT(health.opens, IsEmpty());
}

TEST_F(Drivers, TheKernelRoadRefusesTheClocksPortsAloud) {
  setDebugEnabled(false);
  const std::string in = "IoportIn: portaddr:0x70\n";
  const std::string out = "IoportOut: portaddr:0x71 value:0x0\n";
  EXPECT_EQ(raised<KorError>([] { IoportInBYTE(0x70); }), in);
  EXPECT_EQ(raised<KorError>([] { IoportOutBYTE(0x71, 0); }), out);
  EXPECT_EQ(debuggerOutput(), in + out);
  EXPECT_THAT(kernel.calls, IsEmpty());
}

TEST_F(Drivers, WithoutTheKernelDriverPortsGoThroughTheHealthDriver) {
  kernel.present = false;
  machine().ports.AddLatches(0x70, 2);
  IoportOutWORD(0x70, 0x1234);
  ExpectLast(health, 0x720D4, record(17, {{0, {2, 0x70}}, {5, {0x34, 0x12}}}), 17);
  EXPECT_EQ(IoportInBYTE(0x71), 0x12U);
  ExpectLast(health, 0x720D0, record(17, {{0, {1, 0x71}}}), 17);
  EXPECT_THAT(health.opens.back(), FieldsAre(GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
                                             FILE_FLAG_WRITE_THROUGH | FILE_FLAG_NO_BUFFERING));

  health.failing = true;
  EXPECT_EQ(IoportInBYTE(0x71), 0U);
  EXPECT_THAT(debuggerOutput(),
              EndsWith("WindowsOsDevice:: HealthDeviceIoControl IOCTL Error (31)!\n"
                       "Health Driver IOCTL Failed"));
}

TEST_F(Drivers, WithNeitherDriverNothingIsReadOrWritten) {
  kernel.present = health.present = false;
  Bytes bytes(4, 0xEE);
  IoportOutBYTE(0x3F8, 1);
  EXPECT_EQ(IoportInBYTE(0x3F8), 0U);
  EXPECT_EQ(dvmReadPhysicalMemory(bytes, 0xF0000), 0U);
  EXPECT_FALSE(dvmGetPhysicalByte(0xF0000, bytes));
  EXPECT_FALSE(dvmWritePhysicalBYTE(0xF0000, 1));
  EXPECT_EQ(dvmReadPhysicalDWORD(0xF0000), 0U);
  EXPECT_EQ(dvmReadPhysicalByteAt(0xF0000, 0), 0);
  EXPECT_THAT(bytes, testing::Each(0xEE));

  EXPECT_EQ(raised<std::domain_error>([] { dvmGetPciConfigBYTE(0, 0, 0, 0); }), kPciReadFailed);
  EXPECT_THROW(dvmSetPciConfigBYTE(0, 0, 0, 0, 0), int);
  EXPECT_THROW(WindowsOsDevice(), int);
  EXPECT_EQ(dvmQueryHealthDriverPci(0, 0, 0), 0U);
}

TEST_F(Drivers, AFailingKernelDriverGivesZeroOrAnError) {
  kernel.failing = true;
  EXPECT_EQ(IoportInBYTE(0x3F8), 0U);
  EXPECT_EQ(debuggerOutput(),
            "driver: KorDeviceIoControl(): DeviceIoControl failed.  GetLastError() = 31\n"
            "portio: IoportIn(): KorDeviceIoControl(IOCTL_READ_IO_PORT...) failure. Return = 31\n");
  IoportOutBYTE(0x3F8, 1);
  EXPECT_THAT(debuggerOutput(), EndsWith("(IOCTL_WRITE_IO_PORT...) failure. Return = 31\n"));
  dvmSetPciConfigBYTE(0, 0, 0, 0, 0);
  EXPECT_THAT(debuggerOutput(), EndsWith("ConfigBYTE - unable to write to pci config space\n"));

  EXPECT_THAT(raised<KorError>([] { dvmReadPhysicalWORD(k4Gb + 0x10); }),
              StartsWith("dvmGetPhysicalByte: addr:0x10 Return=31 lastError="));
  EXPECT_THAT(raised<KorError>([] { dvmWritePhysicalWORD(0x20, 1); }),
              StartsWith("dvmSetPhysicalByte: addr:0x20 Return=31 lastError="));
  EXPECT_EQ(raised<std::domain_error>([] { dvmGetPciConfigDWORD(0, 0, 0, 0); }), kPciReadFailed);
}

TEST_F(Drivers, AKernelDriverThatReturnsNothingLeavesThePresets) {
  for (const DWORD code : {0x220004, 0x220008, 0x22000C}) kernel.AnswerWith(code, {});
  Bytes bytes(4);
  EXPECT_EQ(IoportInBYTE(0x3F8), 0U);
  EXPECT_EQ(dvmGetPciConfigDWORD(0, 0, 0, 0), 0xFFFFFFFFU);
  EXPECT_EQ(dvmReadPhysicalMemory(bytes, k4Gb), 0U) << "the mapped address is null";
  EXPECT_EQ(kernel.calls.back().code, 0x220004U) << "so there is nothing to unmap";
}

TEST_F(Drivers, BlocksBelow4GbComeFromTheHealthDriverAndInFull) {
  machine().memory.Write(k4Gb - 3, Bytes{1, 2, 3});
  Bytes bytes(3);
  EXPECT_EQ(dvmReadPhysicalMemory(bytes, k4Gb - 3), 3U);
  EXPECT_THAT(bytes, ElementsAre(1, 2, 3));
  ExpectLast(health, 0x72154, {0xFD, 0xFF, 0xFF, 0xFF}, 3);

  health.AnswerWith(0x72154, {1, 2});
  EXPECT_EQ(dvmReadPhysicalMemory(bytes, 0xF0000), 0U);
  health.Refuse(0x72154);
  EXPECT_EQ(dvmReadPhysicalMemory(bytes, 0xF0000), 0U);
  EXPECT_THAT(kernel.opens, IsEmpty());
}

TEST_F(Drivers, OtherBlocksAreMappedCopiedAndUnmapped) {
  machine().memory.Write(k4Gb - 1, Bytes{1, 2});
  Bytes bytes(2);
  EXPECT_EQ(dvmReadPhysicalMemory(bytes, k4Gb - 1), 2U);
  EXPECT_THAT(bytes, ElementsAre(1, 2));
  EXPECT_THAT(kernel.calls,
              ElementsAre(FieldsAre(0x220004, record(40, {{0, Bytes(4, 0xFF)}, {8, {2}}}), 40),
                          FieldsAre(0x22001C, SizeIs(40), 0)));

  health.present = false;
  EXPECT_EQ(dvmReadPhysicalMemory(bytes, k4Gb - 2), 2U);
  EXPECT_THAT(bytes, ElementsAre(0, 1));
}

TEST_F(Drivers, SingleValuesOfMemoryHaveOneTwoOrFourBytes) {
  EXPECT_TRUE(dvmWritePhysicalDWORD(k4Gb, 0x44332211));
  EXPECT_TRUE(dvmWritePhysicalWORD(k4Gb, 0x6655));
  ExpectLast(kernel, 0x220040, record(16, {{4, {1}}, {8, {2}}, {12, {0x55, 0x66}}}), 16);
  EXPECT_EQ(dvmReadPhysicalDWORD(k4Gb), 0x44336655U);
  EXPECT_EQ(dvmReadPhysicalBYTE(k4Gb + 1), 0x66);
  ExpectLast(kernel, 0x22003C, record(16, {{0, {1}}, {4, {1}}, {8, {1}}}), 16);

  dvmWritePhysicalByteAt(0xFFFFFFFF, 3, 0x77);
  EXPECT_THAT(machine().memory.Read(2, 1), ElementsAre(0x77)) << "the sum wraps";
  EXPECT_EQ(dvmReadPhysicalByteAt(1, 1), 0x77);

  kernel.calls.clear();
  for (const size_t size : {0, 3, 8}) {
    Bytes bytes(size);
    EXPECT_FALSE(dvmGetPhysicalByte(0, bytes) || dvmSetPhysicalByte(0, bytes)) << size;
  }
  EXPECT_THAT(kernel.calls, IsEmpty());
}

TEST_F(Drivers, PciIndexesCountInTheValuesOwnSize) {
  machine().pci.Add({1, 2, 3}, 0x1234, 0x5678);
  dvmSetPciConfigDWORD(1, 2, 3, 63, 0x44332211);
  dvmSetPciConfigBYTE(1, 2, 3, 252, 0x77);
  dvmSetPciConfigWORD(1, 2, 3, 127, 0x6655);
  ExpectLast(kernel, 0x220030, record(264, {{0, {1, 2, 3, 254, 2}}, {8, {0x55, 0x66}}}), 264);

  EXPECT_EQ(dvmGetPciConfigDWORD(1, 2, 3, 63), 0x66552277U);
  EXPECT_EQ(dvmGetPciConfigWORD(1, 2, 3, 1), 0x5678);
  EXPECT_EQ(dvmGetPciConfigBYTE(1, 2, 3, 254), 0x55);
  ExpectLast(kernel, 0x220008, {1, 2, 3, 252, 0xFF, 0xFF, 0xFF, 0xFF}, 8);

  Bytes space(256);
  EXPECT_EQ(DiagDriverGetPciSpace(space, {1, 2, 3, 0}), 0U);
  ExpectLast(kernel, 0x22002C, record(264, {{0, {1, 2, 3, 0, 0, 1}}}), 264);
  EXPECT_EQ(space, machine().pci.Read({1, 2, 3}, 0, 256));
}

TEST_F(Drivers, NothingIsSentForWhatLiesBeyondPciSpace) {
  Bytes tooLong(257);
  EXPECT_EQ(DiagDriverGetPciSpace(tooLong, {}), 1U);
  EXPECT_EQ(DiagDriverSetPciSpace(tooLong, {}), 1U);
  dvmSetPciConfigDWORD(0, 0, 0, 64, 1);
  dvmSetPciConfigWORD(0, 0, 0, 128, 1);
  EXPECT_THROW(dvmGetPciConfigDWORD(0, 0, 0, 64), std::domain_error);
  EXPECT_THROW(dvmGetPciConfigWORD(0, 0, 0, 128), std::domain_error);

  EXPECT_THAT(kernel.calls, IsEmpty());
  EXPECT_THAT(debuggerOutput(), HasSubstr("udvmSetPciConfigDWORD - unable to write to pci config"));
}

TEST_F(Drivers, ThePaeQueryExchangesTheCallersWholeBuffer) {
  Bytes buffer(537'288, 7);
  EXPECT_EQ(GetPaeEnabled(std::span<uint8_t, kPaeBufferSize>(buffer)), 0U);
  ExpectLast(kernel, 0xCDD0, buffer, buffer.size());
}

TEST_F(Drivers, TheHealthDriverAnswersThePciQuery) {
  health.pciAnswers[{1, 2, 3}] = 9;
  EXPECT_EQ(dvmQueryHealthDriverPci(1, 2, 3 + 8), 9U);
  ExpectLast(health, 0x721F8, {1, 0x13, 0, 0}, 4);
  EXPECT_EQ(dvmQueryHealthDriverPci(1, 2, 4), 0U);
  health.failing = true;
  EXPECT_EQ(dvmQueryHealthDriverPci(1, 2, 3), 255U);

  health.present = false;
  EXPECT_TRUE(IsHealthDeviceOpenable()) << "decided once";
  EXPECT_THROW(dvmQueryHealthDriverPci(1, 2, 3), int);
}

TEST_F(Drivers, ADriverIsNotBelievedBeyondTheBufferOrWhenItFailsWithoutACode) {
  health.Answer(0x7224C, [](auto, auto) { return sim::IoResult{.count = 5000}; });
  WindowsOsDevice device;
  SdrInfoRequest request;
  ASSERT_TRUE(device.submit(request));
  EXPECT_EQ(request.reply->length, 1024U);

  const auto silentFailure = redirect(
      "DeviceIoControl", +[]() -> BOOL {
        SetLastError(ERROR_SUCCESS);
        return FALSE;
      });
  EXPECT_FALSE(device.submit(request));
}

}  // namespace
}  // namespace comprobe::test
