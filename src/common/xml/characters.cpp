#include "common/xml/characters.h"

#include <algorithm>
#include <cstring>

#include "common/text/strings.h"

namespace comprobe {
namespace {

// Where the writer puts a byte's entity in place of the byte. It quotes values with '"', so an
// apostrophe never needs one.
enum EscapeContext : uint8_t { kInText = 0x01, kInValue = 0x02 };

struct Entity {
  char character;
  std::string_view text;
  uint8_t writtenIn;
};

constexpr Entity kEntities[] = {
    {'<', "&lt;", kInText | kInValue},   {'>', "&gt;", kInText | kInValue},
    {'&', "&amp;", kInText | kInValue},  {'\'', "&apos;", 0},
    {'"', "&quot;", kInValue},           {'\n', "&#10;", kInText | kInValue},
    {'\r', "&#13;", kInText | kInValue}, {'\t', "&#09;", kInText | kInValue},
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

// The `Entity` of each byte, by its value.
struct EscapeTable {
  std::array<uint8_t, 256> contexts{};
  std::array<std::string_view, 256> entities{};
};

constexpr EscapeTable kEscapes = [] {
  EscapeTable table;
  for (const Entity& entity : kEntities) {
    const auto byte = static_cast<uint8_t>(entity.character);
    table.contexts[byte] = entity.writtenIn;
    table.entities[byte] = entity.text;
  }
  return table;
}();

// True when none of the eight bytes at `bytes` is below ' ' or is 0xFF, so that XML allows them
// all. Nearly all text is such bytes, and one test answers for eight of them.
bool allValidXml(const char* bytes) {
  constexpr uint64_t kOnes = 0x0101010101010101, kHighBits = 0x8080808080808080;
  uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof(word));
  const uint64_t belowBlank = (word - kOnes * ' ') & ~word;
  const uint64_t allSet = (~word - kOnes) & word;
  return ((belowBlank | allSet) & kHighBits) == 0;
}

// Appends each run of bytes that need no entity at once.
void appendEscaped(std::string& out, std::string_view text, EscapeContext context) {
  size_t run = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<uint8_t>(text[i]);
    if ((kEscapes.contexts[byte] & context) == 0) continue;
    out.append(text.substr(run, i - run)).append(kEscapes.entities[byte]);
    run = i + 1;
  }
  out.append(text.substr(run));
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
  constexpr size_t kWord = sizeof(uint64_t);
  const bool wordFits = text.size() >= kWord;
  size_t valid = 0;
  while (valid < text.size()) {
    // The last word may overlap bytes already found valid.
    const size_t word = wordFits ? std::min(valid, text.size() - kWord) : 0;
    if (wordFits && allValidXml(text.data() + word)) {
      valid = word + kWord;
    } else if (isXmlChar(text[valid])) {
      ++valid;
    } else {
      break;
    }
  }
  return text.substr(0, valid);
}

void appendEscapedText(std::string& out, std::string_view text) {
  appendEscaped(out, text, kInText);
}

void appendEscapedValue(std::string& out, std::string_view value) {
  appendEscaped(out, value, kInValue);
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
