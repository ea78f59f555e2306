#include "sim/windows/processors.h"

#include <utility>

#include "sim/windows/real.h"

namespace sim {
namespace {

bool isPartOf(uint64_t mask, uint64_t allowed) { return mask != 0 && (mask & ~allowed) == 0; }

}  // namespace

Processors::Processors(FunctionTable& imports) {
  imports.Add<&Processors::GetProcessAffinityMask>("GetProcessAffinityMask", this);
  imports.Add<&Processors::SetProcessAffinityMask>("SetProcessAffinityMask", this);
  imports.Add<&Processors::SetThreadAffinityMask>("SetThreadAffinityMask", this);
}

BOOL Processors::GetProcessAffinityMask(HANDLE process, DWORD_PTR* ofProcess, DWORD_PTR* ofSystem) {
  if (process != GetCurrentProcess()) return failWith(ERROR_INVALID_HANDLE);
  if (queryFails) return failWith(ERROR_ACCESS_DENIED);
  *ofProcess = processMask;
  *ofSystem = systemMask;
  return TRUE;
}

BOOL Processors::SetProcessAffinityMask(HANDLE process, DWORD_PTR mask) {
  if (process != GetCurrentProcess()) return failWith(ERROR_INVALID_HANDLE);
  if (!isPartOf(mask, systemMask)) return failWith(ERROR_INVALID_PARAMETER);
  processMask = threadMask = mask;
  return TRUE;
}

DWORD_PTR Processors::SetThreadAffinityMask(HANDLE thread, DWORD_PTR mask) {
  if (thread != GetCurrentThread()) return failWith<DWORD_PTR>(ERROR_INVALID_HANDLE);
  if (!isPartOf(mask, processMask)) return failWith<DWORD_PTR>(ERROR_INVALID_PARAMETER);
  return std::exchange(threadMask, mask);
}

}  // namespace sim
