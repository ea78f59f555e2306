#pragma once

#include <cstdint>

#include "sim/physicalmemory.h"
#include "sim/servertable.h"
#include "sim/smbiostable.h"
#include "sim/windows/wmi.h"

namespace sim {

/// The firmware's SMBIOS table, in physical memory and in the copy that WMI serves. It starts as
/// `serverSmbiosTable`.
class Firmware {
 public:
  static constexpr uint32_t kEntryPointAddress = 0xFA5C0;
  static constexpr uint32_t kTableAddress = 0x7FF00000;

  Firmware(PhysicalMemory& memory, Wmi& wmi);

  void SetSmbiosTable(const SmbiosTable& table, uint32_t address = kTableAddress);
  void RemoveSmbiosTable();

 private:
  PhysicalMemory& memory_;
  Wmi& wmi_;
};

}  // namespace sim
