#include "tests/support/platform.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "common/files/files.h"
#include "tests/host/system.h"
#include "tests/support/files.h"

namespace comprobe::test {
namespace {

File pipeWriter;

// The stream of `shortFile` is its position alone: it seeks to an end of `kShortFileSize` bytes,
// and reads to one a byte before it.
constexpr off64_t kToldBytes = kShortFileSize;

ssize_t readShort(void* cookie, char* buffer, size_t size) {
  off64_t& position = *static_cast<off64_t*>(cookie);
  const off64_t left = std::max<off64_t>(kToldBytes - 1 - position, 0);
  const size_t count = std::min(size, static_cast<size_t>(left));
  std::memset(buffer, 'x', count);
  position += static_cast<off64_t>(count);
  return static_cast<ssize_t>(count);
}

int seekShort(void* cookie, off64_t* offset, int whence) {
  off64_t& position = *static_cast<off64_t*>(cookie);
  const off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? position : kToldBytes;
  if (base + *offset < 0) return -1;
  position = *offset = base + *offset;
  return 0;
}

int closeShort(void* cookie) {
  delete static_cast<off64_t*>(cookie);
  return 0;
}

}  // namespace

void startPlatform() {
  host::system().now = 0;
  host::system().slept = 0;
  host::system().debuggerOutput.clear();
}

void stopPlatform() { pipeWriter.reset(); }

void advanceClock(uint64_t milliseconds) { host::system().now += milliseconds; }

uint64_t sleptMilliseconds() { return host::system().slept; }

void setEnvironmentVariable(const char* name, const char* value) {
  value != nullptr ? setenv(name, value, /*replace=*/1) : unsetenv(name);
}

std::string unseekablePath() {
  const std::string path = "pipe";
  // A pipe opened for writing as well never waits for a writer; the reader's opens then do not.
  if (pipeWriter == nullptr && mkfifo(path.c_str(), 0600) == 0) pipeWriter = openFile(path, "r+");
  return path;
}

File shortFile() {
  auto position = std::make_unique<off64_t>(0);
  File file(fopencookie(position.get(), "r", {readShort, nullptr, seekShort, closeShort}));
  if (file != nullptr) position.release();  // The stream deletes it when it closes.
  return file;
}

std::string shortPath() { return expectShort("/sys/devices/system/cpu/online"); }

std::string debuggerOutput() {
  const std::scoped_lock lock(host::system().debuggerMutex);
  return host::system().debuggerOutput;
}

}  // namespace comprobe::test
