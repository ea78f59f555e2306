#pragma once

#include <array>
#include <cstdint>

#include "hardware/health/command.h"

// The serial presence detect (SPD) data of memory modules. A failure leaves the outputs as they
// were.

namespace comprobe {

using SpdInfo = decltype(command::kSpdInfo)::Reply;

/// Bytes 0 and 1 select, bytes 2 and 3 address.
using SpdAddress = std::array<uint8_t, 4>;

bool dvmGetSPDInfo(uint32_t index, uint32_t selector, SpdInfo& destination);

/// Writes the byte 1.
bool dvmSpdWrite(const SpdAddress& address);

/// Leaves the byte that it read in `address[0]`.
bool dvmSpdRead(SpdAddress& address);

}  // namespace comprobe
