#include "hardware/smbios/walk.h"

#include <gmock/gmock.h>

#include "hardware/smbios/properties.h"
#include "tests/support/files.h"
#include "tests/support/smbios.h"

namespace comprobe::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;

std::string typesIn(const XmlObject& root) {
  std::string types;
  for (const XmlObject& child : root.children()) types += child.GetAttribute("type") + " ";
  return types;
}

TEST(SmbiosStructure, StringsLoseTheirTrailingSpacesAndNothingElse) {
  const sim::Bytes table = SmbiosRecord(1, 4).String("ABC  ").String("   ").String(" x\t").bytes();
  const auto structure = SmbiosStructure::First(table);
  EXPECT_THAT(structure->strings().entries(), ElementsAre("", "ABC", "", " x\t"));
  EXPECT_EQ(structure->strings()[4], "");
  EXPECT_EQ(structure->strings()[255], "");
}

TEST(SmbiosStructure, StringCutByTheTablesEndIsKeptButNotCounted) {
  const std::string table = "\x01\x04\0\0one\0two  x"s;
  const auto structure = SmbiosStructure::First(ByteView::OfText(table));
  EXPECT_THAT(structure->strings().entries(), ElementsAre("", "one"));
  EXPECT_EQ(structure->strings()[2], "two  ");
  EXPECT_EQ(structure->bytes().size(), table.size());
}

TEST(SmbiosStructure, FieldsEndWithTheFormattedArea) {
  const sim::Bytes table = SmbiosRecord(1, 9).Dword(0x05, 0x12345678).String("text").bytes();
  const auto structure = SmbiosStructure::First(table);
  EXPECT_EQ(GetSmbiosDword(*structure, 0x05), 0x12345678U);
  EXPECT_EQ(structure->Read(wordAt(0x05).Bits(4, 11)), 0x67);
  EXPECT_EQ(GetSmbiosDword(*structure, 0x06), std::nullopt);
  EXPECT_EQ(structure->String(0x09), std::nullopt);
  EXPECT_EQ(structure->CountEntries(0x04, 2), 2U);
  EXPECT_EQ(structure->CountEntries(0x0A, 2), 0U);
}

TEST(SmbiosWalk, FindsTheStructureBehindMoreThan255Strings) {
  SmbiosRecord wordy = SmbiosRecord(2, 6).Byte(0x05, 255);
  for (int i = 1; i <= 300; ++i) wordy.String(std::to_string(i));
  const XmlObject root = decodeTable(sim::SmbiosTable{{wordy, {3, 4}}}.bytes());
  EXPECT_EQ(typesIn(root), "2 3 ");
  EXPECT_EQ(shownValue(root.children().at(0), "product"), "255");
}

TEST(SmbiosWalk, PassesTheEndOfTableMarkAndStopsAtABrokenHeader) {
  const std::string start = "\x7F\x04\0\0\0\0"s;
  const std::string good = "\x03\x04\0\0\0\0"s;
  const struct {
    std::string rest;
    const char* types;
  } cases[] = {
      {good, "127 3 "},
      {good.substr(0, 4), "127 3 "},
      {good.substr(0, 3), "127 "},
      {std::string(64, '\0'), "127 "},
      {"\x01\x03\0\0\0"s + good, "127 "},
      {"\x01\x0D\0\0\0\0"s + good, "127 "},
  };
  for (const auto& [rest, types] : cases) {
    EXPECT_EQ(typesIn(decodeTable(ByteView::OfText(start + rest))), types);
  }
}

TEST(SmbiosRawDump, ShowsAStructureWithoutADecoder) {
  EXPECT_EQ(decode(SmbiosRecord(150, 6, 0x00A5).Data(0x04, {0x11, 0x22})).ToString(),
            R"(<structure refnum="00A5" name="SMBSTRUCT00A5" type="150" )"
            R"(caption="SMBIOS Structure Type 150" handle="00A5h">)"
            "\n"
            R"(  <property name="SmbiosStructureData" )"
            R"(caption="SMBIOS Structure Data at offset 0x0:" value="96 06 A5 00 11 22 -- -- " )"
            R"(description="Raw hex dump of unrecognized SMBIOS entry" raw="Not available"/>)"
            "\n</structure>\n");
}

TEST(SmbiosRawDump, EndsOneByteAfterTheFirstZeroOrWithTheTable) {
  const std::string formatted = "\x96\x10" + std::string(14, '\x01');
  const struct {
    std::string strings;
    const char* lastLine;
  } cases[] = {
      {"AB\0\0"s, "41 42 00 00 -- -- -- -- \n"},
      {"AB\0CD\0\0"s, "41 42 00 43 -- -- -- -- \n"},
      {"ABC", "41 42 43 -- -- -- -- -- \n"},
  };
  for (const auto& [strings, lastLine] : cases) {
    const XmlObject root = decodeTable(ByteView::OfText(formatted + strings));
    EXPECT_THAT(outline(root.children().at(0)), testing::EndsWith("offset 0x10:): "s + lastLine));
  }
}

TEST(SmbiosRawDump, TranslationWithOtherConversionsIsNotUsedAsAFormat) {
  useLanguage("de", {{"SMBIOS Structure Type %d", "Typ %s%n"},
                     {"SMBIOS Structure Data at offset 0x%X:", "Daten ab %X"}});
  const std::string text = outline(decode({150, 4}));
  EXPECT_THAT(text, HasSubstr("(SMBIOS Structure Type 150)"));
  EXPECT_THAT(text, HasSubstr("(Daten ab 0)"));
}

TEST(SmbiosProperties, WriteValueAndRawForm) {
  const std::string_view strings[] = {"", "one"};
  XmlObject parent;
  AddStringProperty(parent, "a", "A", " \t\r\n");
  AddStringProperty(parent, "b", "B", " x ");
  AddStringProperty(parent, "c", "C", "\xFFx");
  AddStringPropertyWithRaw(parent, "d", "D", "text", 0);
  AddNumberProperty(parent, "e", "E", 0xFFFFFFFF);
  AddHexQwordProperty(parent, "f", "F", 0xA00000001);
  for (const uint32_t index : {0, 1, 2, 257}) {
    AddStringByIndexProperty(parent, "g", "G", strings, index);
  }
  EXPECT_EQ(outline(parent),
            " ()\n"
            "a (A): Not available\n"
            "b (B):  x \n"
            "c (C): \n"
            "d (D): text [0]\n"
            "e (E): 4294967295\n"
            "f (F): 0000000A00000001h\n"
            "g (G): Not available [0]\n"
            "g (G): one [1]\n"
            "g (G): Undetermined [2]\n"
            "g (G): Undetermined [257]\n");
}

TEST(SmbiosProperties, PlainFormsConvertNothing) {
  XmlObject parent;
  AddVendorNameProperty(parent, "");
  MarkSmbiosPropertyKind(*parent.FindFirst("property"), PropertyKind::HexData);
  EXPECT_EQ(XmlObject(parent.children().at(0)).ToString(),
            "<property name=\"vendorName\" caption=\"Vendor Name\" value=\"\" hexData=\"1\"/>\n");
}

}  // namespace
}  // namespace comprobe::test
