#pragma once

#include <span>
#include <string_view>

#include "sim/windows/machine.h"

namespace sim {

/// One way in which a serial port, or the way to it, can be broken.
struct SerialFault {
  std::string_view name;
  std::string_view description;
  void (*inject)(Machine& machine, SerialPort& port);
};

std::span<const SerialFault> serialFaults();

/// Null when there is none of that name.
const SerialFault* findSerialFault(std::string_view name);

}  // namespace sim
