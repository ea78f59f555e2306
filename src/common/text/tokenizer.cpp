#include "common/text/tokenizer.h"

namespace comprobe {

StringTokenizer::StringTokenizer(std::string_view text, std::string_view delimiters)
    : text_(text), delimiters_(delimiters) {
  SkipDelimiters();
}

std::string StringTokenizer::NextToken() {
  std::string token =
      text_.substr(position_, text_.find_first_of(delimiters_, position_) - position_);
  position_ += token.size();
  SkipDelimiters();
  return token;
}

void StringTokenizer::SkipDelimiters() {
  lastDelimiter_ = '\0';
  while (HasMoreTokens() && IsDelimiter(text_[position_])) lastDelimiter_ = text_[position_++];
}

}  // namespace comprobe
