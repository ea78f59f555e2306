#include "vm/osi/affinity.h"

#include "common/windows/win32.h"

namespace comprobe {

std::optional<AffinityMasks> queryAffinityMasks() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) == FALSE) return std::nullopt;
  return AffinityMasks{.process = process, .system = system};
}

void setProcessAffinityMask(uint64_t mask) { SetProcessAffinityMask(GetCurrentProcess(), mask); }

void setThreadAffinityMask(uint64_t mask) { SetThreadAffinityMask(GetCurrentThread(), mask); }

}  // namespace comprobe
