#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/xml/xmlobject.h"

namespace comprobe {

/// How a bus behind the multiplexer is selected. Only the scan chain needs anything done.
enum class MuxMethod : uint8_t { Unconfigured = 0, ScanChain = 1, Gpio = 2, None = 3 };

/// The I2C buses behind the management processor, as the system configuration describes them.
struct I2CTopology {
  /// Reads the attributes of an I2C controller's element. Any of them may be absent.
  static I2CTopology FromConfiguration(const XmlObject& element);

  /// What the multiplexer's register has to hold to select `selected`, when it now holds `current`.
  /// Bits that no bus uses keep their value.
  uint8_t MuxValueFor(uint8_t selected, uint8_t current) const;

  MuxMethod muxMethod = MuxMethod::Unconfigured;
  uint8_t muxRegister = 0;  ///< From the management processor's I/O base.
  std::array<uint8_t, 8> busValues{};
  uint8_t muxClearMask = 0;

  // Kept and saved, but not used.
  std::string pciId;
  uint8_t bus = 0;
  bool slaveIsNo = false;
  bool isolateIsNo = false;
};

}  // namespace comprobe
