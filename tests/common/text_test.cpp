#include <gmock/gmock.h>

#include <cinttypes>
#include <stdexcept>

#include "common/debug/debuglog.h"
#include "common/os/library.h"
#include "common/text/format.h"
#include "common/text/messageformatter.h"
#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "common/text/tokenizer.h"
#include "tests/support/errors.h"
#include "tests/support/platform.h"

namespace comprobe::test {
namespace {

TEST(Numbers, ParseWholeTextsIn32Bits) {
  EXPECT_EQ(parselong(" -2147483647", 10), -2147483647);
  EXPECT_EQ(parselong("0xff", 0), 255);
  EXPECT_EQ(raised<std::invalid_argument>([] { parselong("", 10); }),
            "parselong string to parse has size 0");
  EXPECT_EQ(raised<std::invalid_argument>([] { parseulong("12 ", 10); }),
            "parselong invalid argument 12 ");
  EXPECT_EQ(raised<std::overflow_error>([] { parselong("2147483647", 10); }),
            "parselong overflow argument 2147483647");
  EXPECT_THROW(parselong("-2147483648", 10), std::underflow_error);
  EXPECT_THROW(parselong("4294967297", 10), std::overflow_error);
  EXPECT_EQ(parseulong("4294967296", 10), 4294967295U);
  EXPECT_EQ(parseulong("-2", 10), 4294967294U);
  EXPECT_EQ(parsedouble("1.5x"), 1.5);
  EXPECT_THROW(parsedouble(""), std::invalid_argument);
}

TEST(Numbers, TraceABadTextAsItStands) {
  setDebugEnabled(true);
  EXPECT_THROW(parselong("%s%n", 10), std::invalid_argument);
  EXPECT_EQ(debuggerOutput(), "parselong invalid argument %s%n\n");
}

TEST(Numbers, ConvertHexadecimal) {
  EXPECT_EQ(intToString(-1, 16), "ffffffff");
  EXPECT_EQ(intToString(255, 8), "255");
  EXPECT_EQ(hexTextToInt("1G"), 16);
  EXPECT_EQ(hexTextToInt("1Fedcba98"), 0xFEDCBA98);
}

TEST(Numbers, ScanWhatATextStartsWith) {
  EXPECT_EQ(scanHex("\t 0XfFFFFFFFh"), 0xFFFFFFFF);
  for (const char* text : {"", " ", "g1", "-1", "100000000"}) EXPECT_FALSE(scanHex(text)) << text;
  EXPECT_EQ(scanDecimal(" -12a"), -12);
  EXPECT_EQ(scanDecimal("a12"), 0);
  EXPECT_EQ(scanDecimal("4294967296"), INT32_MAX);
}

TEST(Numbers, WriteHexadecimalAsPrintfDoes) {
  constexpr struct {
    uint64_t value;
    int digits;
    const char* text;
  } kCases[] = {
      {0, 1, "0"},           {0, 4, "0000"},
      {0x2A, 2, "2A"},       {0xBEEF, 8, "0000BEEF"},
      {0x12345, 4, "12345"}, {UINT64_MAX, 1, "FFFFFFFFFFFFFFFF"},
  };
  for (const auto& [value, digits, text] : kCases) {
    EXPECT_EQ(hexText(value, digits), text);
    EXPECT_EQ(hexText(value, digits), stringPrintf("%0*" PRIX64, digits, value));
  }
  std::string line = "AB ";
  appendHex(line, 0x7, 2);
  EXPECT_EQ(line, "AB 07");
}

TEST(Strings, TrimCompareAndSearch) {
  EXPECT_EQ(trimBlanks("\t\r\n a\v ", 99), "a\v");
  EXPECT_EQ(trimBlanks(" a b", 3), "a");
  EXPECT_LT(compareNoCase("ab", "ABC"), 0);
  EXPECT_EQ(compareNoCase("abx", "ABC", 2), 0);
  EXPECT_GT(compareNoCase("\xE4", "\xC4"), 0);
  EXPECT_LT(naturalCompare("COM2", "COM10"), 0);
  EXPECT_LT(naturalCompare("a01", "a1"), 0);
  EXPECT_LT(naturalCompare("a", "a0"), 0);
  EXPECT_STREQ(findNoCase("Serial COM1", "com"), "COM1");
  EXPECT_STREQ(findNoCase("a", ""), "a");
  EXPECT_EQ(findNoCase("", ""), nullptr);
  EXPECT_EQ(moduleBaseName(R"(C:\a.dll\b.dll.old)"), "b");
  EXPECT_EQ(moduleBaseName("b.DLL"), "b.DLL");
}

// Only A to Z fold; other bytes order as unsigned numbers, and a text before any longer one that
// starts with it. Long texts are compared eight bytes at a time.
TEST(Strings, FoldOnlyAsciiLetters) {
  struct Case {
    std::string_view a, b;
    int order;
  };
  const Case cases[] = {
      {"", "", 0},
      {"property", "PROPERTY", 0},
      {"structureType", "STRUCTUREtype", 0},
      {"longer names alike", "LONGER NAMES ALIKE", 0},
      {"longer names alikf", "LONGER NAMES ALIKE", 1},
      {"longer names", "LONGER NAMES ALIKE", -1},
      {"\xE4", "\xC4", 1},
      {"[", "{", -1},
      {"@", "`", -1},
      {"a\xFF", "A\x01", 1},
      {"ab", "ABc", -1},
  };
  const auto sign = [](int value) { return (value > 0) - (value < 0); };
  for (const Case& c : cases) {
    EXPECT_EQ(sign(compareNoCase(c.a, c.b)), c.order) << c.a << " " << c.b;
    EXPECT_EQ(sign(compareNoCase(c.b, c.a)), -c.order) << c.a << " " << c.b;
    EXPECT_EQ(equalsNoCase(c.a, c.b), c.order == 0) << c.a << " " << c.b;
  }
}

// Reading the rest of the run anew at each digit would take many minutes.
TEST(Strings, CompareHugeNumbersInGoodTime) {
  const std::string zeros(1'000'000, '0');
  const std::string ones(1'000'000, '1');
  EXPECT_LT(naturalCompare(zeros + "9", zeros + "10"), 0);
  EXPECT_LT(naturalCompare(ones + "9", ones + "10"), 0);
}

TEST(Strings, SplitIntoTokens) {
  StringTokenizer tokenizer(",,a,;b", ",;");
  EXPECT_EQ(tokenizer.NextToken(), "a");
  EXPECT_EQ(tokenizer.LastDelimiter(), ';');
  EXPECT_EQ(tokenizer.NextToken(), "b");
  EXPECT_EQ(tokenizer.LastDelimiter(), '\0');
  EXPECT_FALSE(tokenizer.HasMoreTokens());

  std::string text = "  ab , cd  ";
  std::string steps;
  for (int i = 0; i < 4; ++i) {
    steps += takeToken(text, " ", ",");
    steps += "[" + text + "]";
  }
  EXPECT_EQ(steps, "ab[, cd  ],[ cd  ]cd[  ][  ]");
}

TEST(Format, PrintsTextsOfAnyLength) {
  EXPECT_EQ(stringPrintf("%5000d", 1).size(), 5000U);
  EXPECT_EQ(stringPrintf("a%cb", 0), "a");
  EXPECT_EQ(wideStringPrintf(L"%300d%ls", 1, L"x"), std::wstring(299, L' ') + L"1x");
}

TEST(MessageFormatter, FillsOnlyPlaceholdersThatNameAnArgument) {
  const std::string arguments[] = {"3", "{0}"};
  const std::pair<const char*, const char*> cases[] = {
      {"{0} of { 1 }", "3 of {0}"},
      {"\\{0} {x} {2} {-1} {}", "{0} {x} {2} {-1} {}"},
      {"{{0}", "{3"},
      {"a{b\\", "ab"},
  };
  for (const auto& [pattern, text] : cases)
    EXPECT_EQ(MessageFormatter(pattern).Format(arguments), text);
}

}  // namespace
}  // namespace comprobe::test
