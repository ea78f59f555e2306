// This host shares no lock with other processes, so a named semaphore is always free.

#include "common/windows/windowsnamedsemaphore.h"

namespace comprobe {

void closeHandle(void* /*handle*/) {}

WindowsNamedSemaphore::WindowsNamedSemaphore(std::string_view name, int32_t /*timeoutSeconds*/,
                                             bool obtainNow)
    : NamedSemaphoreBase(name) {
  SetHeld(obtainNow);
}

WindowsNamedSemaphore::~WindowsNamedSemaphore() = default;

void WindowsNamedSemaphore::ObtainLock(int32_t /*timeoutSeconds*/) { SetHeld(true); }

void WindowsNamedSemaphore::ReleaseLock() { SetHeld(false); }

}  // namespace comprobe
