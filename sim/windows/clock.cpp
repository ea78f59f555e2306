#include "sim/windows/clock.h"

namespace sim {

Clock::Clock(FunctionTable& imports) {
  imports.Add<&Clock::Sleep>("Sleep", this);
  imports.Add<&Clock::GetTickCount>("GetTickCount", this);
}

void Clock::Sleep(DWORD milliseconds) {
  now_ += milliseconds;
  slept_ += milliseconds;
  SwitchToThread();  // The sleeper may be waiting for another thread.
}

DWORD Clock::GetTickCount() { return static_cast<DWORD>(now_); }

}  // namespace sim
