#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "sim/ledger.h"
#include "sim/windows/clock.h"
#include "sim/windows/imports.h"

namespace sim {

/// Mutexes, named semaphores and threads. They are the system's own; the machine counts them (as
/// "mutex", "semaphore" and "thread"), keeps semaphore names private to the process so that tests
/// can run side by side, and lets a wait for a taken semaphore time out on the simulated clock.
class Kernel {
 public:
  Kernel(FunctionTable& imports, Ledger& ledger, Clock& clock);

  /// Whether nobody holds the semaphore of that name.
  static bool IsSemaphoreFree(const std::string& name);

 private:
  HANDLE CreateMutexA(SECURITY_ATTRIBUTES* security, BOOL owned, const char* name);
  HANDLE CreateSemaphoreA(SECURITY_ATTRIBUTES* security, LONG count, LONG limit, const char* name);
  uintptr_t BeginThread(void* security, unsigned stackSize, unsigned (*routine)(void*),
                        void* argument, unsigned flags, unsigned* id);
  DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
  HANDLE Counted(HANDLE handle, const char* kind);

  Ledger& ledger_;
  Clock& clock_;
};

}  // namespace sim
