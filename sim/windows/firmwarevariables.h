#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "sim/bytes.h"
#include "sim/windows/driver.h"

namespace sim {

/// The firmware's variables, behind the health driver. At first there is only "TRSBKT", all zeros.
class FirmwareVariables {
 public:
  static constexpr DWORD kReadCode = 0x72210;
  static constexpr DWORD kWriteCode = 0x72214;

  explicit FirmwareVariables(Driver& healthDriver);

  /// Declares one of the four legacy ports, counted from 1, to be the management processor's
  /// virtual serial port; 0 for none.
  void SetVirtualSerialPort(uint8_t number);

  /// Reading a name that is not here fails.
  std::map<std::string, Bytes> values;

 private:
  IoResult Read(Driver::Input input, Driver::Output output) const;
  IoResult Write(Driver::Input input);
};

}  // namespace sim
