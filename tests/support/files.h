#pragma once

#include <string>
#include <string_view>

namespace comprobe::test {

/// Files of the test's own directory, byte for byte. A missing one reads as empty.
void writeFile(const std::string& path, std::string_view bytes);
std::string readFile(const std::string& path);

/// Starts the translator in a language that has just these texts.
struct Translation {
  std::string key;
  std::string value;
};
void useLanguage(const std::string& language, std::initializer_list<Translation> texts = {});

}  // namespace comprobe::test
