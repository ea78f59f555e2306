#pragma once

#include <windows.h>

#include <memory>

#include "sim/ledger.h"
#include "sim/managementprocessor.h"
#include "sim/pcispace.h"
#include "sim/physicalmemory.h"
#include "sim/portspace.h"
#include "sim/windows/channellibrary.h"
#include "sim/windows/clock.h"
#include "sim/windows/companionlibrary.h"
#include "sim/windows/debugger.h"
#include "sim/windows/devices.h"
#include "sim/windows/devicetree.h"
#include "sim/windows/eventlog.h"
#include "sim/windows/firmware.h"
#include "sim/windows/firmwarevariables.h"
#include "sim/windows/healthcommands.h"
#include "sim/windows/healthdriver.h"
#include "sim/windows/imports.h"
#include "sim/windows/ipmicontroller.h"
#include "sim/windows/kernel.h"
#include "sim/windows/kerneldriver.h"
#include "sim/windows/libraries.h"
#include "sim/windows/processors.h"
#include "sim/windows/registry.h"
#include "sim/windows/sensors.h"
#include "sim/windows/serialports.h"
#include "sim/windows/services.h"
#include "sim/windows/wmi.h"

namespace sim {

/// A server, played below the Windows API. It starts healthy; change its models to break it.
///
/// A process has one machine at a time. Devices are used by one thread at a time.
class Machine {
  // First, because each model enters the functions that it answers as it is made.
  FunctionTable imports_;

 public:
  Machine() = default;
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;
  ~Machine();

  /// Puts `module`, a loaded DLL or the program itself, on this machine until the result is
  /// destroyed. Unload a DLL before that, so that its last calls are answered too.
  [[nodiscard]] std::unique_ptr<ImportRedirection> Attach(HMODULE module) const;

  Ledger ledger;
  Clock clock{imports_};
  Debugger debugger{imports_};
  Processors processors{imports_};
  Registry registry{imports_, ledger};
  Kernel kernel{imports_, ledger, clock};
  Devices devices{imports_, ledger};
  Libraries libraries{imports_, ledger};
  CompanionLibrary companion{libraries};
  ManagementProcessor managementProcessor;
  ChannelLibrary channels{libraries, ledger, clock, companion, managementProcessor};

  PortSpace ports;
  PhysicalMemory memory;
  PciSpace pci;
  KernelDriver kernelDriver{devices, ledger, ports, memory, pci};
  HealthDriver healthDriver{devices, ports, memory};
  IpmiController ipmi{devices, libraries, healthDriver};
  FirmwareVariables variables{healthDriver};
  EventLog eventLog{healthDriver};
  HealthCommands healthCommands{healthDriver};
  Sensors sensors{healthDriver, healthCommands};
  DeviceTree deviceTree{imports_, ledger};
  SerialPorts serialPorts{imports_, clock, devices, ports, deviceTree};
  Services services{imports_, ledger};
  Wmi wmi{imports_, ledger};
  Firmware firmware{memory, wmi};
};

}  // namespace sim
