#include "common/xml/characters.h"

#include <algorithm>

#include "common/text/strings.h"

namespace comprobe {
namespace {

struct Entity {
  char character;
  std::string_view text;
};

constexpr Entity kEntities[] = {
    {'<', "&lt;"},   {'>', "&gt;"},   {'&', "&amp;"},  {'\'', "&apos;"},
    {'"', "&quot;"}, {'\n', "&#10;"}, {'\r', "&#13;"}, {'\t', "&#09;"},
};

constexpr uint8_t classOf(size_t byte) {
  constexpr size_t kMiddleDot = 0xB7, kFirstAccented = 0xC0, kTimes = 0xD7, kDivide = 0xF7;
  const auto c = static_cast<char>(byte);
  if (isBlankChar(c)) return kXmlValid | kXmlBlank;
  if (byte < ' ' || byte == UINT8_MAX) return 0;
  if (isDigitChar(c)) return kXmlValid | kXmlDigit;
  if (byte == kMiddleDot) return kXmlValid | kXmlMiddleDot;
  const bool accented = byte >= kFirstAccented && byte != kTimes && byte != kDivide;
  return isLetterChar(c) || accented ? kXmlValid | kXmlLetter : kXmlValid;
}

void appendEscaped(std::string& out, std::string_view text, std::string_view unescaped) {
  for (const char c : text) {
    const Entity* entity = std::ranges::find(kEntities, c, &Entity::character);
    if (entity == std::end(kEntities) || unescaped.find(c) != std::string_view::npos) {
      out += c;
    } else {
      out += entity->text;
    }
  }
}

const Entity* entityAtStartOf(std::string_view text) {
  if (text.front() != '&') return nullptr;
  for (const Entity& entity : kEntities) {
    if (text.starts_with(entity.text)) return &entity;
  }
  return nullptr;
}

}  // namespace

constinit const std::array<uint8_t, 256> XmlCharClass = [] {
  std::array<uint8_t, 256> classes{};
  for (size_t byte = 0; byte < classes.size(); ++byte) classes[byte] = classOf(byte);
  return classes;
}();

std::string_view validXmlPrefix(std::string_view text) {
  return {text.begin(), std::ranges::find_if_not(text, isXmlChar)};
}

void appendEscapedText(std::string& out, std::string_view text) { appendEscaped(out, text, "'\""); }

void appendEscapedValue(std::string& out, std::string_view value) {
  appendEscaped(out, value, "'");
}

std::string unescapeXml(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  while (!text.empty()) {
    const Entity* entity = entityAtStartOf(text);
    decoded += entity != nullptr ? entity->character : text.front();
    text.remove_prefix(entity != nullptr ? entity->text.size() : 1);
  }
  return decoded;
}

}  // namespace comprobe
