#include <gmock/gmock.h>

#include <stdexcept>
#include <utility>

#include "common/debug/debuglog.h"
#include "hardware/sysid/machineid.h"
#include "hardware/sysid/unprobedevice.h"
#include "settings.h"
#include "sim/smbiostable.h"
#include "tests/support/files.h"
#include "tests/support/platform.h"
#include "tests/support/windows/machine.h"

namespace comprobe::test {
namespace {

using sim::SmbiosRecord;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

void installTable(std::vector<SmbiosRecord> records) {
  machine().firmware.SetSmbiosTable({std::move(records)});
}

SmbiosRecord withText(SmbiosRecord record, size_t offset, const std::string& text) {
  return text.empty() ? record : record.String(offset, text);
}

// An empty text is a field without a string.
void identifyAs(const std::string& boardProduct, const std::string& serverId = "",
                const std::string& productName = "Model X") {
  installTable({withText({1, 0x08}, 0x05, productName), withText({2, 0x08}, 0x05, boardProduct),
                withText({195, 0x05}, 0x04, serverId)});
}

TEST(MachineId, ComesFromTheBaseBoardElseFromTheServerSystemId) {
  const struct {
    const char* boardProduct;
    const char* serverId;
    uint16_t id;
    const char* idText;
  } cases[] = {
      {"3207h", "12345QRS0A05", 0x3207, "3207"},
      {" 0x1a2BRev", "", 0x1A2B, "1A2B"},
      {"Base Board", "AB", 0xBA, "BA"},
      {"FFFF", "", 0xFFFF, "FFFF"},
      {"12345", "12345QRS0A05", 0x0A05, "A05"},
      {"100003207", "12345ABCD12G", 0x0D12, "D12"},
      {"0000h", "123450A05", 0x0A05, "A05"},
      {"Model", "12345XYZ12", 0, "Model X"},
      {"", "12345", 0, "Model X"},
      {"", "", 0, "Model X"},
  };
  for (const auto& [boardProduct, serverId, id, idText] : cases) {
    SCOPED_TRACE(std::string(boardProduct) + "/" + serverId);
    identifyAs(boardProduct, serverId);
    EXPECT_EQ(dvmGetMachineId(), id);
    EXPECT_EQ(IsMachineIdUnknown(), id == 0);
    EXPECT_EQ(GetSystemIdString(), idText);
  }
}

TEST(MachineId, IsUnknownWithoutTheStructures) {
  installTable({{127, 4}});
  EXPECT_TRUE(IsMachineIdUnknown());
  EXPECT_EQ(GetSystemIdString(), "");
  EXPECT_FALSE(IsAcpiSupported());
}

TEST(MachineId, ServerSystemIdOfThreeCharactersRaisesAndTheProductNameStandsIn) {
  identifyAs("", "12345A05");
  EXPECT_THROW(dvmGetMachineId(), std::out_of_range);
  EXPECT_TRUE(IsMachineIdUnknown());

  setDebugEnabled(true);
  EXPECT_EQ(GetSystemIdString(), "Model X");
  EXPECT_THAT(debuggerOutput(), HasSubstr("Couldn't get MachineId, trying ProductId... "));
}

TEST(MachineId, AnswersDoNotDependOnTheLanguage) {
  useLanguage("xx", {{"Not available", "Fehlt da face"}, {"Yes", "Ja"}});
  identifyAs("", "");
  EXPECT_EQ(dvmGetMachineId(), 0);

  installTable({SmbiosRecord(0, 0x14).Byte(0x12, 0x01)});
  EXPECT_TRUE(IsAcpiSupported());
  installTable({SmbiosRecord(0, 0x14).Byte(0x12, 0xFE)});
  EXPECT_FALSE(IsAcpiSupported());
}

std::string systemEntry(const std::string& key, const std::string& apparatus) {
  return "<SYSTEM key=\"" + key + "\">" + apparatus + "</SYSTEM>";
}

void writeConfiguration(const std::string& entries) {
  writeFile("sysconf.xml", "<systems>" + entries + "</systems>");
}

// Makes this machine A05h, with these apparatus.
void configure(const std::string& apparatus) {
  identifyAs("0A05h");
  writeConfiguration(systemEntry("A05", apparatus));
}

TEST(SystemConfiguration, FindsThisSystemsEntryAndNeverFallsBackToTheDefault) {
  writeConfiguration(systemEntry("0000", "<APPARATUS name='default'/>") +
                     systemEntry("0A05", "<APPARATUS name='padded'/>") +
                     systemEntry("a05", "<APPARATUS name='Port' n='1'/><APPARATUS name='port'/>"));
  identifyAs("0A05h");
  EXPECT_EQ(GetUnprobedDeviceXmlString(),
            "<SYSTEM key=\"a05\">\n  <APPARATUS name=\"Port\" n=\"1\"/>\n"
            "  <APPARATUS name=\"port\"/>\n</SYSTEM>\n");
  EXPECT_EQ(GetApparatusXml("port"), "  <APPARATUS name=\"Port\" n=\"1\"/>\n");
  EXPECT_TRUE(DoesApparatusExist("PORT"));
  EXPECT_FALSE(DoesApparatusExist("default"));

  identifyAs("0A06h");
  EXPECT_EQ(GetUnprobedDeviceXmlString(), "");
  EXPECT_EQ(GetApparatusXml("default"), "");
  EXPECT_EQ(GetDefaultApparatusXml("default"), "  <APPARATUS name=\"default\"/>\n");
  EXPECT_THAT(GetDefaultUnprobedDeviceXmlString(), HasSubstr("key=\"0000\""));
}

TEST(SystemConfiguration, MarkupInAProductOrApparatusNameIsOnlyText) {
  writeConfiguration(systemEntry("other", "<APPARATUS name='other'/>") +
                     systemEntry("Bob's [1/2] &gt; 0", "<APPARATUS name='mine'/>"));
  identifyAs("", "", "  Bob's [1/2] > 0");
  EXPECT_TRUE(DoesApparatusExist("mine"));
  EXPECT_FALSE(DoesApparatusExist(">"));

  identifyAs("", "", "a>b");
  EXPECT_TRUE(GetUnprobedDeviceXml().IsEmpty());
}

TEST(SystemConfiguration, ScrambledFileServesOnlyWhereThereIsNoPlainOne) {
  EXPECT_TRUE(LoadSystemConfiguration().IsEmpty());
  XmlObject::Named("scrambled").Save("sysconf.dat", XmlFileForm::Scrambled);
  EXPECT_EQ(LoadSystemConfiguration().name(), "scrambled");
  writeFile("sysconf.xml", "");
  EXPECT_TRUE(LoadSystemConfiguration().IsEmpty());
}

TEST(SystemConfiguration, MalformedFileRaisesButCountsAsNoUidLight) {
  configure("<APPARATUS name='UID light'/>");
  EXPECT_FALSE(dvmDoesUIDDeviceExist());
  configure("<APPARATUS desc='uid LIGHT'/>");
  EXPECT_TRUE(dvmDoesUIDDeviceExist());

  configure("<APPARATUS desc='UID light'/><APPARATUS a=1/>");
  EXPECT_THROW(GetUnprobedDeviceXmlString(), std::runtime_error);
  EXPECT_FALSE(dvmDoesUIDDeviceExist());
}

TEST(SystemConfiguration, MezzanineSlotsExistOnlyWhileFruParsingIsOn) {
  const std::pair<std::string, bool> switches[] = {
      {"enable='1'", true},    {"enable=' -2x'", true}, {"enable='0'", false},
      {"enable='256'", false}, {"enable='yes'", false}, {"", false},
  };
  for (const auto& [enable, on] : switches) {
    SCOPED_TRACE(enable);
    configure("<APPARATUS name='FRUPARSING' " + enable +
              "/><APPARATUS type='MEZZ' slotNumber='1'/>");
    std::vector<MezzanineEntry> entries;
    EXPECT_EQ(IsFruParsingEnabled(), on);
    EXPECT_EQ(DoesMezzanineSlotExist(1), on);
    EXPECT_EQ(GetMezzanineSlots(1, entries), on);
  }
}

TEST(SystemConfiguration, AppendsTheSlotsMezzanineEntriesWithNothingCarriedOver) {
  configure(
      "<APPARATUS name='FRUPARSING' enable='1'/>"
      "<APPARATUS type='MEZZ' slotNumber='12' name='a' bus='1F' device='0x1A0' config='1'/>"
      "<APPARATUS type='NIC' slotNumber='12'/>"
      "<APPARATUS type='MEZZ' slotNumber='12' device=''/>"
      "<APPARATUS type='MEZZ' slotNumber='2' bus='1G'/>");
  std::vector<MezzanineEntry> entries{{.name = "earlier"}};
  EXPECT_FALSE(DoesMezzanineSlotExist(1));
  EXPECT_FALSE(GetMezzanineSlots(1, entries));
  EXPECT_TRUE(GetMezzanineSlots(12, entries));
  EXPECT_THROW(GetMezzanineSlots(2, entries), std::invalid_argument);
  EXPECT_THAT(entries, ElementsAre(FieldsAre(0, 0, 0, "earlier"), FieldsAre(0x1F, 0xA0, 1, "a"),
                                   FieldsAre(0, 0, 0, "")));
}

TEST(SystemConfiguration, ApparatusEnableIsKeyedByTheMachineIdEvenWhenThatIsUnknown) {
  const auto entry = [](const char* key, const std::string& enable) {
    const std::string type(settings::kApparatusType);
    return systemEntry(key,
                       "<APPARATUS enable='9'/><APPARATUS type='" + type + "' " + enable + "/>");
  };
  writeConfiguration(entry("Model X", "enable='1'") + entry("0", "enable='2'") +
                     entry("A05", "enable='300'") + entry("A06", ""));
  identifyAs("", "12345ABC");
  EXPECT_EQ(GetSystemApparatusEnable(), 2);
  identifyAs("A05");
  EXPECT_EQ(GetSystemApparatusEnable(), 300);
  identifyAs("A06");
  EXPECT_THROW(GetSystemApparatusEnable(), std::invalid_argument);
  identifyAs("A07");
  EXPECT_EQ(GetSystemApparatusEnable(), 0);
}

}  // namespace
}  // namespace comprobe::test
