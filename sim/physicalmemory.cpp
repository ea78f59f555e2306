/*
 * Stores physical memory sparsely, in 4096-byte pages that are created by the first write to them.
 */
#include "sim/physicalmemory.h"

namespace sim {

Bytes PhysicalMemory::Read(uint64_t address, size_t count) const {
  Bytes bytes(count);
  // Looking up the page for each byte lets a range cross pages.
  for (uint8_t& byte : bytes) {
    const auto page = pages_.find(address / kPageSize);
    if (page != pages_.end()) byte = page->second[address % kPageSize];
    ++address;
  }
  return bytes;
}

void PhysicalMemory::Write(uint64_t address, std::span<const uint8_t> bytes) {
  for (const uint8_t byte : bytes) {
    pages_[address / kPageSize][address % kPageSize] = byte;
    ++address;
  }
}

}  // namespace sim
