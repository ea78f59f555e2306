#pragma once

#include <cstdint>

// Switches whose meaning is the affair of the health driver or of the caller.

namespace comprobe {

/// Each answers whether the driver accepted.
bool dvmSendModeRequest(bool flag);

/// The Windows device refuses both.
bool dvmSendReservedRequest0();
bool dvmSendReservedRequest1(int32_t ignored);

/// A process-wide byte, 0 at load, that nothing else reads. The setter stores the low 8 bits and
/// answers them.
uint8_t dvmGetHealthFlag();
uint8_t dvmSetHealthFlag(int32_t value);

}  // namespace comprobe
