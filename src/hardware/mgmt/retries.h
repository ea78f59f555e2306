#pragma once

#include <cstdint>

namespace comprobe {

// The pauses that both clients of the channel library make. The management processor has only
// ever been driven at this pace, so they stay what they are however fast the library answers.

/// After one call of the library: a create, a send, a receive or a close.
inline constexpr int16_t kCallPauseMs = 1;

/// Once a channel has been opened for an operation, and once `WendleInterface` has closed it.
inline constexpr int16_t kChannelPauseMs = 3;

/// After an initialisation, and between the larger steps of an exchange.
inline constexpr int16_t kStepPauseMs = 5;

/// Before another try of a send, a receive or a creation.
inline constexpr int16_t kRetryPauseMs = 100;

/// After a creation that failed. The I2C channel's re-creation makes it after every try.
inline constexpr int16_t kCreatePauseMs = 2000;

/// Makes attempts, numbered from 1, until one answers true (no more are needed) or `count` have
/// been made. Answers whether one did. The pauses are the attempt's own, so that each loop keeps
/// its pace.
template <typename Attempt>
bool attemptUpTo(int count, Attempt&& attempt) {
  for (int number = 1; number <= count; ++number) {
    if (attempt(number)) return true;
  }
  return false;
}

}  // namespace comprobe
