#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "common/bytes/byteview.h"

// The firmware's PCI interrupt-routing table, "$PIR", which also tells the slot of each device.
// Once found, it is kept for the life of the process. Nothing here locks.

namespace comprobe {

struct PirSlotEntry {
  uint8_t bus;
  uint8_t deviceAndFunction;  ///< The device is in bits 3 to 7.
  std::array<uint8_t, 12> interruptLinks;
  uint8_t slot;
  uint8_t reserved;
};
static_assert(sizeof(PirSlotEntry) == 16);

/// A routing table in the memory that holds it, from its anchor on.
class PirTable {
 public:
  explicit constexpr PirTable(ByteView bytes) : bytes_(bytes) {}

  /// What the table's size field makes room for.
  int SlotCount() const {
    const int size = bytes_.U16(kSizeOffset).value_or(0);
    return size > kHeaderSize ? (size - kHeaderSize) / kEntrySize : 0;
  }

  /// Nothing beyond the count, and nothing beyond the memory.
  std::optional<PirSlotEntry> SlotEntry(int index) const {
    if (index < 0 || index >= SlotCount()) return std::nullopt;
    return bytes_.Read<PirSlotEntry>(kHeaderSize + index * kEntrySize);
  }

 private:
  static constexpr int kSizeOffset = 0x06;
  static constexpr int kHeaderSize = 0x20;
  static constexpr int kEntrySize = sizeof(PirSlotEntry);

  ByteView bytes_;
};

/// Whether a table is at hand. Looks for one as long as none has been found.
bool ReadPciIrqRoutingTable();

/// These look for the table first. Without one there are no entries.
int GetPirSlotCount();
std::optional<PirSlotEntry> GetPirSlotEntry(int index);

/// The slot of the first entry with this address. Entries usually name function 0, and no other
/// function matches them then.
std::optional<uint8_t> FindSlotByBusDevice(uint8_t bus, uint8_t device, uint8_t function);

/// Would ask the firmware itself for the table, and answer 0. A process of 64-bit Windows cannot
/// call the PCI BIOS, so this always fails.
int GetFirmwareIrqRoutingTable(std::span<uint8_t> buffer);

/// A PCI function that answers behind an entry of the table.
struct DeviceSlotRecord {
  uint16_t vendorId;
  uint16_t deviceId;
  uint16_t subsystemVendorId;
  uint16_t subsystemId;
  uint8_t slot;
};

/// Probes every function behind every entry, and adds those that answer to the process-wide list.
/// When configuration space cannot be read, the list is emptied and the error passes on.
void CreateDeviceSlotList();

/// Does nothing when the list is full, at 256 records.
void AddDeviceSlot(uint16_t deviceId, uint16_t vendorId, uint16_t subsystemId,
                   uint16_t subsystemVendorId, uint8_t slot);

/// Builds the list if it is empty, and answers the number of the table's entries. The list may hold
/// more records than that, or fewer.
int GetDeviceSlotCount();

/// These read the list as it is and do not build it. An id of 0 matches any.
std::optional<DeviceSlotRecord> GetDeviceSlotEntry(int index);
std::optional<uint8_t> FindDeviceSlot(uint16_t deviceId, uint16_t vendorId, uint16_t subsystemId,
                                      uint16_t subsystemVendorId);

}  // namespace comprobe
