#include "sim/windows/firmware.h"

namespace sim {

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
  memory_.Write(kEntryPointAddress, Bytes(kSmbiosEntryPointSize));
  wmi_.classes[Wmi::kRawSmbiosClass].clear();
}

}  // namespace sim
