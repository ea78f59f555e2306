#include "hardware/sysid/pcivendors.h"

#include <gmock/gmock.h>

#include "common/debug/debuglog.h"
#include "common/text/format.h"
#include "tests/support/files.h"
#include "tests/support/platform.h"

namespace comprobe::test {
namespace {

std::string vendorName(uint16_t id) {
  std::string name = "untouched";
  const bool found = GetPciVendorName(id, name);
  EXPECT_EQ(found, name != "untouched");
  return name;
}

TEST(PciVendors, ReadsEachKindOfLine) {
  writeFile("pcivendors.txt",
            "; 0001 Comment\n"
            "\n"
            "2\n"
            "1a2B\t Two words \xC3\xA9 \r\n"
            "12345 Too wide\n"
            "3000 " +
                std::string(1018, 'x') +
                "4000 Overhang\n"
                "FFFF No line end");
  EXPECT_EQ(vendorName(0x0001), "untouched");
  EXPECT_EQ(vendorName(0x0002), "");
  EXPECT_EQ(vendorName(0x1A2B), " Two words");
  EXPECT_EQ(vendorName(0x2345), " Too wide");
  EXPECT_EQ(vendorName(0x3000).size(), 1018u);
  EXPECT_EQ(vendorName(0x4000), "Overhang");
  EXPECT_EQ(vendorName(0xFFFF), "No line end");
}

TEST(PciVendors, WaitsForTheFileAndThenKeepsIt) {
  setDebugEnabled(true);
  EXPECT_EQ(vendorName(2), "untouched");
  EXPECT_EQ(debuggerOutput(), "unable to open ./pcivendors.txt\n");

  std::string lines;
  for (int id = 2; id < 400; id += 2) lines += stringPrintf("%04X %d\n", id, id);
  writeFile("pcivendors.txt", lines);
  EXPECT_EQ(vendorName(2), "2");

  writeFile("pcivendors.txt", "0001 Too late\n");
  for (uint16_t id = 1; id < 400; ++id) {
    EXPECT_EQ(vendorName(id), id % 2 == 0 ? std::to_string(id) : "untouched");
  }
}

}  // namespace
}  // namespace comprobe::test
