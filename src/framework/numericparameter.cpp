#include "framework/numericparameter.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "common/memory/allocation.h"
#include "common/persistence/archive.h"
#include "common/text/tokenizer.h"
#include "common/xml/vocabulary.h"
#include "framework/errors.h"

namespace comprobe {
namespace {

constexpr const char* kMalformed = "Malformed expression, Check your parenthesis.";

struct Suffix {
  char letter;
  int64_t multiple;
};
constexpr Suffix kSuffixes[] = {{'G', 1 << 30}, {'M', 1 << 20}, {'K', 1 << 10}};

// No operation on two 32-bit numbers overflows 64 bits, not even the lowest divided by -1.
int32_t wrap(int64_t value) { return static_cast<int32_t>(value); }

// The number that `digits` starts with; 0 when there is none or it is too large.
int32_t readNumber(std::string_view digits, int base) {
  int32_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  return value;
}

int32_t readDecimal(std::string_view text) {
  return readNumber(text.substr(std::min(text.find_first_not_of("\t\n\v\f\r"), text.size())), 10);
}

int32_t readLiteral(std::string_view token) {
  for (const auto& [letter, multiple] : kSuffixes) {
    if (token.ends_with(letter)) return wrap(readDecimal(token) * multiple);
  }
  constexpr std::string_view kHex = "0x";
  return token.starts_with(kHex) ? readNumber(token.substr(kHex.size()), 16) : readDecimal(token);
}

// Only the parentheses at the two ends of a piece count.
int64_t depthChange(std::string_view piece) {
  const auto opened = std::ranges::find_if(piece, [](char c) { return c != '('; }) - piece.begin();
  const auto closed =
      std::find_if(piece.rbegin(), piece.rend(), [](char c) { return c != ')'; }) - piece.rbegin();
  return opened - closed;
}

// What lies inside the parenthesis that `token` opens, which the tokenizer has cut into pieces.
std::string takeGroup(std::string_view token, StringTokenizer& tokenizer) {
  std::string group(token.substr(1));
  for (int64_t depth = 1 + depthChange(group); depth > 0;) {
    if (!tokenizer.HasMoreTokens()) throw FrontendError(kOutsideRange, kMalformed);
    group += tokenizer.LastDelimiter();
    const std::string piece = tokenizer.NextToken();
    group += piece;
    depth += depthChange(piece);
  }
  group.pop_back();
  return group;
}

}  // namespace

template <typename T>
void NumericParameter<T>::Setup(std::string name, std::string caption, std::string description,
                                T defaultValue, T minimum, T maximum) {
  SetInfo(std::move(name), std::move(caption), std::move(description));
  default_ = defaultValue;
  UpdateDefaultText();
  minimum_ = minimum;
  maximum_ = maximum;
}

template <typename T>
void NumericParameter<T>::SetValue(const std::string& text) {
  if (text.empty()) {
    value_ = default_;
    return;
  }
  value_ = Evaluate(text);
  const bool unreadable = value_ == 0 && text != "0";
  if (unreadable || value_ < minimum_ || (minimum_ < maximum_ && value_ > maximum_)) {
    throw FrontendError(kOutsideRange, "You entered " + text + ", please enter a value between " +
                                           std::to_string(minimum_) + " and " +
                                           std::to_string(maximum_));
  }
}

template <typename T>
T NumericParameter<T>::Evaluate(std::string text, int level) const {
  if (level > kMaxLevels) throw FrontendError(kOutsideRange, kMalformed);
  std::erase(text, ' ');
  StringTokenizer tokenizer(text, "+-*/");
  if (!tokenizer.HasMoreTokens()) return 0;

  const auto nextTerm = [&] { return EvaluateTerm(tokenizer.NextToken(), tokenizer, level); };
  int64_t left = nextTerm();
  while (tokenizer.HasMoreTokens()) {
    const char operation = tokenizer.LastDelimiter();
    if (operation == '+') return wrap(left + Evaluate(tokenizer.Remainder(), level + 1));
    if (operation == '-') return wrap(left - Evaluate(tokenizer.Remainder(), level + 1));

    const T right = nextTerm();
    if (operation == '/' && right == 0) {
      throw FrontendError(kOutsideRange, "Please don't divide by zero.");
    }
    left = wrap(operation == '/' ? left / right : left * right);
  }
  return wrap(left);
}

template <typename T>
T NumericParameter<T>::EvaluateTerm(std::string_view token, StringTokenizer& tokenizer,
                                    int level) const {
  if (token.starts_with('(')) return Evaluate(takeGroup(token, tokenizer), level + 1);
  if (token == "MAX") return maximum_;
  if (token == "MIN") return minimum_;
  return readLiteral(token);
}

template <typename T>
XmlObject NumericParameter<T>::ToXml() const {
  XmlObject element = Parameter::ToXml();
  element.SetIntAttribute(vocab::min, minimum_);
  element.SetIntAttribute(vocab::max, maximum_);
  return element;
}

template <typename T>
std::string NumericParameter<T>::TypeName() const {
  return vocab::int_;
}

template <typename T>
void NumericParameter<T>::Stream(ptstream& stream, bool out, int32_t version) {
  Parameter::Stream(stream, out, version);
  Archive archive(stream, out);
  archive.Raw(value_);
  archive.Raw(default_);
  archive.Raw(minimum_);
  archive.Raw(maximum_);
  archive.String(defaultText_);
}

template <typename T>
std::unique_ptr<Persistent> NumericParameter<T>::Clone() const {
  return makeOrNull<NumericParameter>(*this);
}

template class NumericParameter<int>;

}  // namespace comprobe
