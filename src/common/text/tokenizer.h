#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace comprobe {

/// Walks the runs of a text that lie between delimiter characters.
class StringTokenizer {
 public:
  StringTokenizer(std::string_view text, std::string_view delimiters);
  virtual ~StringTokenizer() = default;

  bool HasMoreTokens() const { return position_ < text_.size(); }

  /// The next run; moves past it and past the delimiters that follow.
  std::string NextToken();
  void SkipDelimiters();
  bool IsDelimiter(char c) const { return delimiters_.find(c) != std::string::npos; }

  /// The last delimiter of the latest skip, 0 when it passed over none.
  char LastDelimiter() const { return lastDelimiter_; }
  std::string Remainder() const { return text_.substr(position_); }

 private:
  size_t position_ = 0;
  std::string text_;
  std::string delimiters_;
  char lastDelimiter_ = '\0';
};

}  // namespace comprobe
