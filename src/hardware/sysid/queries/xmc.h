#pragma once

#include <cstdint>

// Single questions about the management processor. Each call asks anew.

namespace comprobe {

/// A version is 0 when the management processor does not answer.
void GetXmcFirmwareVersion(uint32_t& major, uint32_t& minor);
uint32_t GetXmcHardwareVersion();

/// Whether the hardware version is 2 or above.
bool HasNewerXmcHardware();

/// False, with `ioBase` 0, when the PCI summary lists no management processor. The errors of
/// getting and parsing the summary pass through.
bool GetXmcIoBase(uint16_t& ioBase);

}  // namespace comprobe
