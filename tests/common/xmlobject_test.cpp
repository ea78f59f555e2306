#include "common/xml/xmlobject.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

#include "common/xml/characters.h"
#include "common/xml/vocabulary.h"
#include "settings.h"
#include "tests/support/errors.h"
#include "tests/support/files.h"
#include "tests/support/platform.h"

namespace comprobe::test {
namespace {

constexpr auto kPlain = XmlFileForm::Plain;
constexpr auto kScrambled = XmlFileForm::Scrambled;

bool isLinked(const XmlObject& element) {
  return std::ranges::all_of(element.children(), [&](const XmlObject& child) {
    return child.parent() == &element && child.depth() == element.depth() + 1 &&
           child.declarationAttributes().empty() && isLinked(child);
  });
}

bool isLinkedRoot(const XmlObject& element) {
  return element.parent() == nullptr && element.depth() == 0 && isLinked(element);
}

TEST(XmlObject, StaysLinkedThroughEveryEdit) {
  const XmlObject branch("<?xml version='1.0'?><b><c><d/></c></b>");
  XmlObject root("<root><list/></root>");
  XmlObject& list = *root.FindFirst("list");
  for (int i = 0; i < 9; ++i) {
    list.AddChild(branch);
    ASSERT_TRUE(isLinkedRoot(root)) << i;
  }
  list.InsertChild(list.children().begin() + 1, XmlObject("<x><y/></x>"));
  EXPECT_TRUE(isLinkedRoot(root));
  EXPECT_EQ(list.EraseChild(list.children().begin())->name(), "x");
  EXPECT_TRUE(isLinkedRoot(root));
  EXPECT_EQ(list.AddChildren({branch, root})->name(), "root");
  list.RemoveChildren("B");
  EXPECT_EQ(list.children().size(), 2U);
  EXPECT_TRUE(isLinkedRoot(root));
}

// Only a root writes a declaration, so a child keeps none: a copy of it would be a root with one.
TEST(XmlObject, AnInsertedChildKeepsNoDeclarationAsOneParsedInPlace) {
  const XmlObject parsed("<r><a/><?xml version='1.0' encoding='x'?><c><d/></c><e/></r>");
  const std::string copyOfParsed = XmlObject(parsed.children()[1]).ToString();
  ASSERT_EQ(copyOfParsed, "<c>\n  <d/>\n</c>\n");
  const XmlObject child("<?xml version='1.0' encoding='x'?><c><d/></c>");
  ASSERT_FALSE(child.declarationAttributes().empty());
  for (const size_t at : {0, 1, 2}) {
    XmlObject built("<r><a/><e/></r>");
    const XmlObject& inserted = built.InsertChild(built.children().begin() + at, child);
    EXPECT_TRUE(inserted.declarationAttributes().empty()) << at;
    EXPECT_EQ(XmlObject(inserted).ToString(), copyOfParsed) << at;
    if (at == 1) {
      EXPECT_EQ(built.ToString(), parsed.ToString());
    }
  }
}

// Each sibling that is kept, whether it stays in its place or moves into another, keeps all that
// it holds.
TEST(XmlObject, RemovingChildrenKeepsWhatEachOtherSiblingHolds) {
  const XmlObject list(
      "<l><a i='1'>one<x j='1'/></a><b i='2'><y><z/></y></b><a i='3'/>"
      "<c i='4' k='4'>four</c><B i='5'>five<w/></B></l>");
  const auto erase = [](size_t at) {
    return [at](XmlObject& element) { element.EraseChild(element.children().begin() + at); };
  };
  struct Case {
    const char* what;
    std::function<void(XmlObject&)> edit;
    const char* written;
  };
  const Case cases[] = {
      {"remove b", [](XmlObject& element) { element.RemoveChildren("b"); },
       "<l>\n  <a i=\"1\">one    <x j=\"1\"/>\n  </a>\n  <a i=\"3\"/>\n"
       "  <c i=\"4\" k=\"4\">four</c>\n</l>\n"},
      {"remove a", [](XmlObject& element) { element.RemoveChildren("A"); },
       "<l>\n  <b i=\"2\">\n    <y>\n      <z/>\n    </y>\n  </b>\n"
       "  <c i=\"4\" k=\"4\">four</c>\n  <B i=\"5\">five    <w/>\n  </B>\n</l>\n"},
      {"erase the first", erase(0),
       "<l>\n  <b i=\"2\">\n    <y>\n      <z/>\n    </y>\n  </b>\n  <a i=\"3\"/>\n"
       "  <c i=\"4\" k=\"4\">four</c>\n  <B i=\"5\">five    <w/>\n  </B>\n</l>\n"},
      {"erase the middle", erase(2),
       "<l>\n  <a i=\"1\">one    <x j=\"1\"/>\n  </a>\n"
       "  <b i=\"2\">\n    <y>\n      <z/>\n    </y>\n  </b>\n"
       "  <c i=\"4\" k=\"4\">four</c>\n  <B i=\"5\">five    <w/>\n  </B>\n</l>\n"},
      {"erase the last", erase(4),
       "<l>\n  <a i=\"1\">one    <x j=\"1\"/>\n  </a>\n"
       "  <b i=\"2\">\n    <y>\n      <z/>\n    </y>\n  </b>\n  <a i=\"3\"/>\n"
       "  <c i=\"4\" k=\"4\">four</c>\n</l>\n"},
  };
  for (const Case& c : cases) {
    XmlObject edited = list;
    c.edit(edited);
    EXPECT_EQ(edited.ToString(), c.written) << c.what;
    EXPECT_TRUE(isLinkedRoot(edited)) << c.what;
  }
}

TEST(XmlObject, ACopyIsARootEvenOfOwnDescendant) {
  XmlObject root("<a><b x='1'><c><d/></c></b></a>");
  EXPECT_TRUE(isLinkedRoot(XmlObject(*root.FindFirst("b"))));
  root = *root.FindFirst("b");
  EXPECT_EQ(root.Assign(*root.FindFirst("c")), &root);
  EXPECT_EQ(root.Assign(XmlAttribute()), nullptr);
  EXPECT_EQ(root.ToString(), "<c>\n  <d/>\n</c>\n");
  EXPECT_TRUE(isLinkedRoot(root));
}

TEST(XmlObject, SetsAttributesInPlaceAndCutsAtAnInvalidByte) {
  XmlObject element("<a name='a' gone='1'/>");
  element.SetAttribute("cut", "\t\xFE\"\x01lost");
  element.SetAttribute("NAME", "x\xFFlost");
  element.SetIntAttribute("hex", -1, 16);
  element.SetIntAttribute("octal", 8, 8);
  element.SetAttribute("real", "").SetValue(1.0 / 3);
  element.RemoveAttribute("GONE");
  EXPECT_EQ(
      element.ToString(),
      "<a name=\"x\" cut=\"&#09;\xFE&quot;\" hex=\"ffffffff\" octal=\"10\" real=\"0.333333\"/>\n");
  EXPECT_EQ(element.CompareAttribute("name", "X"), 0);
  EXPECT_EQ(element.CompareAttribute("missing", ""), -1);
}

TEST(XmlObject, CutsAValueAtItsFirstInvalidByteWhereverItLies) {
  const std::string kept = "\t\n\r \x7F\x80\xFE";
  const std::string cut = {'\0', '\x01', '\x08', '\x0B', '\x0C', '\x0E', '\x1F', '\xFF'};
  XmlObject element = XmlObject::Named("a");
  for (size_t length : {1, 7, 8, 9, 16, 21}) {
    for (size_t at = 0; at < length; ++at) {
      for (const char byte : kept + cut) {
        std::string value(length, 'v');
        value[at] = byte;
        const size_t expected = cut.find(byte) != std::string::npos ? at : length;
        ASSERT_EQ(element.SetAttribute("v", value).value(), value.substr(0, expected))
            << length << " " << at << " " << int{byte};
      }
    }
  }
}

TEST(XmlObject, WritesVersionFirstAndNoTagsForANamelessElement) {
  XmlObject root = XmlObject::Named("a");
  root.SetDeclarationAttribute("encoding", "UTF-8");
  root.SetDeclarationAttribute("Version", "1.1");
  // Only a root writes its declaration.
  root.AddChild(XmlObject()).AddChild(XmlObject::Named("b", "t<")).SetDeclarationAttribute("x", "");
  EXPECT_EQ(root.ToString(),
            "<?xml version=\"1.1\" encoding=\"UTF-8\"?>\n<a>\n\n    <b>t&lt;</b>\n</a>\n");
  EXPECT_EQ(root.declarationAttributes().front().name(), "version");
}

// "-->" ends a comment wherever it stands, and "/>" an element, so a start tag ends in neither.
TEST(XmlObject, WritesAStartTagThatReadsBackWhateverTheNameEndsIn) {
  const std::pair<XmlObject, std::string_view> cases[] = {
      {XmlObject::Named("a--", "t"), "<a-- >t</a-->\n"},
      {XmlObject::Named("a-", "t"), "<a->t</a->\n"},
      {XmlObject("<r><a--/></r>"), "<r>\n  <a--/>\n</r>\n"},
      {XmlObject("<r-- x='1'>t</r-->"), "<r-- x=\"1\">t</r-->\n"},
      {XmlObject("<r><a/ >t</a/></r>"), "<r>\n  <a/ >t</a/>\n</r>\n"},
      {XmlObject("<a/ ><b/></a/>"), "<a/ >\n  <b/>\n</a/>\n"},
      {XmlObject("<r><a/ /></r>"), "<r>\n  <a//>\n</r>\n"},
      {XmlObject("<a/ x='1'>t</a/>"), "<a/ x=\"1\">t</a/>\n"},
  };
  for (const auto& [element, written] : cases) {
    EXPECT_EQ(element.ToString(), written);
    EXPECT_EQ(XmlObject(element.ToString()).ToString(), written);
  }
}

// The element `<e v="raw">raw</e>`, written. `SetValue` keeps every byte, where `SetAttribute`
// would cut the value at one that XML does not allow.
std::string writtenWithValueAndText(std::string_view raw) {
  XmlObject element = XmlObject::Named("e", raw);
  element.SetAttribute("v", {}).SetValue(raw);
  return element.ToString();
}

std::string elementWith(std::string_view value, std::string_view text) {
  return "<e v=\"" + std::string(value) + "\">" + std::string(text) + "</e>\n";
}

// A text keeps both quotation marks; a value keeps the apostrophe. Plain runs sit on both sides of
// each entity, and at the very ends.
TEST(XmlObject, WritesEntitiesOnlyForWhatMarkupWouldMisread) {
  struct Case {
    std::string_view raw, text, value;
  };
  const Case cases[] = {
      {"plain \xFE\x80~", "plain \xFE\x80~", "plain \xFE\x80~"},
      {"<>&'\"\n\r\t", "&lt;&gt;&amp;'\"&#10;&#13;&#09;", "&lt;&gt;&amp;'&quot;&#10;&#13;&#09;"},
      {"a<b", "a&lt;b", "a&lt;b"},
      {"<ab>", "&lt;ab&gt;", "&lt;ab&gt;"},
      {"x&amp;\"y", "x&amp;amp;\"y", "x&amp;amp;&quot;y"},
      {"long run of plain text\n", "long run of plain text&#10;", "long run of plain text&#10;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(writtenWithValueAndText(c.raw), elementWith(c.value, c.text)) << c.raw;
  }
  EXPECT_EQ(writtenWithValueAndText(""), "<e v=\"\"/>\n");
}

// Bytes next to those with entities, one bit away, stay as they are.
TEST(XmlObject, WritesAnEntityWhereverItsByteLies) {
  struct Entity {
    char byte;
    std::string_view inValue, inText;
  };
  const Entity entities[] = {
      {'<', "&lt;", "&lt;"},    {'>', "&gt;", "&gt;"},    {'&', "&amp;", "&amp;"},
      {'"', "&quot;", "\""},    {'\n', "&#10;", "&#10;"}, {'\r', "&#13;", "&#13;"},
      {'\t', "&#09;", "&#09;"},
  };
  const std::string plain = "\x01\x0E\x1F$'.:=?\x7F\xBC\xFF";
  for (size_t length : {1, 7, 8, 9, 16, 21}) {
    for (size_t at = 0; at < length; ++at) {
      const auto withByte = [&](char byte) {
        std::string raw(length, 'v');
        raw[at] = byte;
        return raw;
      };
      const auto withEntity = [&](std::string_view entity) {
        return std::string(at, 'v') + std::string(entity) + std::string(length - at - 1, 'v');
      };
      for (const auto& [byte, inValue, inText] : entities) {
        ASSERT_EQ(writtenWithValueAndText(withByte(byte)),
                  elementWith(withEntity(inValue), withEntity(inText)))
            << length << " " << at << " " << int{byte};
      }
      for (const char byte : plain) {
        const std::string raw = withByte(byte);
        ASSERT_EQ(writtenWithValueAndText(raw), elementWith(raw, raw))
            << length << " " << at << " " << int{byte};
      }
    }
  }
}

TEST(XmlObject, AddsAndReadsProperties) {
  XmlObject p = XmlObject::Named("p");
  p.AddProperty("speed", "Speed", "", PropertyKind{2});
  p.AddProperty("speed", "Speed", uint8_t{65}, PropertyKind::TechDetail);
  p.AddProperty("ratio", "Ratio", 2.5e-7F, PropertyKind::Logical);
  EXPECT_EQ(p.ToString(), R"(<p>
  <property name="speed" caption="Speed" value=""/>
  <property name="speed" caption="Speed" value="65" techDetail="1"/>
  <property name="ratio" caption="Ratio" value="2.5e-07" logical="1"/>
</p>
)");
  EXPECT_EQ(p.GetPropertyValue("SPEED"), "65");
}

TEST(XmlTables, KeepTheirOrder) {
  EXPECT_STREQ(XmlVocabulary[9], "caption");
  EXPECT_STREQ(XmlVocabulary[213], "value");
  EXPECT_STREQ(XmlVocabulary[682], "DOV 64 bit Service Info");
  EXPECT_STREQ(XmlVocabulary[781], "chassisLocation");
  const std::vector<int> classes = {XmlCharClass[8],   XmlCharClass[9],   XmlCharClass['7'],
                                    XmlCharClass[183], XmlCharClass[214], XmlCharClass[215]};
  EXPECT_THAT(classes, testing::ElementsAre(0, 3, 33, 65, 5, 1));
}

const char* const kInventory = R"(<r id='r'>
  <a id='1' type='ABC' serial=''><b id='2' x='1'>Text</b><b id='3'>other</b></a>
  <a id='4' type='a/b'><b id='5' x='1'/><Property name='Bus' value="it's &gt; &amp;lt;"/></a>
</r>)";

TEST(XmlQuery, SelectsByPathAndPredicate) {
  const struct {
    const char* path;
    const char* predicate;
    const char* ids;
  } cases[] = {
      {"A/b", "", "235"},
      {"a/b", "@x='1'", "25"},
      {"a[@type='a/b']/b", "", "5"},
      {"a/b/..", "", "114"},
      {"./.[@id='r']", "", "r"},
      {"..", "", ""},
      {"a/b", "Text", "2"},
      {"a/b", "text", ""},
      {"a", "@type='abc' @id='1'", "1"},
      {"a", "@id='1' @ID='4'", "4"},
      {"a", "@#type='bc'", "1"},
      {"a", "@!type='abc'", "4"},
      {"a", "@*serial=''", "1"},
      {"a", "@serial=''", "14"},
      {"a", "$bus=\"IT'S &gt; &amp;lt;\"", "4"},
      {"a", "$bus='other &gt;'", ""},
      {"a", "$#bus='IT'", "4"},
      {"a", "$!bus='x'", "4"},
      {"a", "$*bus=''", "4"},
      {"a", "b='TEXT'", "1"},
      {"a", "#b='ex'", "1"},
      {"a", "#b='EX'", ""},
      {"a", "!b='t'", "4"},
      {"a", "!port='x'", "14"},
      {"a", "*property=''", "4"},
  };
  const XmlObject root(kInventory);
  for (const auto& [path, predicate, ids] : cases) {
    std::string found;
    for (const XmlObject* element : root.Select(path, predicate))
      found += element->GetAttribute("id");
    EXPECT_EQ(found, ids) << path << " " << predicate;
  }
  EXPECT_THAT(raised<std::runtime_error>([&] { root.Matches("hello="); }),
              testing::HasSubstr("quote expected: / attribute: hello tag value: filter"));
  // The conditions end at their first zero byte.
  EXPECT_THAT(
      raised<std::runtime_error>([&] { root.Select("a", std::string_view("@id='1\0z'", 9)); }),
      testing::HasSubstr("(line 1, position 14) Missing end tag: filter<filter/>\n"));
}

TEST(XmlQuery, TakesAValueFromTheFirstMatchOnly) {
  const XmlObject root(kInventory);
  EXPECT_EQ(root.GetValue("@id"), "r");
  EXPECT_EQ(root.GetValue("a/b"), "Text");
  EXPECT_EQ(root.GetValue("a/@serial", "none"), "");
  EXPECT_EQ(root.GetValue("a/property", "none"), "none");
  EXPECT_EQ(root.GetValue("z/@id", "none"), "none");
}

TEST(XmlFile, LoadsOneDocumentOrAnIndex) {
  writeFile("two.xml", "<a x='1'>text<c y='2'/></a>\n\n<?pi?><b/>\n");
  const auto load = [](bool indexMode, int index) {
    XmlObject element("<old/>");
    const bool loaded = element.Load("two.xml", kPlain, indexMode, index);
    return (loaded ? "" : "false ") + element.ToString();
  };
  EXPECT_EQ(load(false, -1), "<a x=\"1\">text  <c y=\"2\"/>\n</a>\n");
  EXPECT_EQ(load(false, 1), "<?pi?>\n<b/>\n");
  EXPECT_EQ(load(false, 2), "false ");
  EXPECT_EQ(load(true, -1), "<xmlIndex>\n  <a x=\"1\"/>\n  <?pi?>\n  <b/>\n</xmlIndex>\n");
  EXPECT_EQ(load(true, 0), "<xmlIndex>\n  <a x=\"1\"/>\n</xmlIndex>\n");
  EXPECT_EQ(load(true, 2), "false <xmlIndex/>\n");
}

TEST(XmlFile, LeavesTheElementAloneWhenThereIsNothingToRead) {
  writeFile("empty.xml", "");
  writeFile("zero.xml", std::string_view("\0<a/>", 5));
  // Windows tells the size of a file past 4 GiB modulo 4 GiB, here that of the document alone.
  writeFileOfSize("huge.xml", "<a/>", (uint64_t{1} << 32) + 4);
  const std::string pipe = unseekablePath();
  const std::string kernelFile = shortPath();
  XmlObject element("<old/>");
  for (const char* path :
       {"missing.xml", "empty.xml", "zero.xml", "huge.xml", ".", pipe.c_str(), kernelFile.c_str()})
    EXPECT_FALSE(element.Load(path)) << path;
  EXPECT_EQ(element.name(), "old");
  EXPECT_FALSE(element.Save("missing/file.xml"));
}

TEST(XmlFile, KeepsBytesThatScrambleToZero) {
  const std::string_view key = settings::kScramblerKey;
  const std::string text = std::string("<b>") + static_cast<char>(-key[3]) + "</b>\n";
  const auto scrambled = [&](std::string bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] + key[i % 67]);
    return bytes;
  };
  ASSERT_TRUE(XmlObject(text).Save("saved.dat", kScrambled));
  EXPECT_EQ(readFile("saved.dat"), scrambled(text));

  writeFile("two.dat", scrambled("<a>" + std::string(70, 'x') + "</a> \n" + text));
  EXPECT_FALSE(XmlObject::RemoveDocument("two.dat", 2, kScrambled));
  EXPECT_TRUE(XmlObject::RemoveDocument("two.dat", 0, kScrambled));
  XmlObject loaded;
  ASSERT_TRUE(loaded.Load("two.dat", kScrambled));
  EXPECT_EQ(loaded.ToString(), text);
}

}  // namespace
}  // namespace comprobe::test
