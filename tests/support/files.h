#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace comprobe::test {

/// Files of the test's own directory, byte for byte. A missing one reads as empty.
void writeFile(const std::string& path, std::string_view bytes);
std::string readFile(const std::string& path);

/// `head`, then zeros to `size` bytes, which is more than the head's. The zeros cost no disk: the
/// file ends in one byte written past a hole.
void writeFileOfSize(const std::string& path, std::string_view head, uint64_t size);

/// `path`, after failing the test unless its file tells more bytes than it gives.
std::string expectShort(const std::string& path);

/// Starts the translator in a language that has just these texts.
struct Translation {
  std::string key;
  std::string value;
};
void useLanguage(const std::string& language, std::initializer_list<Translation> texts = {});

}  // namespace comprobe::test
