#include "common/windows/windowsnamedsemaphore.h"

#include "common/windows/win32.h"

#include <algorithm>
#include <stdexcept>

#include "common/os/lasterror.h"
#include "common/text/format.h"

namespace comprobe {
namespace {

[[noreturn]] void fail(int line, const std::string& message) {
  throw std::runtime_error(stringPrintf("%s(line %d), ", "windowsnamedsemaphore", line) + message);
}

DWORD toWaitLimit(int32_t seconds) {
  if (seconds == 0) return INFINITE;
  return static_cast<DWORD>(std::clamp<int64_t>(int64_t{seconds} * 1000, 0, INFINITE - 1));
}

std::string describeFailedWait(DWORD answer) {
  switch (answer) {
    case WAIT_ABANDONED:
      return "semaphore abandoned by another thread";
    case WAIT_TIMEOUT:
      return "Specified timeout expired";
    case WAIT_FAILED:
      return lastErrorText();
    default:
      return "Invalid return result";
  }
}

}  // namespace

WindowsNamedSemaphore::WindowsNamedSemaphore(std::string_view name, int32_t timeoutSeconds,
                                             bool obtainNow)
    : NamedSemaphoreBase(name), semaphore_(CreateSemaphoreA(nullptr, 1, 1, this->name().c_str())) {
  if (!semaphore_) fail(__LINE__, "CreateSemaphore failed: " + lastErrorText());
  if (obtainNow) ObtainLock(timeoutSeconds);
}

WindowsNamedSemaphore::~WindowsNamedSemaphore() {
  try {
    if (held()) ReleaseLock();
  } catch (...) {
    // Raising here could end the process.
  }
}

void WindowsNamedSemaphore::ObtainLock(int32_t timeoutSeconds) {
  if (held()) fail(__LINE__, "WindowsNamedSemaphore::ObtainLock(), lock already obtained");

  const DWORD limit = toWaitLimit(timeoutSeconds);
  DWORD answer = WaitForSingleObject(semaphore_.get(), limit);
  if (answer == WAIT_ABANDONED) answer = WaitForSingleObject(semaphore_.get(), limit);
  if (answer != WAIT_OBJECT_0) {
    fail(__LINE__, "WaitForSingleObject failed: " + describeFailedWait(answer));
  }
  SetHeld(true);
}

void WindowsNamedSemaphore::ReleaseLock() {
  if (!held()) fail(__LINE__, "WindowsNamedSemaphore::ReleaseLock(), lock already released");
  if (ReleaseSemaphore(semaphore_.get(), 1, nullptr) == FALSE) {
    fail(__LINE__, "ReleaseSemaphore failed: " + lastErrorText());
  }
  SetHeld(false);
}

}  // namespace comprobe
