#include "comprobe/serialfactory.h"

#include <optional>
#include <utility>

#include "common/debug/debuglog.h"
#include "comprobe/listedports.h"
#include "vm/osi/private/hwresio.h"

namespace comprobe {
namespace {

constinit std::optional<SerialFactory> instance;

}  // namespace

SerialFactory& SerialFactory::GetInstance() { return instance ? *instance : instance.emplace(); }

void SerialFactory::DeleteInstance() { instance.reset(); }

std::string SerialFactory::CreateDevices(DeviceSet& devices) const {
  for (const auto [number, baseAddress] : listedPorts(XmlObject(GetHardwareResourceSummary()))) {
    const std::string name = stringPrintf("%s%d", kCommPort, number);
    debugPrintf("Found serial port %s at address: %02x\n", name.c_str(), baseAddress);

    const int32_t virtualPort = GetVirtualPorts();
    for (int32_t index = 0; index < std::ssize(LegacyPortBases); ++index) {
      if (LegacyPortBases[index] == baseAddress && index != virtualPort) {
        AddSerialPort(devices, number, name, baseAddress);
      }
    }
  }
  return {};
}

int32_t SerialFactory::GetVirtualPorts() const {
  debugPrintf("Hello from SerialFactory::GetVirtualPorts()-inline\n");
  debugPrintf("check if health driver is available\n");
  debugPrintf("Health driver not available\n");
  return kNoVirtualPort;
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
