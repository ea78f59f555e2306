#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "common/memory/owner.h"

namespace comprobe {

inline int closeFile(std::FILE* file) { return std::fclose(file); }
using File = Owner<std::FILE*, closeFile>;

/// `fopen`; null on failure.
File openFile(const std::string& path, const char* mode);

/// Whether the file can be opened for reading.
bool fileExists(const std::string& path);

/// The size of a file, whose position is left at its start. Nothing for 2 GiB or more, but Windows
/// tells the size of a file of 4 GiB or more modulo 4 GiB: a reader checks that the file ends
/// there.
std::optional<uint32_t> fileSize(std::FILE* file);

/// A file's bytes, or why there are none.
struct WholeFile {
  enum class Outcome { Read, Unreadable, TooLarge };
  Outcome outcome;
  std::string bytes;  ///< Empty unless the file was read.
};

/// Reads an open file from its start when it holds at most `limit` bytes, which is at most
/// `INT32_MAX`. Unreadable when its size cannot be told and it cannot seek, or when fewer bytes
/// come than were told. Too large when the size told is past the limit, when it is too large to be
/// told, or when more bytes come than were told; no more than one byte past the size told is read.
WholeFile readBoundedFile(std::FILE* file, uint32_t limit);

/// A file's bytes, read under the whole-file lock. Nothing unless all of them could be read.
std::optional<std::string> readWholeFile(const std::string& path);

/// Creates or empties a file and writes `bytes` under the whole-file lock. False when creating,
/// writing or closing fails.
bool writeWholeFile(const std::string& path, std::string_view bytes);

/// Locks the bytes that the file has now against other processes, trying for ten seconds, and
/// answers their count for `unlockWholeFile`. Both leave the position at the start of the file.
/// A lock that cannot be had is not reported: the caller goes on without it.
int32_t lockWholeFile(int descriptor);
void unlockWholeFile(int descriptor, int32_t length);

}  // namespace comprobe
