#pragma once

#include "common/windows/win32.h"

#include <cfgmgr32.h>
#include <setupapi.h>

#include <optional>
#include <string>

#include "vm/osi/windows/winresourceviewer.h"

namespace comprobe {

/// The present devices of all classes, as SetupAPI and the Configuration Manager list them. What
/// cannot be read is left out. It fills only names and resources.
class CM32HardwareResourceViewer final : public VWinHardwareResourceViewer {
 public:
  CM32HardwareResourceViewer();

 private:
  void AddDevice(HDEVINFO devices, SP_DEVINFO_DATA& device);

  /// Adds memory, ports, DMA channels and interrupts, in that order. False when the device's state
  /// cannot be read.
  static bool AddDeviceResources(HDEVINFO devices, const SP_DEVINFO_DATA& device,
                                 HardwareResourceDevice& record);
  static void AddResources(HMACHINE machine, LOG_CONF configuration, RESOURCEID type,
                           ResourceKind kind, HardwareResourceDevice& record);
};

/// The device's friendly name, else its description, in UTF-8.
std::optional<std::string> getDeviceName(HDEVINFO devices, SP_DEVINFO_DATA& device);
std::optional<std::string> getDeviceRegistryString(HDEVINFO devices, SP_DEVINFO_DATA& device,
                                                   DWORD property);

}  // namespace comprobe
