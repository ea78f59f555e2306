#pragma once

#include <cstdint>
#include <string>

#include "common/time/clock.h"
#include "common/time/timeformat.h"

namespace comprobe {

/// Measures a "testTime" from the moment that it is made, also across a wrap of the tick count.
class Stopwatch {
 public:
  std::string ElapsedText() const {
    constexpr double kMillisecondsPerSecond = 1000;
    return formatDuration((tickCountMs() - start_) / kMillisecondsPerSecond);
  }

 private:
  uint32_t start_ = tickCountMs();
};

}  // namespace comprobe
