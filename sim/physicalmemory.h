#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>

#include "sim/bytes.h"

namespace sim {

/// The physical address space, as both drivers reach it. What was never written reads 0.
class PhysicalMemory {
 public:
  Bytes Read(uint64_t address, size_t count) const;
  void Write(uint64_t address, std::span<const uint8_t> bytes);

  /// Forgets everything that was written.
  void Clear() { pages_.clear(); }

 private:
  static constexpr size_t kPageSize = 4096;

  std::map<uint64_t, std::array<uint8_t, kPageSize>> pages_;
};

}  // namespace sim
