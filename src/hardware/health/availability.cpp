/*
 * Decides once whether the health driver can be used and answers later calls from two static
 * flags.
 */
#include "hardware/health/availability.h"

#include <utility>

#include "hardware/health/connection.h"
#include "hardware/sysid/machineid.h"
#include "vm/osi/environment.h"

namespace comprobe {

bool dvmIsHealthDriverAvailable() {
  static constinit bool decided = false;
  static constinit bool available = false;
  // Marked as decided before the checks run, so a call made from inside them gets false and does
  // not start them again.
  if (!std::exchange(decided, true)) {
    // The cheap conditions guard the last one: the device is opened only if both others hold, and
    // the temporary connection ends with this statement.
    available =
        dvmUseHealthDriver() && !IsMachineIdUnknown() && HealthConnection(DeviceHint::EventLog);
  }
  return available;
}

}  // namespace comprobe
