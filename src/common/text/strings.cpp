#include "common/text/strings.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "common/text/tokenizer.h"

namespace comprobe {
namespace {

// Each byte with an ASCII capital made small, as an unsigned number.
constexpr std::array<uint8_t, 256> kFolded = [] {
  std::array<uint8_t, 256> folded{};
  for (size_t byte = 0; byte < folded.size(); ++byte) {
    folded[byte] = static_cast<uint8_t>(toLowerChar(static_cast<char>(byte)));
  }
  return folded;
}();

int folded(char c) { return kFolded[static_cast<uint8_t>(c)]; }

bool sameLetter(char a, char b) { return a == b || folded(a) == folded(b); }

bool sameWord(const char* a, const char* b) { return std::memcmp(a, b, sizeof(uint64_t)) == 0; }

// Saturates, and reads no further once it has.
int digitRunValue(const char* digits) {
  int64_t value = 0;
  for (; isDigitChar(*digits) && value < INT32_MAX; ++digits) value = value * 10 + (*digits - '0');
  return static_cast<int>(std::min<int64_t>(value, INT32_MAX));
}

void dropLeading(std::string& text, std::string_view delimiters) {
  const size_t first = text.find_first_not_of(delimiters);
  if (first != std::string::npos) text.erase(0, first);
}

}  // namespace

std::string trimBlanks(std::string_view text, size_t length) {
  if (length != 0) text = text.substr(0, length);
  while (!text.empty() && isBlankChar(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlankChar(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string concatCString(const char* prefix, std::string_view text) {
  return std::string(prefix != nullptr ? prefix : "").append(text);
}

int compareNoCase(std::string_view a, std::string_view b, size_t max) {
  if (max != 0) {
    a = a.substr(0, max);
    b = b.substr(0, max);
  }
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    if (!sameLetter(a[i], b[i])) return folded(a[i]) - folded(b[i]);
  }
  // The shorter text comes first, as if it ended in a byte below all others.
  const int left = common < a.size() ? folded(a[common]) : -1;
  const int right = common < b.size() ? folded(b[common]) : -1;
  return left - right;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Names are mostly spelt alike, and eight bytes that are the same need no folding.
  size_t i = 0;
  while (i + sizeof(uint64_t) <= a.size() && sameWord(a.data() + i, b.data() + i)) {
    i += sizeof(uint64_t);
  }
  for (; i < a.size(); ++i) {
    if (!sameLetter(a[i], b[i])) return false;
  }
  return true;
}

int naturalCompareChars(const char* a, const char* b) {
  for (char previous = '\0'; *a != '\0' || *b != '\0'; previous = *a, ++a, ++b) {
    // Numbers that were equal with a leading zero are equal without it, and are not read again.
    const bool byValue = isDigitChar(*a) && isDigitChar(*b) && previous != '0';
    int order = byValue ? digitRunValue(a) - digitRunValue(b) : 0;
    if (order == 0) order = static_cast<int8_t>(*a) - static_cast<int8_t>(*b);
    if (order != 0) return order;
  }
  return 0;
}

int naturalCompare(const std::string& a, const std::string& b) {
  return naturalCompareChars(a.c_str(), b.c_str());
}

const char* findNoCase(const char* haystack, const char* needle) {
  if (haystack == nullptr || needle == nullptr) return nullptr;
  const char* end = haystack + std::strlen(haystack);
  const char* found =
      searchWithPredicate(haystack, end, needle, needle + std::strlen(needle), sameLetter);
  return found != end ? found : nullptr;
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool containsNoCase(std::string_view text, std::string_view part) {
  return part.empty() || searchWithPredicate(text.begin(), text.end(), part.begin(), part.end(),
                                             sameLetter) != text.end();
}

void splitAtDelimiters(std::string_view text, std::vector<std::string>& pieces,
                       std::string_view delimiters) {
  StringTokenizer tokenizer(text, delimiters);
  while (tokenizer.HasMoreTokens()) pieces.push_back(tokenizer.NextToken());
}

std::string takeToken(std::string& text, std::string_view delimiters, std::string_view specials) {
  if (text.find_first_not_of(delimiters) == std::string::npos) return {};
  dropLeading(text, delimiters);

  const bool special = specials.find(text.front()) != std::string_view::npos;
  const size_t length =
      special ? 1 : std::min(text.find_first_of(delimiters), text.find_first_of(specials));
  std::string token = text.substr(0, length);
  text.erase(0, length);
  if (!special) dropLeading(text, delimiters);
  return token;
}

}  // namespace comprobe
