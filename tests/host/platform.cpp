#include "tests/support/platform.h"

#include <cstdlib>

#include "tests/host/system.h"

namespace comprobe::test {

void startPlatform() {
  host::system().now = 0;
  host::system().slept = 0;
  host::system().debuggerOutput.clear();
}

void stopPlatform() {}

void advanceClock(uint64_t milliseconds) { host::system().now += milliseconds; }

uint64_t sleptMilliseconds() { return host::system().slept; }

void setEnvironmentVariable(const char* name, const char* value) {
  value != nullptr ? setenv(name, value, /*replace=*/1) : unsetenv(name);
}

std::string debuggerOutput() {
  const std::scoped_lock lock(host::system().debuggerMutex);
  return host::system().debuggerOutput;
}

}  // namespace comprobe::test
