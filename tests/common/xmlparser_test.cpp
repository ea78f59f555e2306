/*
 * Feeds texts to XmlObject and compares what comes back: the element as ToString writes it, or the
 * message of the std::runtime_error that a malformed text raises. The tables pair an input with
 * its exact result, so they pin down the parser and the writer together, down to spaces and line
 * feeds. Strings go in through the constructor and views through Parse, because the two treat a
 * zero byte differently. The later tests cover who owns an instruction, error positions, skimming,
 * nesting depth and the time a very large tag takes.
 */
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/debug/debuglog.h"
#include "common/xml/xmlobject.h"
#include "tests/support/errors.h"
#include "tests/support/platform.h"

namespace comprobe::test {
namespace {

// The braces matter: XmlObject(text); as a statement would declare a new variable called text and
// parse nothing.
std::string parseError(const std::string& text) {
  return raised<std::runtime_error>([&] { XmlObject{text}; });
}

// Opens all levels before it closes them, so nested(2) is <a><a></a></a> and the depth equals the
// argument.
std::string nested(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += "<a>";
  for (int i = 0; i < levels; ++i) text += "</a>";
  return text;
}

// Attribute names match without regard to case, and a repeated name overwrites the value but keeps
// the first place and spelling: x='1' X='2' gives x="2". The two long tags check the same rule
// once sixteen attributes are in. In one, A3 and a16 change entries among the sixteen; in the
// other, B changes the seventeenth, b.
TEST(XmlParser, ReadsWhatItsGrammarAllows) {
  const struct {
    const char* text;
    const char* written;
  } cases[] = {
      {"", ""},
      {" <!-- nothing --> ", ""},
      {"< a ></a>", "<a/>\n"},
      {"<a x = '1' y=\"it's\" z=''/>", "<a x=\"1\" y=\"it's\" z=\"\"/>\n"},
      {"<a x='1' X='2' dangling/>", "<a x=\"2\"/>\n"},
      {"<a\r\nx='1'\r\n/>", "<a x=\"1\"/>\n"},
      {"<a a1='1' a2='2' a3='3' a4='4' a5='5' a6='6' a7='7' a8='8' a9='9' a10='10' a11='11' "
       "a12='12' a13='13' a14='14' a15='15' a16='16' A3='x' a16='y'/>",
       "<a a1=\"1\" a2=\"2\" a3=\"x\" a4=\"4\" a5=\"5\" a6=\"6\" a7=\"7\" a8=\"8\" a9=\"9\" "
       "a10=\"10\" a11=\"11\" a12=\"12\" a13=\"13\" a14=\"14\" a15=\"15\" a16=\"y\"/>\n"},
      {"<a a1='' a2='' a3='' a4='' a5='' a6='' a7='' a8='' a9='' a10='' a11='' a12='' a13='' "
       "a14='' a15='' a16='' b='1' c='2' B='3'/>",
       "<a a1=\"\" a2=\"\" a3=\"\" a4=\"\" a5=\"\" a6=\"\" a7=\"\" a8=\"\" a9=\"\" a10=\"\" "
       "a11=\"\" a12=\"\" a13=\"\" a14=\"\" a15=\"\" a16=\"\" b=\"3\" c=\"2\"/>\n"},
      {"<a x='1\x01lost' y='2'/>", "<a x=\"1\" y=\"2\"/>\n"},
      {"<a x='1<!--\x01-->2' y='2'/>", "<a x=\"1&lt;!--\" y=\"2\"/>\n"},
      {"<a x='1>2'/>", "<a/>\n"},
      {"<a> x </b><ignored", "<a> x </a>\n"},
      {"<a> \n </a>", "<a/>\n"},
      {"<a>x/>y</a>", "<a/>\n"},
      {"<a>&lt;&#10;&amp;amp;&#65;&apos;&quot;</a>", "<a>&lt;&#10;&amp;amp;&amp;#65;'\"</a>\n"},
      {"<a><!-- <b/> <!-- <c/> --> <d/> --></a>", "<a/>\n"},
      {"<a>--><!-- <b/> --></a>", "<a/>\n"},
      {"<a><!-- 1 < 2 - 3 --><b/></a>", "<a>\n  <b/>\n</a>\n"},
      {"<r><!--a<--></r>", "<r/>\n"},
      {"<r><!--a---></r>", "<r/>\n"},
      {"<a>hi<!--c--></a>", "<a>hi&lt;!--c--&gt;</a>\n"},
      {"<a>t<b>u</b>v</a>", "<a>t  <b>u</b>\n</a>\n"},
      {"<a><b><c/></b></a>", "<a>\n  <b>\n    <c/>\n  </b>\n</a>\n"},
      {"<?XML encoding='UTF-8'?><a/>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a/>\n"},
      {"<?xml?><?pi data?><a/>", "<?xml?>\n<?pi data?>\n<a/>\n"},
      {"<\xC3\xA9/>", "<\xC3\xA9/>\n"},
  };
  // The result has been through both reader and writer, so it need not look like the input. The
  // reference &#65; is not decoded, and its ampersand is escaped on the way out, giving &amp;#65;,
  // while &apos; comes out as a plain apostrophe.
  for (const auto& [text, written] : cases) EXPECT_EQ(XmlObject(text).ToString(), written) << text;
}

// Whole, as front ends match on the spelling and the line feeds.
TEST(XmlParser, NamesWhatIsWrong) {
  // A message ends with the element written out as far as it had been read. For <a><b/> the text
  // stops after seven characters, so the position is 7, and the tail shows a with its finished
  // child b. Where no element had been begun, as for an empty name, there is no tail.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"<a x=1/>",
       "(line 1, position 6) Single or double quote expected: 1 attribute: x tag value: "
       "a\n\n\n<a/>\n"},
      {"<a x y='1'/>",
       "(line 1, position 6) Equal chracter expected: y attribute value: x tag value: a<a/>\n"},
      {"<1a/>", "(line 1, position 5) Invalid tag name<1a/>\n"},
      {"< >", "(line 1, position 3) Invalid tag name"},
      {"<!DOCTYPE a><a/>", "(line 1, position 10) Invalid tag name: !DOCTYPE<!DOCTYPE/>\n"},
      {"<a _x='1'/>", "(line 1, position 6) Invalid attribute name: _x<a/>\n"},
      {"<a><b/>", "(line 1, position 7) Missing end tag: a<a>\n  <b/>\n</a>\n"},
      {"<a><?pi?>", "(line 1, position 9) Missing end tag: a<a/>\n"},
      {"<a><b><?pi?></b></a>", "(line 1, position 16) Invalid tag name<?pi?>\n</b/>\n"},
      {"<a><!--", "(line 1, position 7) Missing end tag: a<a/>\n"},
      {"<a>-->", "(line 1, position 6) Missing end tag: a<a/>\n"},
      {"<?pi", "(line 1, position 1) Missing end tag: <?"},
      {"<a></a", "(line 1, position 4) Missing Right Angle Bracket Character<a/>\n"},
      {"\xEF\xBB\xBF<a/>", "(line 1, position 1) Left angle bracket character expected"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_EQ(parseError(text), std::string("XML Parsing Error ") + message);
  }
}

// A view ends where it does, before the rest of its buffer. A string ends at its first zero byte,
// as a file does, and so does a declaration, which is read as one.
TEST(XmlParser, ReadsNoFurtherThanTheText) {
  using namespace std::string_literals;
  // The views made with substr have the rest of a well-formed element right behind their end, so
  // reading too far would succeed instead of raising the error. The two with a zero byte need
  // their lengths, 13 and 18, spelled out, because a view made from a bare literal would stop at
  // that byte.
  const struct {
    std::string_view text;
    const char* message;
  } views[] = {
      {std::string_view("<a x='1'/>").substr(0, 7),
       "(line 1, position 7) Missing end tag: a<a/>\n"},
      {std::string_view("<a x='1'>t</a>").substr(0, 10),
       "(line 1, position 10) Missing end tag: a<a x=\"1\"/>\n"},
      {std::string_view("<a>t</a>").substr(0, 5), "(line 1, position 5) Missing end tag: "},
      {std::string_view("<?xml \0?><a/>", 13), "(line 1, position 5) Missing end tag: xml<xml/>\n"},
      {std::string_view("<?xml a\0='1'?><r/>", 18),
       "(line 1, position 6) Missing end tag: xml<xml/>\n"},
  };
  for (const auto& [text, message] : views) {
    EXPECT_EQ(raised<std::runtime_error>([&] { XmlObject().Parse(text); }),
              std::string("XML Parsing Error ") + message);
  }
  // The s suffix keeps the zero byte inside the string, so it is the parser that stops there. The
  // first two rows give the same messages as the views cut after 7 and 10 characters above.
  const struct {
    std::string text;
    const char* message;
  } strings[] = {
      {"<a x='1\0'/>"s, "(line 1, position 7) Missing end tag: a<a/>\n"},
      {"<a x='1'>t\0</a>"s, "(line 1, position 10) Missing end tag: a<a x=\"1\"/>\n"},
      {"<?xml \0?><a/>"s, "(line 1, position 1) Missing end tag: <?"},
  };
  for (const auto& [text, message] : strings) {
    EXPECT_EQ(parseError(text), std::string("XML Parsing Error ") + message);
  }
}

// A view that holds a zero byte is read on past it. A value is cut there, as at any byte that XML
// does not allow; a text keeps it.
TEST(XmlParser, ReadsAZeroByteInAViewAsOneThatXmlDoesNotAllow) {
  using namespace std::string_literals;
  // The zero byte cuts the value of x to 1, but reading goes on to the closing quote, so y is
  // still found. The expected text needs the s suffix too, or it would end at its own zero byte.
  XmlObject element;
  element.Parse("<a x='1\0' y='2'>t\0</a>"s);
  EXPECT_EQ(element.ToString(), "<a x=\"1\" y=\"2\">t\0</a>\n"s);
}

// What stands before a child is the child's, but only a root keeps a declaration.
TEST(XmlParser, GivesAChildTheInstructionsBeforeItAndNoDeclaration) {
  const XmlObject parsed("<a><?xml version='1.0'?><?pi data?><b/></a>");
  // Stops the test here if there is no child, since front() on an empty list is undefined.
  ASSERT_EQ(parsed.children().size(), 1U);
  const XmlObject& child = parsed.children().front();
  EXPECT_EQ(child.name(), "b");
  EXPECT_EQ(child.instructionLines(), std::vector<std::string>{"<?pi data?>"});
  EXPECT_TRUE(child.declarationAttributes().empty());
}

TEST(XmlParser, LocatesAndTracesAnErrorInANestedElement) {
  // The trace is checked below, so debugging has to be on before the parse. The %s in the value
  // must come out unchanged in both the message and the trace, which would fail if either used the
  // text as a format string. The trace starts at the element in error, b, and not at the root.
  setDebugEnabled(true);
  EXPECT_EQ(parseError("<a>\n<!--\n-->\n<b x='%s' 1='2'/></a>"),
            "XML Parsing Error (line 4, position 13) Invalid attribute name: 1<b x=\"%s\"/>\n");
  EXPECT_EQ(debuggerOutput(), "XML:'<b x='%s' 1='2'/></a>'\n");
}

// A skim passes over the whole element and keeps the top element's tag, at any level it starts.
TEST(XmlParser, SkimsToTheTopElementsTagAtAnyLevel) {
  // Parse returns the offset just behind the element it read, here 31, where <next/> begins. The
  // child b, its text and c are passed over, so they are missing from the output though the offset
  // accounts for them.
  constexpr std::string_view kText = "<a x='1'><b y='2'>t<c/></b></a><next/>";
  for (const int32_t level : {0, 3}) {
    XmlObject element;
    EXPECT_EQ(element.Parse(kText, level, {.skim = true}), kText.find("<next"));
    EXPECT_EQ(element.ToString(), "<a x=\"1\"/>\n") << level;
  }
}

// The limit lies between 256 and 257 levels. The text with 100,000 levels shows that the refusal
// comes as an ordinary exception however deep the text goes, and not after the recursion has used
// up the stack.
TEST(XmlParser, RefusesNestingThatWouldOverflowTheStack) {
  EXPECT_NO_THROW(XmlObject{nested(256)});
  EXPECT_THAT(parseError(nested(257)), testing::StartsWith("XML Parsing Error"));
  EXPECT_THAT(parseError(nested(100'000)), testing::StartsWith("XML Parsing Error"));
}

// Searching the list for each name would take minutes.
TEST(XmlParser, ReadsAHugeTagInGoodTime) {
  // The names run from x50000 to x99999, all different and equally long. The final X50000 repeats
  // the first one in another case, so the count stays at 50,000 and the first attribute takes the
  // value last. A linear search per name would need more than a billion comparisons.
  constexpr size_t kCount = 50'000;
  std::string text = "<a";
  for (size_t i = 0; i < kCount; ++i) text += " x" + std::to_string(kCount + i) + "=''";
  const XmlObject element(text + " X50000='last'/>");
  ASSERT_EQ(element.attributes().size(), kCount);
  EXPECT_EQ(element.attributes().front().value(), "last");
}

}  // namespace
}  // namespace comprobe::test
