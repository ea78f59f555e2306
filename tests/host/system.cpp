/*
 * Replaces the clock, the debugger and other system services with one state inside the process,
 * which tests can read and change. Time stands still until a sleep or a test moves it, so long
 * waits cost nothing. Most services without a counterpart here give a neutral result, but
 * openLibrary throws.
 */
#include "tests/host/system.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "common/debug/debuglog.h"
#include "common/files/files.h"
#include "common/os/lasterror.h"
#include "common/os/library.h"
#include "common/text/codepage.h"
#include "common/time/clock.h"

namespace comprobe {

host::System& host::system() {
  static System instance;
  return instance;
}

uint32_t tickCountMs() { return static_cast<uint32_t>(host::system().now); }

void sleepMilliseconds(int16_t count) {
  // The clamp matters because the clock is unsigned: adding -1 would wrap and set it back by one.
  host::system().now += std::max<int16_t>(count, 0);
  host::system().slept += std::max<int16_t>(count, 0);
  std::this_thread::yield();
}

// Threads may trace at once, and appending to a string is not atomic.
void writeToDebugger(const char* text) {
  const std::scoped_lock lock(host::system().debuggerMutex);
  host::system().debuggerOutput += text;
}

// This host has no file locks, code pages, error texts or Windows libraries to offer.

int32_t lockWholeFile(int /*descriptor*/) { return 0; }
void unlockWholeFile(int /*descriptor*/, int32_t /*length*/) {}

std::string utf8ToShiftJis(const std::string& text) { return text; }

uint32_t lastErrorCode() { return 0; }
std::string lastErrorText() { return {}; }

ModuleHandle openLibrary(const std::string& fileName) {
  throw std::runtime_error("LoadLibrary " + fileName + " failed: rc=126");
}
void* findLibrarySymbol(ModuleHandle /*module*/, const std::string& /*name*/) { return nullptr; }
bool closeLibrary(ModuleHandle /*module*/) { return false; }

}  // namespace comprobe
