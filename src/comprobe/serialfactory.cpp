#include "comprobe/serialfactory.h"

#include <array>
#include <optional>
#include <utility>

#include "common/bytes/byteview.h"
#include "common/debug/debuglog.h"
#include "comprobe/listedports.h"
#include "hardware/health/availability.h"
#include "hardware/health/variables.h"
#include "vm/osi/private/hwresio.h"

namespace comprobe {
namespace {

// One byte of the firmware variable counts the virtual port from 1 in its lowest bits.
constexpr uint32_t kVariableSize = 64;
constexpr size_t kVirtualPortOffset = 10;
constexpr uint8_t kVirtualPortBits = 0x07;
constexpr uint8_t kVirtualPortDisabled = 7;

std::optional<SerialFactory>& instance() {
  static constinit std::optional<SerialFactory> factory;
  return factory;
}

}  // namespace

SerialFactory& SerialFactory::GetInstance() {
  std::optional<SerialFactory>& factory = instance();
  return factory ? *factory : factory.emplace();
}

void SerialFactory::DeleteInstance() { instance().reset(); }

std::string SerialFactory::CreateDevices(DeviceSet& devices) const {
  for (const auto [number, baseAddress] : listedPorts(HardwareResourceSummary())) {
    const std::string name = stringPrintf("%s%d", kCommPort, number);
    debugPrintf("Found serial port %s at address: %02x\n", name.c_str(), baseAddress);

    const int32_t virtualPort = GetVirtualPorts();
    for (int32_t index = 0; index < std::ssize(LegacyPorts); ++index) {
      if (LegacyPorts[index].base == baseAddress && index != virtualPort) {
        AddSerialPort(devices, number, name, baseAddress);
      }
    }
  }
  return {};
}

int32_t SerialFactory::GetVirtualPorts() const {
  debugPrintf("Hello from SerialFactory::GetVirtualPorts()-inline\n");
  debugPrintf("check if health driver is available\n");
  if (!dvmIsHealthDriverAvailable()) {
    debugPrintf("Health driver not available\n");
    return kNoVirtualPort;
  }

  std::array<uint8_t, kVariableSize> variable{};
  uint32_t size = kVariableSize;
  debugPrintf("Health driver available\n");
  debugPrintf("name=%s\n", kTrsbktVariable);
  debugPrintf("requested Byte = %d\n", size);
  const bool read = dvmReadEv(kTrsbktVariable, variable, &size);
  const uint8_t setting = variable[kVirtualPortOffset];
  debugPrintf("ret=%d, actual_bytes = %d \n", read, size);
  debugPrintf("buffer[10]=0x%02hhx, length=%d\n", setting,
              static_cast<int>(ByteView(variable).Text().size()));

  if (!read || size <= kVirtualPortOffset || setting == kVirtualPortDisabled) return kNoVirtualPort;
  return (setting & kVirtualPortBits) - 1;
}

void SerialFactory::AddSerialPort(DeviceSet& devices, int32_t portNumber, const std::string& name,
                                  int32_t baseAddress) const {
  debugPrintf("Hello from SerialFactory::AddSerialPort()-inline\n");
  std::unique_ptr<SerialDevice> device = CreateDevice(portNumber, name);
  debugPrintf("calling FillDeviceInfo\n");
  device->FillDeviceInfo(portNumber, baseAddress);
  debugPrintf("calling Devices.insert\n");
  devices.Insert(std::move(device));
}

}  // namespace comprobe
