#pragma once

#include <cstdint>

// The 256 bytes of a PCI function's configuration space, through the kernel driver. An index counts
// in units of the value's own size.

namespace comprobe {

/// These raise `std::domain_error` without the driver, when it fails, and for an index beyond the
/// space.
uint32_t dvmGetPciConfigDWORD(uint8_t bus, uint8_t device, uint8_t function, uint8_t index);
uint16_t dvmGetPciConfigWORD(uint8_t bus, uint8_t device, uint8_t function, uint8_t index);
uint8_t dvmGetPciConfigBYTE(uint8_t bus, uint8_t device, uint8_t function, uint8_t index);

/// These raise the `int` -1 without the driver. Any other failure is only traced.
void dvmSetPciConfigDWORD(uint8_t bus, uint8_t device, uint8_t function, uint8_t index,
                          uint32_t value);
void dvmSetPciConfigWORD(uint8_t bus, uint8_t device, uint8_t function, uint8_t index,
                         uint16_t value);
void dvmSetPciConfigBYTE(uint8_t bus, uint8_t device, uint8_t function, uint8_t index,
                         uint8_t value);

}  // namespace comprobe
