#include "common/text/numbers.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "common/debug/debuglog.h"
#include "common/text/strings.h"

namespace comprobe {
namespace {

template <typename Error>
[[noreturn]] void traceAndRaise(const std::string& message) {
  debugPrintf("%s\n", message.c_str());
  throw Error(message);
}

// Reads 64 bits, so that the 32-bit rules do not depend on the width of `long`.
int64_t parseWholeText(const std::string& text, int base) {
  char* end = nullptr;
  const int64_t value = std::strtoll(text.c_str(), &end, base);
  if (end != text.c_str() + text.size()) {
    traceAndRaise<std::invalid_argument>("parselong invalid argument " + text);
  }
  return value;
}

uint32_t hexDigitValue(char c) {
  const size_t value = std::string_view("0123456789abcdef").find(toLowerChar(c));
  return value == std::string_view::npos ? 0 : static_cast<uint32_t>(value);
}

}  // namespace

int32_t parselong(const std::string& text, int base) {
  if (text.empty()) traceAndRaise<std::invalid_argument>("parselong string to parse has size 0");
  const int64_t value = parseWholeText(text, base);
  if (value <= INT32_MIN) {
    traceAndRaise<std::underflow_error>("parselong underflow argument " + text);
  }
  if (value >= INT32_MAX) traceAndRaise<std::overflow_error>("parselong overflow argument " + text);
  return static_cast<int32_t>(value);
}

uint32_t parseulong(const std::string& text, int base) {
  if (text.empty()) traceAndRaise<std::invalid_argument>("parseulong string size 0");
  constexpr int64_t kLargest = UINT32_MAX;
  const int64_t value = parseWholeText(text, base);
  return static_cast<uint32_t>(value > kLargest || value < -kLargest ? kLargest : value);
}

double parsedouble(const std::string& text) {
  if (text.empty()) traceAndRaise<std::invalid_argument>("parsedouble string size 0");
  return std::strtod(text.c_str(), nullptr);
}

int32_t scanDecimal(const std::string& text) {
  const int64_t value = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

std::optional<uint32_t> scanHex(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  uint32_t value = 0;
  const std::errc error = std::from_chars(text.data(), text.data() + text.size(), value, 16).ec;
  if (error != std::errc{}) return std::nullopt;
  return value;
}

std::string intToString(int32_t value, int base) {
  return base == 16 ? stringPrintf("%x", static_cast<uint32_t>(value)) : std::to_string(value);
}

std::string realToString(double value) {
  constexpr int kDigits = 6;
  char text[32];
  return {text,
          std::to_chars(text, std::end(text), value, std::chars_format::general, kDigits).ptr};
}

int64_t hexTextToInt(std::string_view text) {
  uint32_t value = 0;
  for (const char c : text) value = value << 4 | hexDigitValue(c);
  return value;
}

void appendHex(std::string& text, uint64_t value, int digits) {
  constexpr int kMostDigits = 16;
  constexpr const char* kDigits = "0123456789ABCDEF";
  int count = 1;
  while (count < kMostDigits && value >> (4 * count) != 0) ++count;

  text.resize(text.size() + std::max(count, digits), '0');
  for (size_t at = text.size(); value != 0; value >>= 4) {
    text[--at] = kDigits[value & 0xF];
  }
}

std::string hexText(uint64_t value, int digits) {
  std::string text;
  appendHex(text, value, digits);
  return text;
}

}  // namespace comprobe
