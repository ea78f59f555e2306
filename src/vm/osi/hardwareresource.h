#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "common/bytes/byteview.h"
#include "vm/osi/checkedarray.h"

namespace comprobe {

enum class ResourceKind : uint32_t { Irq = 1, Dma = 2, Io = 3, Memory = 4 };

/// One thing that the operating system has assigned to a device.
struct HardwareResource {
  ResourceKind kind{};
  uint32_t number = 0;  ///< The interrupt line or DMA channel.
  uint64_t start = 0;   ///< An I/O or memory range, with both its ends.
  uint64_t end = 0;
};

struct HardwareResourceDriver {
  std::string name;
  std::string description;
};

struct HardwareResourceProperty {
  std::string name;
  std::string value;
};

/// A device apart from its lists.
struct HardwareDeviceIdentity {
  static constexpr size_t kMaxNameLength = 255;

  std::string name;
  bool systemDevice = false;
  bool phantomDevice = false;
};

struct HardwareResourceDevice : HardwareDeviceIdentity {
  CheckedPtrArray<HardwareResource> resources;
  CheckedPtrArray<HardwareResourceDriver> drivers;
  CheckedPtrArray<HardwareResourceProperty> properties;
};

/// Reads one of the Configuration Manager's resource descriptors (IRQ_DES, DMA_DES, IO_DES,
/// MEM_DES). Nothing when it is too short or its range is empty.
std::optional<HardwareResource> decodeResourceDescriptor(ResourceKind kind, ByteView descriptor);

/// Builds an empty array of resources and one of devices. Two rows of the load-time list.
void createHardwareResourceArrays();

}  // namespace comprobe
