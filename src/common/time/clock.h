#pragma once

#include <cstdint>

namespace comprobe {

/// Seconds since 1 January 1970.
int64_t currentTime();

/// Milliseconds since the system started. It wraps after 49.7 days: subtract in unsigned 32 bits.
uint32_t tickCountMs();

/// Suspends the calling thread. A negative count only gives up the time slice.
void sleepMilliseconds(int16_t count);

}  // namespace comprobe
