#pragma once

#include <cstdint>
#include <span>

// The server's indicator lights. A failure leaves the outputs as they were.

namespace comprobe {

/// `flag` chooses the request's selector, which the Windows device does not pass on.
bool dvmGetHealthLEDStatus(bool flag, uint8_t& status);

/// Only the low 8 bits of the destination's length count.
bool dvmGetIndicatorInfo(std::span<uint8_t> destination);

/// Each answers one byte of its command's reply, and 0 on failure.
uint8_t dvmReadIndicatorByte();
uint8_t dvmReadCommand1503();

}  // namespace comprobe
