/*
 * Checks how numeric parameters read expressions, which values they accept, and how a list applies
 * and restores them. The list refers to parameters that live outside it, so setting through the
 * list changes the parameter itself, and storing has to preserve that link. Evaluate gives the
 * bare result of an expression, while SetValue also applies the range and throws on refusal.
 */
#include <gmock/gmock.h>

#include "common/persistence/archive.h"
#include "framework/numericparameter.h"
#include "framework/parameterlist.h"
#include "tests/framework/lampfixture.h"
#include "tests/support/errors.h"
#include "tests/support/files.h"
#include "tests/support/statefile.h"

namespace comprobe::test {
namespace {

using namespace std::string_literals;

constexpr const char* kMalformed = "Malformed expression, Check your parenthesis.";

// The default of 256 lies outside most of the ranges used here, which makes a parameter that fell
// back on it easy to tell from one that was set.
NumericParameter<int> between(int minimum, int maximum, const std::string& name = "count") {
  NumericParameter<int> parameter;
  parameter.Setup(name, "Count", "How many", 256, minimum, maximum);
  return parameter;
}

// The value that the text gives, or the details of its rejection.
std::string outcome(NumericParameter<int> parameter, const std::string& text) {
  // The parameter was passed by value, so setting it here leaves the caller's untouched.
  try {
    parameter.SetValue(text);
    return std::to_string(parameter.value());
  } catch (const FrontendError& error) {
    EXPECT_EQ(error.message(), "Parameter outside acceptable range");
    return error.details();
  }
}

std::string repeated(const std::string& piece, int count) {
  std::string text;
  while (count-- > 0) text += piece;
  return text;
}

TEST(NumericParameter, EvaluatesTheFrontEndsGrammar) {
  // Sums group from the right, 10 - 2 - 3 being 10 - (2 - 3) = 11, but products from the left,
  // 8/2/2 being 2. An operator without a left operand is dropped, and of two in a row the last
  // counts: 2*-3 is 2 - 3 = -1. Suffixes and names must be in capitals. Literals too large for an
  // int give 0, while arithmetic wraps: 2G is 2 times 2^30 and becomes INT32_MIN.
  const std::pair<const char*, int> cases[] = {
      {"8/2/2", 2},
      {"2+3*4", 14},
      {"2*3+4", 10},
      {"10 - 2 - 3", 11},
      {"10-2+3", 5},
      {"-5", 5},
      {"5*", 5},
      {"2*-3", -1},
      {"2+*3", 6},
      {"+-", 0},
      {"(0-7)/2", -3},
      {"(2+3)*4", 20},
      {"(1+2)-(3+4)", -4},
      {"2*((1+2)*(3+4))/3", 14},
      {"()", 0},
      {"4K", 4096},
      {"2M", 2097152},
      {"1G", 1073741824},
      {"4k", 4},
      {"12abc", 12},
      {"\t12", 12},
      {"0x1F", 31},
      {"0xff", 255},
      {"0X10", 0},
      {"0x10K", 0},
      {"0x80000000", 0},
      {"2147483647", INT32_MAX},
      {"2147483648", 0},
      {"MAX-MIN", 999},
      {"max", 0},
      {"2147483647+1", INT32_MIN},
      {"2147483647*2", -2},
      {"2G", INT32_MIN},
      {"2G/(0-1)", INT32_MIN},
  };
  const auto parameter = between(1, 1000);
  for (const auto& [text, value] : cases) EXPECT_EQ(parameter.Evaluate(text), value) << text;
}

TEST(NumericParameter, AcceptsOnlyWhatIsReadableAndInRange) {
  const auto rejection = [](const std::string& text) {
    return "You entered " + text + ", please enter a value between 0 and 9";
  };
  // An empty text gives the default without a range check. The texts 00, blank and MIN all come to
  // 0 and are refused, although 0 itself is accepted. Nesting is allowed to 256 levels, and a long
  // sum counts as nesting because it groups from the right; a long product does not. The 257 ones
  // joined by minus leave 1, since an odd number of them does.
  const std::pair<std::string, std::string> cases[] = {
      {"", "256"},
      {"0", "0"},
      {"MAX", "9"},
      {"10", rejection("10")},
      {"0-1", rejection("0-1")},
      {"00", rejection("00")},
      {" ", rejection(" ")},
      {"MIN", rejection("MIN")},
      {"7/(2-2)", "Please don't divide by zero."},
      {"2*(", kMalformed},
      {"((1)", kMalformed},
      {repeated("(", 256) + "1" + repeated(")", 256), "1"},
      {repeated("(", 257) + "1" + repeated(")", 257), kMalformed},
      {repeated("1-", 256) + "1", "1"},
      {repeated("1+", 20'000) + "1", kMalformed},
      {repeated("1*", 20'000) + "1", "1"},
  };
  for (const auto& [text, expected] : cases) {
    // Only the start of the text is shown on failure, as some cases are tens of thousands of
    // characters long.
    EXPECT_EQ(outcome(between(0, 9), text), expected) << text.substr(0, 20);
  }
  // Equal limits switch the upper one off, so 7 passes a range of 5 to 5.
  EXPECT_EQ(outcome(between(5, 5), "7"), "7") << "no upper bound";
}

TEST(ParameterList, SetsEveryParameterUntilOneRefuses) {
  auto first = between(1, 9, "first");
  auto second = between(1, 9, "second");
  ParameterList list;
  list.Add(first);
  list.Add(second);

  list.ApplyXml(XmlObject("<run FIRST='4' second='5'/>"));
  // The first parameter refuses 10, and the second is then not reached: it keeps 5 instead of
  // taking 6.
  EXPECT_THROW(list.ApplyXml(XmlObject("<run first='10' second='6'/>")), FrontendError);
  EXPECT_EQ(second.value(), 5);

  // The cloned list still points to the same two parameters. Here first becomes 2, and second,
  // which is not mentioned, returns to its default.
  cloneOf(list)->ApplyXml(XmlObject("<run first='2'/>"));
  EXPECT_EQ(first.value(), 2);
  EXPECT_EQ(second.value(), 256);
}

TEST(ParameterList, IsRestoredPointingToParametersThatWereStoredByValue) {
  auto parameter = between(1, 9);
  parameter.SetValue("7");
  ParameterList list;
  list.Add(parameter);
  list.Add(parameter);
  {
    // The inner block ends the stream before the file is read. The parameter is written ahead of
    // the list, so the list's entries can refer to it, and reading must keep that order.
    optstream out("state");
    out.WriteObject(parameter);
    out.WriteObject(list);
  }
  // The s suffix keeps the zero bytes, at which a plain C string would end. The 256 is a separate
  // literal because \0 followed directly by 25 would be read as one octal escape.
  EXPECT_THAT(readFile("state"),
              testing::HasSubstr("How many\7\0\0\0\0\1\0\0\1\0\0\0\x09\0\0\0\3\0\0\0"s + "256"));

  NumericParameter<int> restored;
  ParameterList restoredList;
  iptstream in("state");
  in.ReadObject(restored);
  in.ReadObject(restoredList);
  EXPECT_EQ(restored.value(), 7);
  EXPECT_TRUE(restoredList.Contains(restored));
  // The parameter was added twice and comes back twice, both times as the restored object.
  EXPECT_EQ(brief(restoredList.ToXml()),
            repeated(" {parameter name=count caption=Count description=How many type=int"
                     " defaultValue=256 min=1 max=9}",
                     2));
}

TEST(ParameterList, RefusesAStoredNull) {
  // Add takes a parameter object, so a list with a null entry has to be written by hand.
  writeFile("state", statefile::byValue(0) + statefile::count(1) + statefile::kNull);
  ParameterList list;
  EXPECT_EQ(raised<std::runtime_error>([&] { iptstream("state").ReadObject(list); }),
            "Streamed parameter is null");
}

}  // namespace
}  // namespace comprobe::test
