#include "vm/osi/hardwareresource.h"

namespace comprobe {
namespace {

// How MEM_DES and IO_DES start.
struct RangeDescriptor {
  uint32_t count;
  uint32_t type;
  uint64_t allocatedStart;
  uint64_t allocatedEnd;
};
static_assert(sizeof(RangeDescriptor) == 24);

// How DMA_DES and IRQ_DES start.
struct NumberDescriptor {
  uint32_t count;
  uint32_t type;
  uint32_t flags;
  uint32_t allocatedNumber;
};
static_assert(sizeof(NumberDescriptor) == 16);

}  // namespace

std::optional<HardwareResource> decodeResourceDescriptor(ResourceKind kind, ByteView descriptor) {
  if (kind == ResourceKind::Irq || kind == ResourceKind::Dma) {
    const auto assigned = descriptor.Read<NumberDescriptor>();
    if (!assigned) return std::nullopt;
    return HardwareResource{.kind = kind, .number = assigned->allocatedNumber};
  }
  const auto range = descriptor.Read<RangeDescriptor>();
  if (!range || range->allocatedEnd + 1 == range->allocatedStart) return std::nullopt;
  return HardwareResource{.kind = kind, .start = range->allocatedStart, .end = range->allocatedEnd};
}

void createHardwareResourceArrays() {
  static const CheckedArray<HardwareResource> resources;
  static const CheckedArray<HardwareResourceDevice> devices;
}

}  // namespace comprobe
