#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "common/bytes/byteview.h"
#include "common/files/files.h"

// The program <name>_seeds writes the inputs that its fuzzer starts from, and the words that it
// splices in, so that a run begins with what the format looks like instead of with nothing.

namespace comprobe::test {

/// The seed files of one fuzzer, and its dictionary.
class Seeds {
 public:
  /// Empties `folder`, for the seeds to fill, and starts the dictionary afresh.
  Seeds(std::filesystem::path folder, const std::filesystem::path& dictionary)
      : folder_(std::move(folder)) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    dictionary_.open(dictionary);
    if (!dictionary_) throw std::runtime_error(dictionary.string());
  }

  void Add(ByteView input) {
    const std::string name = std::to_string(++count_);
    if (!writeWholeFile((folder_ / name).string(), input.Chars())) throw std::runtime_error(name);
  }
  void Add(std::string_view text) { Add(ByteView::OfText(text)); }

  /// A dictionary entry, in libFuzzer's quoted form.
  void Word(std::string_view word) {
    std::string quoted = "\"";
    for (const char c : word) {
      const auto byte = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\' || byte < 0x20 || byte >= 0x7F) {
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        quoted += escaped;
      } else {
        quoted += c;
      }
    }
    dictionary_ << quoted << "\"\n";
  }
  void Word(ByteView word) { Word(word.Chars()); }

 private:
  std::filesystem::path folder_;
  std::ofstream dictionary_;
  int count_ = 0;
};

/// Each seed program defines this.
void writeSeeds(Seeds& seeds);

}  // namespace comprobe::test

/// <name>_seeds <folder> <dictionary>
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <folder> <dictionary>\n", argv[0]);
    return 2;
  }
  comprobe::test::Seeds seeds(argv[1], argv[2]);
  comprobe::test::writeSeeds(seeds);
  return 0;
}
