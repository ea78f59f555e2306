/*
 * Keeps 256 configuration bytes for each PCI function that was added, and serves reads and writes
 * by address.
 */
#include "sim/pcispace.h"

namespace sim {

std::span<uint8_t> PciSpace::Add(PciAddress address, uint16_t vendorId, uint16_t deviceId) {
  constexpr size_t kSize = 256;
  // Adding an address again resets its registers. The returned span stays usable while other
  // functions are added, because map entries do not move.
  Bytes& registers = functions_[address] = Bytes(kSize);
  put(registers, 0, vendorId);
  put(registers, 2, deviceId);
  return registers;
}

Bytes PciSpace::Read(PciAddress address, size_t offset, size_t count) const {
  const auto function = functions_.find(address);
  if (function == functions_.end()) return Bytes(count, 0xFF);
  return getBytes(function->second, offset, count);
}

void PciSpace::Write(PciAddress address, size_t offset, std::span<const uint8_t> bytes) {
  const auto function = functions_.find(address);
  if (function != functions_.end()) putBytes(function->second, offset, bytes);
}

}  // namespace sim
