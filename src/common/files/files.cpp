#include "common/files/files.h"

#include <utility>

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

WholeFile readBoundedFile(std::FILE* file, uint32_t limit) {
  using enum WholeFile::Outcome;
  const std::optional<uint32_t> size = fileSize(file);
  // A file that seeks but is not sized is one of 2 GiB or more; one that cannot seek, such as a
  // pipe, cannot be read whole.
  if (!size) return {std::fseek(file, 0, SEEK_END) == 0 ? TooLarge : Unreadable, {}};
  if (*size > limit) return {TooLarge, {}};

  // Windows tells the size of a file of 4 GiB or more modulo 4 GiB: under Wine, a file of 4 GiB +
  // 36 bytes was told as 36, and an XML file of 4 GiB + 4 bytes loaded as its first 4 bytes. So one
  // byte more is asked for. When it comes, the file is past any limit below the 2 GiB that
  // `fileSize` tells, unless it grows while it is read; either way it is not read on.
  std::string bytes(*size + size_t{1}, '\0');
  const size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
  if (read > *size) return {TooLarge, {}};
  if (read < *size) return {Unreadable, {}};
  bytes.resize(read);
  return {Read, std::move(bytes)};
}

std::optional<std::string> readWholeFile(const std::string& path) {
  const File file = openFile(path, "rb");
  if (!file) return std::nullopt;

  const WholeFileLock lock(file.get());
  WholeFile whole = readBoundedFile(file.get(), INT32_MAX);
  if (whole.outcome != WholeFile::Outcome::Read) return std::nullopt;
  return std::move(whole.bytes);
}

bool writeWholeFile(const std::string& path, std::string_view bytes) {
  File file = openFile(path, "wb");
  return file && writeUnderLock(file.get(), bytes) && closeFile(file.release()) == 0;
}

}  // namespace comprobe
