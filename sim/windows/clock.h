#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "sim/windows/imports.h"

namespace sim {

/// The tick count. It moves only when somebody sleeps or advances it, and sleeping costs no time.
class Clock {
 public:
  explicit Clock(FunctionTable& imports);

  void Advance(uint64_t milliseconds) { now_ += milliseconds; }

  /// Milliseconds since the machine was made.
  uint64_t now() const { return now_; }

  /// How much of that was spent in `Sleep`.
  uint64_t slept() const { return slept_; }

 private:
  void Sleep(DWORD milliseconds);
  DWORD GetTickCount();

  std::atomic<uint64_t> now_ = 0;
  std::atomic<uint64_t> slept_ = 0;
};

}  // namespace sim
