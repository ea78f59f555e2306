#include "common/threads/mutex.h"

#include "common/windows/win32.h"

namespace comprobe {

Mutex::Mutex() : handle_(CreateMutexA(nullptr, FALSE, nullptr)) {}

Mutex::~Mutex() {
  if (handle_ != nullptr) CloseHandle(handle_);
}

void Mutex::Lock(uint32_t timeoutMs) {
  if (handle_ != nullptr) WaitForSingleObject(handle_, timeoutMs);
}

bool Mutex::Unlock() { return handle_ != nullptr && ReleaseMutex(handle_) != FALSE; }

}  // namespace comprobe
