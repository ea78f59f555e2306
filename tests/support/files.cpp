/*
 * Writes and reads the small files that tests feed to the library, and starts its translator from
 * one of them. Relative paths land in the current directory.
 */
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "common/text/translator.h"

namespace comprobe::test {

void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void writeFileOfSize(const std::string& path, std::string_view head, uint64_t size) {
  std::ofstream file(path, std::ios::binary);
  file << head;
  // For a size of 10 this seeks to offset 9, and the byte put there is the tenth.
  file.seekp(static_cast<std::streamoff>(size - 1));
  file.put('\0');
}

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

std::string expectShort(const std::string& path) {
  // A file that cannot be opened tells -1 and reads as empty, so it fails the check below too.
  const std::streamoff told = std::ifstream(path, std::ios::binary | std::ios::ate).tellg();
  if (told <= std::ssize(readFile(path))) {
    ADD_FAILURE() << path << " is not there, or gives all the bytes that it tells";
  }
  return path;
}

// The texts go into the XML unescaped, so they must not hold markup characters such as "<" or "&".
void useLanguage(const std::string& language, std::initializer_list<Translation> texts) {
  std::string entries;
  for (const auto& [key, value] : texts) {
    entries += "<text><key>" + key + "</key><value>" + value + "</value></text>";
  }
  writeFile("test." + language + ".xml", "<texts>" + entries + "</texts>");
  initializeTranslator(language, false);
  loadLanguageTexts("test");
}

}  // namespace comprobe::test
