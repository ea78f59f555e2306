#include "hardware/health/variables.h"

#include "hardware/health/availability.h"
#include "hardware/health/memorystatus.h"
#include "hardware/health/summaries.h"
#include "tests/hardware/health/windows/fixture.h"

namespace comprobe::test {
namespace {

using sim::Bytes;
using testing::Each;
using testing::Field;
using testing::IsEmpty;

class Availability : public HealthTest {};

TEST_F(Availability, IsDecidedOnce) {
  EXPECT_TRUE(dvmIsHealthDriverAvailable());
  driver.present = false;
  driver.opens.clear();
  EXPECT_TRUE(dvmIsHealthDriverAvailable());
  EXPECT_THAT(driver.opens, IsEmpty());
}

TEST_F(Availability, NeedsTheDriver) {
  driver.present = false;
  EXPECT_FALSE(dvmIsHealthDriverAvailable());
  driver.present = true;
  EXPECT_FALSE(dvmIsHealthDriverAvailable());
}

TEST_F(Availability, NeedsAKnownMachine) {
  machine().firmware.RemoveSmbiosTable();
  EXPECT_FALSE(dvmIsHealthDriverAvailable());
}

TEST_F(Availability, CanBeSwitchedOff) {
  SwitchDriverOff();
  EXPECT_FALSE(dvmIsHealthDriverAvailable());
  EXPECT_FALSE(dvmTrsbktFlagClear());
  EXPECT_TRUE(dvmIsResidentMemoryAvailable());
  EXPECT_EQ(dvmGetAsrXml(), "");
  EXPECT_EQ(dvmGetApicXml(), "");
  EXPECT_THAT(driver.opens, IsEmpty());
  EXPECT_EQ(XmlObject(dvmGetResilientMemoryXml()).GetPropertyValue("numberOfModules"), "4");
}

class Variables : public HealthTest {
 protected:
  std::map<std::string, Bytes>& values = machine().variables.values;
};

TEST_F(Variables, AReadFillsWhatIsWantedAndTellsTheRealSize) {
  values["SIXTEEN_LETTERS_"] = {1, 2, 3};
  struct Case {
    const char* name;
    uint32_t wanted;
    bool read;
    uint32_t size;
    Bytes data;
  };
  const Case cases[] = {
      {"SIXTEEN_LETTERS_", 4, true, 3, {1, 2, 3, 0, 9}},
      {"SIXTEEN_LETTERS_AND_MORE", 2, true, 3, {1, 2, 9, 9, 9}},
      {"SIXTEEN_LETTERS_", UINT32_MAX, true, 3, {1, 2, 3, 0, 0}},
      {"MISSING", 4, false, 4, {0, 0, 0, 0, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    Bytes data(5, 9);
    uint32_t size = c.wanted;
    EXPECT_EQ(dvmReadEv(c.name, data, &size), c.read);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(data, c.data);
  }
}

TEST_F(Variables, AReadWithoutASizeOrADriverTouchesNothing) {
  Bytes data{9};
  EXPECT_EQ(TraceOf([&] { EXPECT_FALSE(dvmReadEv("TRSBKT", data, nullptr)); }),
            "pointer length is NULL, return false status\n");
  EXPECT_THAT(driver.opens, IsEmpty());

  driver.present = false;
  uint32_t size = 1;
  EXPECT_FALSE(dvmReadEv("TRSBKT", data, &size));
  EXPECT_EQ(size, 1U);
  EXPECT_EQ(data, Bytes{9});
}

TEST_F(Variables, AWriteReplacesTheValue) {
  values["SIXTEEN_LETTERS_"] = {9};
  int32_t size = 2;
  EXPECT_TRUE(dvmWriteEv("SIXTEEN_LETTERS_", Bytes{1, 2, 3}, &size));
  EXPECT_EQ(size, 2);
  EXPECT_EQ(values["SIXTEEN_LETTERS_"], (Bytes{1, 2}));

  driver.Refuse(sim::FirmwareVariables::kWriteCode);
  EXPECT_FALSE(dvmWriteEv("SIXTEEN_LETTERS_", Bytes{1, 2, 3}, &size));
  EXPECT_EQ(size, 2);
}

TEST_F(Variables, AWriteThatIsUnsoundOrPointlessIsNotSent) {
  values["EMPTY"] = {};
  const Bytes data{1, 2, 3};
  using Case = std::tuple<const char*, int32_t, bool>;
  for (auto [name, size, written] : {Case{"MISSING", 3, false}, Case{"EMPTY", -1, false},
                                     Case{"EMPTY", 4, false}, Case{"EMPTY", 0, true}}) {
    EXPECT_EQ(dvmWriteEv(name, data, &size), written);
    EXPECT_EQ(size, 0);
  }
  EXPECT_FALSE(dvmWriteEv("EMPTY", data, nullptr));
  EXPECT_THAT(driver.calls, Each(Field(&sim::Driver::Call::code, 0x72210)));
}

TEST_F(Variables, TheFlagIsClearUnlessItIsReadAsSet) {
  values["TRSBKT"][7] = 0x7F;
  EXPECT_TRUE(dvmTrsbktFlagClear());
  values["TRSBKT"][7] = 0x80;
  EXPECT_FALSE(dvmTrsbktFlagClear());
  values.clear();
  EXPECT_TRUE(dvmTrsbktFlagClear());
}

TEST_F(Variables, TheApicSummaryNamesTheMode) {
  for (const auto& [byte, mode] : std::map<uint8_t, std::string>{
           {0xF3, "Undefined"}, {0x04, "Mapped"}, {0x08, "Full Table"}, {0x0C, "Disabled"}}) {
    values["TRSBKT"][1] = byte;
    EXPECT_EQ(XmlObject(dvmGetApicXml()).GetPropertyValue("aPICMode"), mode);
  }
  values.clear();
  EXPECT_EQ(dvmGetApicXml(),
            "<structure name=\"aPICInfo\" caption=\"APIC Info\" techDetail=\"1\"/>\n");
}

TEST_F(Variables, TheRecoverySummaryListsThoseThatCanBeRead) {
  values = {{"TRHRST", {'N', 'o', 0, 'x'}}, {"TRHCPR", {0, 0, 0xC8}}, {"TRHSTS", {'O', 'n'}}};
  EXPECT_EQ(dvmGetAsrXml(),
            R"(<structure name="aSRInfo" caption="ASR Info" techDetail="1">
  <property name="automaticServerRecoveryStatus" caption="Automatic Server Recovery Status" value="On"/>
  <property name="automaticServerRecoveryTimeout" caption="Automatic Server Recovery Timeout" value="-56"/>
  <property name="lastRebootByASREvent?" caption="Last Reboot by ASR Event?" value="No"/>
</structure>
)");
}

}  // namespace
}  // namespace comprobe::test
