#pragma once

#include <windows.h>

#include <cstdint>

#include "sim/windows/imports.h"

namespace sim {

/// The processors, and those of them that the program may run on. The host's are left alone.
class Processors {
 public:
  explicit Processors(FunctionTable& imports);

  uint64_t systemMask = 0xF;
  uint64_t processMask = 0xF;
  uint64_t threadMask = 0xF;
  bool queryFails = false;

 private:
  BOOL GetProcessAffinityMask(HANDLE process, DWORD_PTR* ofProcess, DWORD_PTR* ofSystem);
  BOOL SetProcessAffinityMask(HANDLE process, DWORD_PTR mask);
  DWORD_PTR SetThreadAffinityMask(HANDLE thread, DWORD_PTR mask);
};

}  // namespace sim
