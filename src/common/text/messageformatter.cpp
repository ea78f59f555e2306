#include "common/text/messageformatter.h"

#include <exception>

#include "common/text/numbers.h"
#include "common/text/strings.h"

namespace comprobe {
namespace {

const std::string* findArgument(std::string_view number, std::span<const std::string> arguments) {
  try {
    const int32_t index = parselong(trimBlanks(number), 10);
    return index >= 0 && index < std::ssize(arguments) ? &arguments[index] : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

std::string MessageFormatter::Format(std::span<const std::string> arguments) const {
  const std::string_view pattern = pattern_;
  std::string text;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '\\') {
      text += pattern.substr(++i, 1);
    } else if (pattern[i] != '{') {
      text += pattern[i];
    } else if (const size_t close = pattern.find('}', i); close != std::string_view::npos) {
      const std::string* argument = findArgument(pattern.substr(i + 1, close - i - 1), arguments);
      text += argument != nullptr ? *argument : "{";
      if (argument != nullptr) i = close;
    }
  }
  return text;
}

}  // namespace comprobe
