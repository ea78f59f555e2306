#include "common/time/clock.h"

#include "common/windows/win32.h"

namespace comprobe {

uint32_t tickCountMs() { return GetTickCount(); }

// Sign-extended, a negative count would sleep for weeks, and -1 for ever.
void sleepMilliseconds(int16_t count) { Sleep(count > 0 ? count : 0); }

}  // namespace comprobe
