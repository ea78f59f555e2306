#pragma once

#include <windows.h>

#include <cstdint>
#include <map>

#include "sim/portspace.h"
#include "sim/windows/clock.h"
#include "sim/windows/devices.h"
#include "sim/windows/devicetree.h"
#include "sim/windows/imports.h"
#include "sim/windows/serialport.h"

namespace sim {

/// The machine's serial ports, at first none, and the Win32 communications calls.
class SerialPorts {
 public:
  /// The name by which a port opens.
  enum class Link { ComName, AcpiPath };

  SerialPorts(FunctionTable& imports, Clock& clock, Devices& devices, PortSpace& portSpace,
              DeviceTree& deviceTree);

  /// Installs "Communications Port (COM`number`)" at `base`: healthy, with a plug of type 1.
  SerialPort& Add(int number, uint16_t base, Link link = Link::ComName);

  /// The port that was added under that number.
  SerialPort& Com(int number) { return ports_.at(number); }

  /// The user is asked for the loopback plug, and puts the one at hand on the port that is open.
  void PlugIn();

 private:
  template <auto Operation, typename Argument>
  BOOL Call(HANDLE handle, Argument argument);

  Clock& clock_;
  Devices& devices_;
  PortSpace& portSpace_;
  DeviceTree& deviceTree_;
  std::map<int, SerialPort> ports_;
};

}  // namespace sim
