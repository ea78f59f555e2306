/*
 * Checks the replies that a front end gets to the catalog and discovery commands on a simulated
 * machine. Tests set up ports, firmware variables, drivers or a configuration file as they need,
 * load a FrontEnd, and compare parts of its XML reply. The machine is new for each test, but
 * changes made within one test add up, so the order of its steps matters.
 */
#include <gmock/gmock.h>

#include <array>

#include "tests/support/files.h"
#include "tests/system/frontend.h"

namespace comprobe::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A missing element gives an empty text, so the comparison fails with a readable message and no
// null is followed.
std::string attributesOf(const XmlObject* element) {
  std::string text;
  if (element == nullptr) return text;
  for (const XmlAttribute& attribute : element->attributes()) {
    text += (text.empty() ? "" : " ") + attribute.name() + "=" + attribute.value();
  }
  return text;
}

TEST(Catalog, DescribesOneGenericPortWithItsTests) {
  goOffline();
  const XmlObject catalog = FrontEnd().Execute("<catalog/>");

  EXPECT_EQ(catalog.name(), "catResult");
  EXPECT_EQ(catalog.children().size(), 1U);
  EXPECT_EQ(attributesOf(catalog.FindFirst("device")),
            "name=commPort class=serialDevice caption=Serial Port description=Device "
            "category=Communication|Serial Port(s) diagnosable=0");
  EXPECT_THAT(catalog.Select("device/property"), IsEmpty());

  // For the register, the internal and the external test.
  const std::pair<const char*, const char*> flags[] = {
      {"interactive", "001"}, {"requiresMedia", "000"}, {"requiresEquipment", "001"},
      {"quick", "110"},       {"complete", "110"},      {"requiresWindow", "000"},
      {"localOnly", "000"},   {"singleThread", "011"},  {"destructive", "001"},
      {"romTest", "000"},     {"fieldtest", "111"},
  };
  // The values of a flag are joined in catalog order, so "110" for quick means that the register
  // and internal tests have it and the external test does not.
  for (const auto& [flag, expected] : flags) {
    std::string actual;
    for (const std::string& value : valuesOf(catalog, "device/test", flag)) actual += value;
    EXPECT_EQ(actual, expected) << flag;
  }

  const std::string settings = "device/test[@name='externalTest']/parameter";
  EXPECT_THAT(
      valuesOf(catalog, settings, "name"),
      ElementsAre("retries", "numberofpackets", "Baud600", "Baud1200", "Baud2400", "Baud4800",
                  "Baud9600", "Baud19200", "Baud38400", "Baud57600", "Baud115200"));
  EXPECT_EQ(attributesOf(catalog.FindFirst(settings, "@name='numberofpackets'")),
            "name=numberofpackets caption=Number of packets description=Number of packets to send "
            "type=int defaultValue=256 min=1 max=2147483647");
  EXPECT_EQ(attributesOf(catalog.FindFirst(settings, "@name='Baud600'")),
            "name=Baud600 caption=600 Baud description=600 Baud type=bool defaultValue=1");
}

// Names follow the order of discovery and not the COM number: port 12 comes first and becomes
// commPort0. Port 5 at 3220h and the card that takes 2F8h to 2FFh add no device.
TEST(Discovery, NumbersThePortsAtLegacyBasesInTheOrderFound) {
  machine().serialPorts.Add(12, 0x2E8);
  machine().serialPorts.Add(5, 0x3220);
  machine().deviceTree.Add("COMBO Card", {sim::ioRange(0x2F8, 0x2FF)});
  machine().serialPorts.Add(1, 0x3F8);

  FrontEnd frontEnd;
  const XmlObject found = frontEnd.Discover();
  EXPECT_EQ(found.name(), "idResult");
  EXPECT_THAT(valuesOf(found, "device", "name"), ElementsAre("commPort0", "commPort1"));
  EXPECT_THAT(frontEnd.Seen("diagEvent", "description"),
              ElementsAre("", "Serial Port 12 - (Address 2E8h)", "Serial Port 1 - (Address 3F8h)"));
  EXPECT_THAT(valuesOf(found, "device/property", "value"),
              ElementsAre("2e8h", "IRQ 3", "3f8h", "IRQ 4"));
  EXPECT_EQ(attributesOf(found.FindFirst("device/property")),
            "name=baseAddress caption=Base Address value=2e8h");
  // A second discovery must start its numbering afresh, neither adding devices nor going on from
  // commPort2.
  EXPECT_EQ(frontEnd.Discover().ToString(), found.ToString());
}

class VirtualPort : public testing::Test {
 protected:
  // Puts COM1 at 3F8h, COM2 at 2F8h, COM3 at 3E8h and COM4 at 2E8h, so a digit missing from Found
  // tells which base was left out.
  VirtualPort() {
    for (int number = 1;
         const uint16_t base : std::to_array<uint16_t>({0x3F8, 0x2F8, 0x3E8, 0x2E8})) {
      machine().serialPorts.Add(number++, base);
    }
  }

  // The COM numbers of the ports that a new load finds.
  static std::string Found() {
    std::string numbers;
    for (const std::string& caption : valuesOf(FrontEnd().Discover(), "device", "caption")) {
      // One character is enough while the numbers stay below ten; COM12 would show as 2.
      numbers += caption.back();
    }
    return numbers;
  }
};

// Settings 1 to 4 each hide one port. The last cases show that just the low three bits count: 0x8A
// has 2 there and hides COM2, while 8 has 0 there and hides none.
TEST_F(VirtualPort, IsLeftOutWhereTheFirmwareSaysItIs) {
  const std::pair<uint8_t, const char*> cases[] = {
      {0, "1234"}, {1, "234"},  {2, "134"},  {3, "124"},    {4, "123"},
      {5, "1234"}, {7, "1234"}, {8, "1234"}, {0x8A, "134"},
  };
  for (const auto& [setting, found] : cases) {
    machine().variables.SetVirtualSerialPort(setting);
    EXPECT_EQ(Found(), found) << int{setting};
  }
}

// Begins with a setting that does hide COM2, so that the later results prove something. The driver
// is put back before the value is cut from 11 bytes to 10, which leaves the length as the sole
// reason for the fourth port to return.
TEST_F(VirtualPort, HidesNoPortWhenTheFirmwareCannotSay) {
  machine().variables.values["TRSBKT"] = sim::Bytes(11, 2);
  EXPECT_EQ(Found(), "134");
  machine().healthDriver.present = false;
  EXPECT_EQ(Found(), "1234") << "no driver";
  machine().healthDriver.present = true;
  machine().variables.values["TRSBKT"].pop_back();
  EXPECT_EQ(Found(), "1234") << "too short";
  machine().variables.values.clear();
  EXPECT_EQ(Found(), "1234") << "missing";
}

// Finding no port is a normal result, an empty idResult, and not an error.
TEST(Discovery, FindsNothingOnAMachineWithoutPorts) {
  EXPECT_EQ(FrontEnd().Discover().ToString(), "<idResult/>\n");
}

TEST(Discovery, OffersTheRegisterLevelTestsOnlyOfflineOrInTheFactory) {
  machine().serialPorts.Add(1, 0x3F8);
  // Loads a new front end on each call, so that each answer reflects the configuration and the
  // mode set just before it.
  const auto offered = [] { return valuesOf(FrontEnd().Discover(), "device/test", "name"); };
  const auto allThree = ElementsAre("registerTest", "internalTest", "externalTest");
  EXPECT_THAT(offered(), ElementsAre("externalTest"));

  writeFile("diagconfig.xml", "<config><factory/></config>");
  EXPECT_THAT(offered(), allThree);

  // Takes the factory element away first; otherwise the three tests would be offered even if being
  // offline had no effect.
  writeFile("diagconfig.xml", "<config/>");
  goOffline();
  EXPECT_THAT(offered(), allThree);
}

}  // namespace
}  // namespace comprobe::test
