#include "tests/support/platform.h"

#include <sys/stat.h>

#include <cstdlib>

#include "common/files/files.h"
#include "tests/host/system.h"

namespace comprobe::test {
namespace {

File pipeWriter;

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

std::string debuggerOutput() {
  const std::scoped_lock lock(host::system().debuggerMutex);
  return host::system().debuggerOutput;
}

}  // namespace comprobe::test
