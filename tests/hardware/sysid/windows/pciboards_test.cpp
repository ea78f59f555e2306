#include "hardware/sysid/pciboards.h"

#include <gmock/gmock.h>

#include <stdexcept>

#include "tests/support/files.h"
#include "tests/support/windows/machine.h"

namespace comprobe::test {
namespace {

constexpr PciBoardId kBoard{0x7A0B, 0x000C, 0x7A0D, 0x000E};
constexpr const char* kLongId = "7A0B000C7A0D000E";
constexpr const char* kShortId = "7A0B000C";

std::string board(const std::string& id, const std::string& name) {
  return "<dev id='" + id + "'><name>" + name + "</name></dev>";
}

void writeList(const char* file, const std::string& boards, const std::string& controllers = {}) {
  writeFile(file, "<QzBoardList><PCI>" + boards + "</PCI><Controllers>" + controllers +
                      "</Controllers></QzBoardList>");
}

std::string description() {
  std::string text = "stale";
  const bool found = GetPciBoardDescription(text, kBoard);
  EXPECT_EQ(found, !text.empty());
  return text;
}

void listInSummary(const char* description, uint16_t subsystem) {
  machine().companion.pciFunctions.push_back({.description = description,
                                              .vendorId = kBoard.vendor,
                                              .deviceId = kBoard.device,
                                              .subVendorId = kBoard.subVendor,
                                              .subsystemId = subsystem});
}

TEST(PciBoards, EachBetterSourceOfANameWinsOverTheOneBefore) {
  machine().kernelDriver.present = false;
  EXPECT_EQ(description(), "");
  listInSummary("summary, other subsystem", 1);
  EXPECT_EQ(description(), "summary, other subsystem");
  writeList("allboards.xml", board("7A0B000C00000000", "no subsystem"));
  EXPECT_EQ(description(), "no subsystem");
  writeList("pciboards.xml", board(kLongId, "PCI boards"));
  EXPECT_EQ(description(), "PCI boards");
  listInSummary("summary", kBoard.subsystem);
  EXPECT_EQ(description(), "summary");
  writeList("allboards.xml", board(kShortId, "short id"));
  EXPECT_EQ(description(), "short id");
  writeList("allboards.xml", board(kShortId, "short id") + board(kLongId, "long id"));
  EXPECT_EQ(description(), "long id");
}

TEST(PciBoards, SummaryIsNotAskedWhereTheKernelDriverIs) {
  listInSummary("summary", kBoard.subsystem);
  EXPECT_EQ(description(), "");
  EXPECT_EQ(machine().ledger.Count("zirid_av.dll"), 0);
}

TEST(PciBoards, SummaryFunctionWithAnUnreadableIdDoesNotMatch) {
  machine().kernelDriver.present = false;
  machine().companion.Force(sim::CompanionLibrary::Summary::Pci,
                            "<s><f description='d'><property name='vendorID' value='0x1'/>"
                            "<property name='deviceID' value='2'/>"
                            "<property name='subVendorID' value='none'/></f></s>");
  std::string text;
  EXPECT_FALSE(GetPciSummaryDescription({1, 2, 0, 0}, text));
  EXPECT_TRUE(GetPciSummaryDescription(1, 2, text));
  EXPECT_EQ(text, "d");
}

TEST(PciBoards, OnlyNameLookupsForgiveTheCaseOfIdsAndTheRootsName) {
  const std::string lowerCaseId = "<QzBoardList><PCI>" + board("7a0b000c", "n") +
                                  board("7a0b000c7a0d000e", "n") + "</PCI></QzBoardList>";
  const std::string otherRoot =
      "<qzboardlist><PCI>" + board(kShortId, "n") + board(kLongId, "n") + "</PCI></qzboardlist>";
  for (const std::string& list : {lowerCaseId, otherRoot}) {
    SCOPED_TRACE(list);
    std::string name;
    PciErrorSupport support;
    writeFile("pciboards.xml", list);
    EXPECT_TRUE(GetPciBoardNameAnyList("name", name, kBoard));
    EXPECT_FALSE(GetPciBoardErrorSupport(0x7A0B000C, support));
    writeFile("allboards.xml", list);
    EXPECT_FALSE(FindBoardNameInAllBoards(kBoard, name));
  }
}

TEST(PciBoards, BoardWithoutASubsystemIsAController) {
  writeList("allboards.xml", "<dev id='7A0B000C7A0D000E'/>" + board(kLongId, "board"),
            board(kShortId, "controller"));
  std::string name;
  EXPECT_TRUE(FindBoardNameInAllBoards(kBoard, name));
  EXPECT_EQ(name, "board");
  EXPECT_TRUE(FindBoardNameInAllBoards({kBoard.vendor, kBoard.device}, name));
  EXPECT_EQ(name, "controller");
  EXPECT_FALSE(FindBoardNameInAllBoards({kBoard.vendor, kBoard.device, 0, 1}, name));
}

TEST(PciBoards, ErrorSupportThatIsNotListedIsZero) {
  writeList("pciboards.xml",
            "<dev id='0A0B000C'><HardwareErrorsSupport>1</HardwareErrorsSupport>"
            "<PredictiveFailureErrorsSupport>258</PredictiveFailureErrorsSupport></dev>");
  PciErrorSupport support{9, 9, 9};
  ASSERT_TRUE(dvmGetPciBoardErrorSupport(0x0A0B000C, support));
  EXPECT_THAT(support, testing::FieldsAre(1, 0, 2));
}

TEST(PciBoards, MalformedListRaisesTheParsersError) {
  writeFile("allboards.xml", "<QzBoardList><PCI>");
  EXPECT_THROW(description(), std::runtime_error);
}

}  // namespace
}  // namespace comprobe::test
