#include "hardware/smbios/irqrouting.h"

#include <vector>

#include "common/debug/debuglog.h"
#include "common/errors/korerror.h"
#include "common/memory/owner.h"
#include "common/text/translator.h"
#include "hardware/smbios/rombuffer.h"
#include "vm/osi/pciconfig.h"

namespace comprobe {
namespace {

constexpr int kFunctionsPerDevice = 8;

// The table once found, together with the copies of memory that it views.
struct RoutingTable {
  ROMBuffer rom;
  std::array<uint8_t, 0x2004> fallback{};
  std::optional<PirTable> table;
};

RoutingTable& routingTable() {
  static RoutingTable routing;
  return routing;
}

std::vector<DeviceSlotRecord>& deviceSlots() {
  static std::vector<DeviceSlotRecord> records;
  return records;
}

std::optional<PirTable> findRoutingTable(RoutingTable& routing) {
  if (!routing.rom.CopyPhysicalMemory()) return std::nullopt;
  if (const auto bytes = routing.rom.SearchForSignature("$PIR")) return PirTable(*bytes);
  debugPrintf("ROMBuffer SearchForSignature ('$PIR') ... no signature found!\n");

  if (GetFirmwareIrqRoutingTable(routing.fallback) != 0) return std::nullopt;
  return PirTable(routing.fallback);
}

uint16_t lowWord(uint32_t dword) { return static_cast<uint16_t>(dword); }
uint16_t highWord(uint32_t dword) { return static_cast<uint16_t>(dword >> 16); }

void addFunctionsBehind(const PirSlotEntry& entry) {
  constexpr uint8_t kIdsIndex = 0;
  constexpr uint8_t kSubsystemIdsIndex = 11;
  const uint8_t device = entry.deviceAndFunction / kFunctionsPerDevice;

  for (uint8_t function = 0; function < kFunctionsPerDevice; ++function) {
    const uint32_t ids = dvmGetPciConfigDWORD(entry.bus, device, function, kIdsIndex);
    if (ids == 0 || ids == UINT32_MAX) continue;
    const uint32_t subsystem =
        dvmGetPciConfigDWORD(entry.bus, device, function, kSubsystemIdsIndex);
    AddDeviceSlot(highWord(ids), lowWord(ids), highWord(subsystem), lowWord(subsystem), entry.slot);
  }
}

}  // namespace

bool ReadPciIrqRoutingTable() {
  RoutingTable& routing = routingTable();
  if (!routing.table) routing.table = findRoutingTable(routing);
  return routing.table.has_value();
}

int GetPirSlotCount() { return ReadPciIrqRoutingTable() ? routingTable().table->SlotCount() : 0; }

std::optional<PirSlotEntry> GetPirSlotEntry(int index) {
  return ReadPciIrqRoutingTable() ? routingTable().table->SlotEntry(index) : std::nullopt;
}

std::optional<uint8_t> FindSlotByBusDevice(uint8_t bus, uint8_t device, uint8_t function) {
  const int deviceAndFunction = device * kFunctionsPerDevice + function;
  for (int i = 0; const auto entry = GetPirSlotEntry(i); ++i) {
    if (entry->bus == bus && entry->deviceAndFunction == deviceAndFunction) return entry->slot;
  }
  return std::nullopt;
}

int GetFirmwareIrqRoutingTable(std::span<uint8_t> /*buffer*/) { return 1; }

void CreateDeviceSlotList() {
  if (!ReadPciIrqRoutingTable()) {
    const KorWarning warning("IrtNotFound",
                             translate("IRT signature ($PIR) not found in ROM segment"));
    debugPrintf("WARNING: %s", warning.ToString().c_str());
  }

  // The list is built only while it is empty, so half of one would pass for the whole.
  ScopeExit discard([] { deviceSlots().clear(); });
  for (int i = 0; const auto entry = GetPirSlotEntry(i); ++i) addFunctionsBehind(*entry);
  discard.Dismiss();
}

void AddDeviceSlot(uint16_t deviceId, uint16_t vendorId, uint16_t subsystemId,
                   uint16_t subsystemVendorId, uint8_t slot) {
  constexpr size_t kMaxRecords = 256;
  if (deviceSlots().size() < kMaxRecords) {
    deviceSlots().push_back({vendorId, deviceId, subsystemVendorId, subsystemId, slot});
  }
}

int GetDeviceSlotCount() {
  if (deviceSlots().empty()) CreateDeviceSlotList();
  return GetPirSlotCount();
}

std::optional<DeviceSlotRecord> GetDeviceSlotEntry(int index) {
  if (index < 0 || index >= std::ssize(deviceSlots())) return std::nullopt;
  return deviceSlots()[index];
}

std::optional<uint8_t> FindDeviceSlot(uint16_t deviceId, uint16_t vendorId, uint16_t subsystemId,
                                      uint16_t subsystemVendorId) {
  const auto matches = [](uint16_t key, uint16_t id) { return key == 0 || key == id; };
  for (const DeviceSlotRecord& record : deviceSlots()) {
    if (matches(deviceId, record.deviceId) && matches(vendorId, record.vendorId) &&
        matches(subsystemId, record.subsystemId) &&
        matches(subsystemVendorId, record.subsystemVendorId)) {
      return record.slot;
    }
  }
  return std::nullopt;
}

}  // namespace comprobe
