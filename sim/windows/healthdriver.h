#pragma once

#include <cstdint>
#include <map>

#include "sim/pcispace.h"
#include "sim/physicalmemory.h"
#include "sim/portspace.h"
#include "sim/windows/driver.h"

namespace sim {

/// The system health driver. By itself it tells its version, reaches ports and physical memory, and
/// answers the PCI query; the models of what lies behind it `Answer` their own control codes.
class HealthDriver : public Driver {
 public:
  static constexpr const char* kName = "TrvHlth";

  struct Version {
    uint16_t major;
    uint16_t minor;
    uint16_t build;
  };

  HealthDriver(Devices& devices, PortSpace& ports, PhysicalMemory& memory);

  Version version{4, 2, 100};

  /// What the PCI query answers; FFh for any other function.
  std::map<PciAddress, uint8_t> pciAnswers;

 private:
  IoResult TellVersion(Output output) const;
  IoResult AccessPort(bool write, Input input, Output output);
  IoResult ReadMemory(Input input, Output output) const;
  IoResult QueryPci(Input input, Output output) const;

  PortSpace& ports_;
  PhysicalMemory& memory_;
};

}  // namespace sim
