#include "sim/windows/firmware.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace sim {
namespace {

constexpr uint8_t kEntryPointSize = 0x1F;

// What makes the bytes from `offset` on add up to 0.
uint8_t checksumFrom(const Bytes& bytes, ptrdiff_t offset) {
  return static_cast<uint8_t>(-std::accumulate(bytes.begin() + offset, bytes.end(), 0));
}

Bytes entryPointOf(const SmbiosTable& table, uint32_t address) {
  size_t largest = 0;
  for (const SmbiosRecord& record : table.records) {
    largest = std::max(largest, record.bytes().size());
  }

  Bytes entry(kEntryPointSize);
  putBytes(entry, 0x00, std::string_view("_SM_"));
  put(entry, 0x05, kEntryPointSize);
  put(entry, 0x06, table.major);
  put(entry, 0x07, table.minor);
  put(entry, 0x08, static_cast<uint16_t>(largest));
  putBytes(entry, 0x10, std::string_view("_DMI_"));
  put(entry, 0x16, static_cast<uint16_t>(table.bytes().size()));
  put(entry, 0x18, address);
  put(entry, 0x1C, static_cast<uint16_t>(table.records.size()));
  put(entry, 0x15, checksumFrom(entry, 0x10));
  put(entry, 0x04, checksumFrom(entry, 0x00));
  return entry;
}

}  // namespace

Firmware::Firmware(PhysicalMemory& memory, Wmi& wmi) : memory_(memory), wmi_(wmi) {
  SetSmbiosTable(serverSmbiosTable());
}

void Firmware::SetSmbiosTable(const SmbiosTable& table, uint32_t address) {
  const Bytes bytes = table.bytes();
  memory_.Write(kEntryPointAddress, entryPointOf(table, address));
  memory_.Write(address, bytes);
  wmi_.SetSmbiosTable(bytes, table.major, table.minor);
}

void Firmware::RemoveSmbiosTable() {
  memory_.Write(kEntryPointAddress, Bytes(kEntryPointSize));
  wmi_.classes[Wmi::kRawSmbiosClass].clear();
}

}  // namespace sim
