#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <tuple>

#include "sim/bytes.h"

namespace sim {

struct PciAddress {
  uint8_t bus = 0;
  uint8_t device = 0;
  uint8_t function = 0;

  bool operator<(const PciAddress& other) const {
    return std::tie(bus, device, function) < std::tie(other.bus, other.device, other.function);
  }
};

/// PCI configuration space. A function that is not there reads FFh and ignores what is written.
class PciSpace {
 public:
  /// Adds a function and answers its 256 bytes, which are zero but for the two ids.
  std::span<uint8_t> Add(PciAddress address, uint16_t vendorId, uint16_t deviceId);

  Bytes Read(PciAddress address, size_t offset, size_t count) const;
  void Write(PciAddress address, size_t offset, std::span<const uint8_t> bytes);

 private:
  std::map<PciAddress, Bytes> functions_;
};

}  // namespace sim
