#include "tests/support/platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/host/system.h"

namespace comprobe::test {
namespace {

int pipeWriter = -1;

}  // namespace

void startPlatform() {
  host::system().now = 0;
  host::system().slept = 0;
  host::system().debuggerOutput.clear();
}

void stopPlatform() {
  if (pipeWriter >= 0) close(pipeWriter);
  pipeWriter = -1;
}

void advanceClock(uint64_t milliseconds) { host::system().now += milliseconds; }

uint64_t sleptMilliseconds() { return host::system().slept; }

void setEnvironmentVariable(const char* name, const char* value) {
  value != nullptr ? setenv(name, value, /*replace=*/1) : unsetenv(name);
}

std::string unseekablePath() {
  const std::string path = "pipe";
  // A pipe opened for writing as well never waits for a writer; the reader's opens then do not.
  if (pipeWriter < 0 && mkfifo(path.c_str(), 0600) == 0) {
    pipeWriter = open(path.c_str(), O_RDWR | O_NONBLOCK);
  }
  return path;
}

std::string debuggerOutput() {
  const std::scoped_lock lock(host::system().debuggerMutex);
  return host::system().debuggerOutput;
}

}  // namespace comprobe::test
