#include "vm/osi/resourceviewer.h"

#include <algorithm>
#include <utility>

#include "common/memory/allocation.h"

namespace comprobe {
namespace {

bool answersTo(const HardwareResourceDevice& device, std::string_view name) {
  return device.name == name || std::ranges::any_of(device.properties, [&](const auto& property) {
           return (property->name == "device" || property->name == "driver") &&
                  name.starts_with(property->value);
         });
}

bool hasNetworkClass(const HardwareResourceDevice& device) {
  return std::ranges::any_of(device.properties, [](const auto& property) {
    return property->name == "class" && property->value == "NETWORK";
  });
}

}  // namespace

HardwareResourceDevice& VHardwareResourceViewer::FindOrAddDevice(std::string_view name) {
  for (const auto& device : devices_) {
    if (answersTo(*device, name)) return *device;
  }
  auto device = std::make_unique<HardwareResourceDevice>();
  device->name = name.substr(0, HardwareResourceDevice::kMaxNameLength);
  return *devices_.Append(std::move(device));
}

const HardwareResourceDevice* VHardwareResourceViewer::FindDevice(std::string_view name) const {
  for (const auto& device : devices_) {
    if (device->name == name) return device.get();
  }
  return nullptr;
}

bool VHardwareResourceViewer::IsNetworkDevice(std::string_view name) const {
  return std::ranges::any_of(devices_, [&](const auto& device) {
    return device->name == name && hasNetworkClass(*device);
  });
}

std::unique_ptr<VHardwareResourceViewer> createHardwareResourceViewer() {
  if (auto viewer = createSystemResourceViewer()) return viewer;
  return makeOrNull<VHardwareResourceViewer>();
}

void replaceDoubleQuotes(std::string& text) { std::ranges::replace(text, '"', '\x94'); }

}  // namespace comprobe
