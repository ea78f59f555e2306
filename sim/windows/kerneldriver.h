#pragma once

#include <cstdint>
#include <map>

#include "sim/bytes.h"
#include "sim/ledger.h"
#include "sim/pcispace.h"
#include "sim/physicalmemory.h"
#include "sim/portspace.h"
#include "sim/windows/driver.h"

namespace sim {

/// The suite's kernel driver: ports, physical memory and PCI configuration space. The ledger counts
/// its mappings as "mapping"; a mapping is a copy, so it serves reading only.
class KernelDriver : public Driver {
 public:
  static constexpr const char* kName = "dovaziz";

  KernelDriver(Devices& devices, Ledger& ledger, PortSpace& ports, PhysicalMemory& memory,
               PciSpace& pci);

 private:
  struct Mapping {
    void* handle;
    Bytes bytes;
  };

  void AnswerRecord(DWORD code, size_t size, bool (KernelDriver::*serve)(Bytes& record));
  bool ReadPort(Bytes& record);
  bool WritePort(Bytes& record);
  bool ReadMemory(Bytes& record);
  bool WriteMemory(Bytes& record);
  bool Map(Bytes& record);
  bool Unmap(Bytes& record);
  bool ReadPciDword(Bytes& record);
  bool ReadPciSpace(Bytes& record);
  bool WritePciSpace(Bytes& record);

  Ledger& ledger_;
  PortSpace& ports_;
  PhysicalMemory& memory_;
  PciSpace& pci_;
  std::map<uint64_t, Mapping> mappings_;
};

}  // namespace sim
