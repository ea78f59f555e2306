#pragma once

#include <cstdint>

namespace comprobe {

/// The slot that holds a PCI function; 0 when the PCI summary names none. The errors of getting and
/// parsing the summary pass through.
uint8_t GetPciSlotNumber(uint8_t bus, uint8_t device, uint8_t function);

}  // namespace comprobe
