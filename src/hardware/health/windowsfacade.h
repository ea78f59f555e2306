#pragma once

#include <cstdint>
#include <memory>

#include "hardware/health/facadeimpl.h"

namespace comprobe {

/// The facade over the Windows health driver.
class WindowsHealthDriverFacadeImpl final : public HealthDriverFacadeImpl {
 public:
  /// Version 3.4 or later. A driver that does not tell its version is old.
  bool IsNewDriver() override;
  std::unique_ptr<OsDevice> OpenDevice(DeviceHint hint) override;
  void CloseDevice(std::unique_ptr<OsDevice> device) override;

  /// Leaves the three numbers as they are when the driver does not tell.
  virtual void GetDriverVersion(uint16_t& major, uint16_t& minor, uint16_t& build);
};

}  // namespace comprobe
