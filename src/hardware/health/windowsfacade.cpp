#include "hardware/health/windowsfacade.h"

#include <utility>

#include "common/debug/debuglog.h"
#include "vm/osi/windowsosdevice.h"

namespace comprobe {

bool WindowsHealthDriverFacadeImpl::IsNewDriver() {
  constexpr std::pair<uint16_t, uint16_t> kFirstNewVersion{3, 4};
  uint16_t major = 0;
  uint16_t minor = 0;
  uint16_t build = 0;
  GetDriverVersion(major, minor, build);
  return std::pair(major, minor) >= kFirstNewVersion;
}

std::unique_ptr<OsDevice> WindowsHealthDriverFacadeImpl::OpenDevice(DeviceHint /*hint*/) {
  return WindowsOsDevice::TryOpen();
}

void WindowsHealthDriverFacadeImpl::CloseDevice(std::unique_ptr<OsDevice> device) {
  device.reset();
}

void WindowsHealthDriverFacadeImpl::GetDriverVersion(uint16_t& major, uint16_t& minor,
                                                     uint16_t& build) {
  if (const auto device = WindowsOsDevice::TryOpen()) {
    device->getWindowsHealthDriverVersion(major, minor, build);
  }
  debugPrintf("Health driver version %d.%d.%d\n", major, minor, build);
}

}  // namespace comprobe
