#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Fixed-width hexadecimal fields, read from the left. Only digits and upper-case letters count;
// any other character, and any beyond the end, is a 0. So the byte "5" is 50h and "0c" is 0.
// Configuration files may rely on that.

namespace comprobe {

constexpr uint8_t hexDigit(std::string_view text, size_t position = 0) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  const size_t value = position < text.size() ? kDigits.find(text[position]) : kDigits.npos;
  return value != kDigits.npos ? static_cast<uint8_t>(value) : 0;
}

constexpr uint8_t hexByte(std::string_view text, size_t position = 0) {
  return static_cast<uint8_t>(hexDigit(text, position) << 4 | hexDigit(text, position + 1));
}

constexpr uint16_t hexWord(std::string_view text, size_t position = 0) {
  return static_cast<uint16_t>(hexByte(text, position) << 8 | hexByte(text, position + 2));
}

constexpr uint32_t hexDword(std::string_view text) {
  return uint32_t{hexWord(text)} << 16 | hexWord(text, 4);
}

}  // namespace comprobe
