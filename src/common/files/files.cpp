#include "common/files/files.h"

namespace comprobe {
namespace {

class WholeFileLock {
 public:
  explicit WholeFileLock(std::FILE* file)
      : descriptor_(fileno(file)), length_(lockWholeFile(descriptor_)) {}
  WholeFileLock(const WholeFileLock&) = delete;
  WholeFileLock& operator=(const WholeFileLock&) = delete;
  ~WholeFileLock() { unlockWholeFile(descriptor_, length_); }

 private:
  int descriptor_;
  int32_t length_;
};

bool writeUnderLock(std::FILE* file, std::string_view bytes) {
  const WholeFileLock lock(file);
  const bool written = bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file) == 1;
  return std::fflush(file) == 0 && written;
}

}  // namespace

File openFile(const std::string& path, const char* mode) {
  return File(std::fopen(path.c_str(), mode));
}

bool fileExists(const std::string& path) { return openFile(path, "r") != nullptr; }

std::optional<uint32_t> fileSize(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return std::nullopt;
  const int64_t size = std::ftell(file);
  if (std::fseek(file, 0, SEEK_SET) != 0 || size < 0 || size > INT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(size);
}

std::optional<std::string> readWholeFile(const std::string& path) {
  const File file = openFile(path, "rb");
  if (!file) return std::nullopt;

  const WholeFileLock lock(file.get());
  const auto size = fileSize(file.get());
  if (!size) return std::nullopt;
  std::string bytes(*size, '\0');
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return std::nullopt;
  // Windows tells the size of a file of 4 GiB or more modulo 4 GiB: such a file is not taken for
  // its first bytes.
  if (std::fgetc(file.get()) != EOF) return std::nullopt;
  return bytes;
}

bool writeWholeFile(const std::string& path, std::string_view bytes) {
  File file = openFile(path, "wb");
  return file && writeUnderLock(file.get(), bytes) && closeFile(file.release()) == 0;
}

}  // namespace comprobe
