#pragma once

#include <cstdint>

#include "common/windows/windowsnamedsemaphore.h"

namespace comprobe {

/// Keeps every other user of the management processor out, in any process, until the end of the
/// scope. Take it before opening a channel and hold it until that is closed. It is not re-entrant,
/// and raises `std::runtime_error` when it cannot be had in five minutes.
class [[nodiscard]] ChannelLock {
  static constexpr int32_t kTimeoutSeconds = 300;

  WindowsNamedSemaphore semaphore_{"xmc_channel_semaphore", kTimeoutSeconds, /*obtainNow=*/true};
};

}  // namespace comprobe
