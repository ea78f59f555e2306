#include "common/debug/debuglog.h"

#include <atomic>
#include <cstdio>
#include <new>

#include "common/memory/owner.h"

namespace comprobe {
namespace {

std::atomic<bool>& debugEnabled() {
  static constinit std::atomic<bool> enabled = false;
  return enabled;
}

}  // namespace

bool setDebugEnabled(bool enabled) { return debugEnabled() = enabled; }

bool exchangeDebugEnabled(bool enabled) { return debugEnabled().exchange(enabled); }

bool isDebugEnabled() { return debugEnabled(); }

int debugPrintf(const char* format, ...) noexcept {
  if (!debugEnabled()) return 0;

  va_list arguments;
  va_start(arguments, format);
  const ScopeExit end([&] { va_end(arguments); });
  try {
    const std::string text = stringPrintfList(format, arguments);
    const bool written = std::fputs(text.c_str(), stderr) >= 0;
    std::fflush(stderr);
    writeToDebugger(text.c_str());
    return written ? static_cast<int>(text.size()) : EOF;
  } catch (const std::bad_alloc&) {
    return EOF;
  }
}

int debugPause() { return debugEnabled() ? std::getchar() : 0; }

void debugHexDump(ByteView bytes, int32_t perLine) {
  size_t written = 0;
  for (const uint8_t byte : bytes) {
    debugPrintf("%02x ", byte);
    if (perLine > 0 && ++written % perLine == 0) debugPrintf("\n");
  }
  debugPrintf("\n");
}

void debugHook() {}

}  // namespace comprobe
