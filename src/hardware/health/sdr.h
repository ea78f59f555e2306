#pragma once

#include <cstdint>
#include <span>

#include "common/bytes/byteview.h"

// The sensor data records (SDR) of IPMI, as the health driver keeps them. Only the low 8 bits of
// each length count. A failure leaves `destination` as it was.

namespace comprobe {

bool dvmGetSdrInfo(std::span<uint8_t> destination);

/// Sends `input` and fills `destination` with the start of the reply.
bool dvmGetSdrExtension(ByteView input, std::span<uint8_t> destination);

}  // namespace comprobe
