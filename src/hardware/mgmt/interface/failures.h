#pragma once

#include <cstdint>

#include "hardware/mgmt/channellibrary.h"

// The ways in which the commands of `WendleInterface` report a failure.

namespace comprobe {

/// Whether both the exchange and the command in it succeeded. If not, traces which of them failed
/// after `heading`.
bool commandSucceeded(const char* heading, ChannelStatus status, uint32_t errorCode);

/// Raises a `KorError` whose details are the translation of its message.
[[noreturn]] void raiseInterfaceError(const char* message);

/// `raiseInterfaceError` for an exchange that failed.
void requireExchanged(ChannelStatus status);

}  // namespace comprobe
