#pragma once

#include <cstdint>
#include <vector>

#include "sim/windows/healthcommands.h"
#include "sim/windows/healthdriver.h"

namespace sim {

/// The server's fans, temperature sensors and power slots, behind the health driver's commands.
/// There are two healthy ones of each at first; the driver numbers them from 1.
class Sensors {
 public:
  static constexpr DWORD kLimitCode = 0x7223C;

  struct Common {
    uint16_t deviceState = 1;
    uint8_t id = 0;
    uint16_t locationDesignator = 0;
  };

  struct Fan {
    Common common;
    uint8_t speed = 1;
    uint8_t rate = 30;
  };

  struct Thermometer {
    Common common;
    uint8_t present = 1;
    uint8_t temperatureValid = 1;
    uint8_t temperature = 25;
    uint8_t thresholdValid = 1;
    uint8_t threshold = 60;
  };

  struct PowerSlot {
    Common common;
    uint8_t present = 1;
    uint8_t severity = 0;
    uint16_t status = 1;
  };

  Sensors(HealthDriver& healthDriver, HealthCommands& commands);

  std::vector<Fan> fans{2};
  std::vector<Thermometer> thermometers{2};
  std::vector<PowerSlot> powerSlots{2};

 private:
  IoResult SetLimit(Driver::Input input, Driver::Output output);
};

}  // namespace sim
