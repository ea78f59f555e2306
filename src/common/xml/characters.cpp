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
  if (!isXmlByte(static_cast<uint8_t>(byte))) return 0;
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

// Eight bytes of text are tested at once as one word, in which `kEachByte * b` repeats the byte b.
constexpr size_t kWord = sizeof(uint64_t);
constexpr uint64_t kEachByte = 0x0101010101010101, kHighBits = 0x8080808080808080;

uint64_t wordAt(std::string_view text, size_t position) {
  uint64_t word = 0;
  std::memcpy(&word, text.data() + position, kWord);
  return word;
}

// Nonzero when a byte of `word` is below `limit`, which is at most 0x80.
constexpr uint64_t anyBelow(uint64_t word, uint8_t limit) {
  return (word - kEachByte * limit) & ~word & kHighBits;
}

// True when none of the eight bytes is below ' ' or is 0xFF, so that XML allows them all.
bool allValidXml(uint64_t word) { return (anyBelow(word, ' ') | anyBelow(~word, 1)) == 0; }

// False when none of the eight bytes can need an entity. Control bytes below '\x0E' can, and so can
// '"', '&', '<' and '>': each pair of these four differs in one bit, which the test sets in both.
bool mayNeedEntity(uint64_t word) {
  const uint64_t quoteOrAmpersand = (word | kEachByte * 0x04) ^ (kEachByte * '&');
  const uint64_t angleBracket = (word | kEachByte * 0x02) ^ (kEachByte * '>');
  return (anyBelow(word, '\x0E') | anyBelow(quoteOrAmpersand, 1) | anyBelow(angleBracket, 1)) != 0;
}

// Appends each run of bytes that need no entity at once. Eight bytes are passed over at a time when
// none of them can need one, and so are the last eight, even where they overlap bytes passed.
void appendEscaped(std::string& out, std::string_view text, EscapeContext context) {
  size_t run = 0;
  const auto escapeAt = [&](size_t i) {
    const auto byte = static_cast<uint8_t>(text[i]);
    if ((kEscapes.contexts[byte] & context) == 0) return;
    out.append(text.substr(run, i - run)).append(kEscapes.entities[byte]);
    run = i + 1;
  };
  size_t i = 0;
  for (; i + kWord <= text.size(); i += kWord) {
    if (!mayNeedEntity(wordAt(text, i))) continue;
    for (size_t byte = i; byte < i + kWord; ++byte) escapeAt(byte);
  }
  const bool plainEnd = text.size() >= kWord && !mayNeedEntity(wordAt(text, text.size() - kWord));
  for (; i < text.size() && !plainEnd; ++i) escapeAt(i);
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
  const bool wordFits = text.size() >= kWord;
  size_t valid = 0;
  while (valid < text.size()) {
    // The last word may overlap bytes already found valid.
    const size_t word = wordFits ? std::min(valid, text.size() - kWord) : 0;
    if (wordFits && allValidXml(wordAt(text, word))) {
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
