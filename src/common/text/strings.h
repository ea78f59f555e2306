#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Text is bytes here: only ASCII letters have a case, whatever locale the host has set.

namespace comprobe {

constexpr bool isBlankChar(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }
constexpr bool isDigitChar(char c) { return c >= '0' && c <= '9'; }
constexpr bool isLetterChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr char toLowerChar(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// The first `length` characters of `text` (all of them for 0) without blanks at either end.
std::string trimBlanks(std::string_view text, size_t length = 0);

/// `prefix`, which may be null, followed by `text`.
std::string concatCString(const char* prefix, std::string_view text);

/// Orders at most `max` characters (all of them for 0) without regard to case, as `strcmp` does.
int compareNoCase(std::string_view a, std::string_view b, size_t max = 0);
bool equalsNoCase(std::string_view a, std::string_view b);

/// Orders texts with runs of digits compared by value, so that "COM2" comes before "COM10".
int naturalCompareChars(const char* a, const char* b);
int naturalCompare(const std::string& a, const std::string& b);

/// The first place in [first1, last1) where [first2, last2) occurs under `equal`, else `last1`.
template <typename Iterator1, typename Iterator2, typename Equal>
Iterator1 searchWithPredicate(Iterator1 first1, Iterator1 last1, Iterator2 first2, Iterator2 last2,
                              Equal equal) {
  return std::search(first1, last1, first2, last2, equal);
}

/// Where `needle` first occurs without regard to case. Null when it does not, when an argument is
/// null, and for an empty haystack.
const char* findNoCase(const char* haystack, const char* needle);

/// Every text contains the empty one.
bool contains(std::string_view text, std::string_view part);
bool containsNoCase(std::string_view text, std::string_view part);

/// Appends the non-empty runs between delimiter characters to `pieces`.
void splitAtDelimiters(std::string_view text, std::vector<std::string>& pieces,
                       std::string_view delimiters);

/// Removes the next token from `text` and answers it: one character of `specials`, or a run up to
/// a delimiter or special. Delimiters around a run go with it, unless nothing else is left.
std::string takeToken(std::string& text, std::string_view delimiters, std::string_view specials);

}  // namespace comprobe
