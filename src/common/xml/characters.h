#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/text/strings.h"

namespace comprobe {

enum XmlCharBit : uint8_t {
  kXmlValid = 0x01,
  kXmlBlank = 0x02,
  kXmlLetter = 0x04,
  kXmlDigit = 0x20,
  kXmlMiddleDot = 0x40,
};

/// Whether XML allows the byte in a document: a blank, or any other from ' ' on but 0xFF.
constexpr bool isXmlByte(uint8_t byte) {
  return isBlankChar(static_cast<char>(byte)) || (byte >= ' ' && byte != UINT8_MAX);
}

/// The `XmlCharBit`s of each byte, read as Latin-1.
extern const std::array<uint8_t, 256> XmlCharClass;

inline bool isXmlChar(char c) { return (XmlCharClass[static_cast<uint8_t>(c)] & kXmlValid) != 0; }
inline bool isXmlSpace(char c) { return (XmlCharClass[static_cast<uint8_t>(c)] & kXmlBlank) != 0; }

/// `text` up to its first byte that XML does not allow.
std::string_view validXmlPrefix(std::string_view text);

/// Appends an element's text, or an attribute's value, with entities for what markup would misread.
void appendEscapedText(std::string& out, std::string_view text);
void appendEscapedValue(std::string& out, std::string_view value);

/// Decodes, once, the five named entities and "&#09;", "&#10;" and "&#13;". Any other stays.
std::string unescapeXml(std::string_view text);

}  // namespace comprobe
