#include "sim/windows/kernel.h"

#include "sim/windows/real.h"

namespace sim {
namespace {

constexpr const char* kSemaphore = "semaphore";

std::string privateName(const std::string& name) {
  return name + "." + std::to_string(GetCurrentProcessId());
}

}  // namespace

Kernel::Kernel(FunctionTable& imports, Ledger& ledger, Clock& clock)
    : ledger_(ledger), clock_(clock) {
  imports.Add<&Kernel::CreateMutexA>("CreateMutexA", this);
  imports.Add<&Kernel::CreateSemaphoreA>("CreateSemaphoreA", this);
  imports.Add<&Kernel::BeginThread>("_beginthreadex", this);
  imports.Add<&Kernel::WaitForSingleObject>("WaitForSingleObject", this);
}

bool Kernel::IsSemaphoreFree(const std::string& name) {
  HANDLE semaphore = real().CreateSemaphoreA(nullptr, 1, 1, privateName(name).c_str());
  const bool free = real().WaitForSingleObject(semaphore, 0) == WAIT_OBJECT_0;
  if (free) ReleaseSemaphore(semaphore, 1, nullptr);
  real().CloseHandle(semaphore);
  return free;
}

HANDLE Kernel::CreateMutexA(SECURITY_ATTRIBUTES* security, BOOL owned, const char* name) {
  return Counted(real().CreateMutexA(security, owned, name), "mutex");
}

HANDLE Kernel::CreateSemaphoreA(SECURITY_ATTRIBUTES* security, LONG count, LONG limit,
                                const char* name) {
  // Those without a name are the C++ runtime's.
  if (name == nullptr) return real().CreateSemaphoreA(security, count, limit, nullptr);
  return Counted(real().CreateSemaphoreA(security, count, limit, privateName(name).c_str()),
                 kSemaphore);
}

uintptr_t Kernel::BeginThread(void* security, unsigned stackSize, unsigned (*routine)(void*),
                              void* argument, unsigned flags, unsigned* id) {
  const uintptr_t thread = real().beginThread(security, stackSize, routine, argument, flags, id);
  Counted(reinterpret_cast<HANDLE>(thread), "thread");
  return thread;
}

DWORD Kernel::WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  // The C++ runtime waits without limit, also for the lock inside the ledger.
  if (milliseconds == INFINITE || !ledger_.IsOpen(handle, kSemaphore)) {
    return real().WaitForSingleObject(handle, milliseconds);
  }
  const DWORD answer = real().WaitForSingleObject(handle, 0);
  if (answer == WAIT_TIMEOUT) clock_.Advance(milliseconds);
  return answer;
}

HANDLE Kernel::Counted(HANDLE handle, const char* kind) {
  if (handle != nullptr) ledger_.Track(handle, kind);
  return handle;
}

}  // namespace sim
