#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <limits>

#include "sim/windows/imports.h"

namespace sim {

/// The tick count. It moves only when somebody sleeps or advances it, and sleeping costs no time.
class Clock {
 public:
  explicit Clock(FunctionTable& imports);

  void Advance(uint64_t milliseconds);

  /// From now on, time that passes `deadline` ends the test program: a wait that would never end
  /// fails its test at once, rather than at the time-out.
  void EndAt(uint64_t deadline) { deadline_ = deadline; }

  /// Milliseconds since the machine was made.
  uint64_t now() const { return now_; }

  /// How much of that was spent in `Sleep`.
  uint64_t slept() const { return slept_; }

 private:
  void Sleep(DWORD milliseconds);
  DWORD GetTickCount();

  std::atomic<uint64_t> now_ = 0;
  std::atomic<uint64_t> slept_ = 0;
  std::atomic<uint64_t> deadline_ = std::numeric_limits<uint64_t>::max();
};

}  // namespace sim
