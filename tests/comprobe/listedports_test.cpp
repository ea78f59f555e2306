/*
 * Checks which port number and base address listedPorts reads from a hardware listing in XML, and
 * which devices it leaves out.
 */
#include "comprobe/listedports.h"

#include <gmock/gmock.h>

namespace comprobe::test {
namespace {

// Both arguments are pasted in unescaped, so a name must not hold an apostrophe or markup.
std::vector<ListedPort> portsOf(const std::string& name, const std::string& resources) {
  return listedPorts(XmlObject("<structure><structure caption='" + name + "'>" + resources +
                               "</structure></structure>"));
}

std::string ioRange(const std::string& range) {
  return "<property class='IO' value='" + range + "'/>";
}

// COMBO and the bare COM have no digits directly after them, so COM3 wins. The IRQ is passed over
// and the first IO range gives the address.
TEST(ListedPorts, TakeTheirNumberFromTheFirstComThatHasOne) {
  const std::pair<const char*, int32_t> cases[] = {
      {"Communications Port (COM1)", 1}, {"Port (COM12)", 12}, {"COMBO Card COM (COM3) COM4", 3}};
  for (const auto& [name, number] : cases) {
    EXPECT_THAT(portsOf(name, "<property class='IRQ' value='4'/>" + ioRange("03f8h-03ffh") +
                                  ioRange("02f8h-02ffh")),
                testing::ElementsAre(ListedPort{number, 0x3F8}))
        << name;
  }
}

TEST(ListedPorts, LeaveOutWhatHasNoNumberOrNoAddress) {
  for (const char* name : {"ACPI-Compliant com1", "COMBO Card", "COM", "COM-1", "COM99999999999"}) {
    EXPECT_THAT(portsOf(name, ioRange("03f8h-03ffh")), testing::IsEmpty()) << name;
  }
  // The last range starts at 0x1000003F8, which cut to 32 bits would look like a valid 0x3F8.
  for (const char* range : {"", "03f8h", "h-03ffh", "03f8xh-03ffh", "1000003f8h-1000003ffh"}) {
    EXPECT_THAT(portsOf("COM1", ioRange(range)), testing::IsEmpty()) << range;
  }
  EXPECT_THAT(portsOf("COM1", ""), testing::IsEmpty());
}

}  // namespace
}  // namespace comprobe::test
