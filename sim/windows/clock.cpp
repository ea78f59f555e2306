#include "sim/windows/clock.h"

#include "sim/runaway.h"

namespace sim {

Clock::Clock(FunctionTable& imports) {
  imports.Add<&Clock::Sleep>("Sleep", this);
  imports.Add<&Clock::GetTickCount>("GetTickCount", this);
}

void Clock::Advance(uint64_t milliseconds) {
  if ((now_ += milliseconds) > deadline_) stopRunaway("the time ran past the test's deadline");
}

void Clock::Sleep(DWORD milliseconds) {
  Advance(milliseconds);
  slept_ += milliseconds;
  SwitchToThread();  // The sleeper may be waiting for another thread.
}

DWORD Clock::GetTickCount() { return static_cast<DWORD>(now_); }

}  // namespace sim
