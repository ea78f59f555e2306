#include "hardware/health/connection.h"

#include <utility>

#include "common/debug/debuglog.h"
#include "hardware/health/facadeimpl.h"

namespace comprobe {

HealthConnection::HealthConnection(DeviceHint hint)
    : HealthConnection(dynamic_cast<HealthDriverFacadeImpl*>(getHealthDriverFacade()), hint) {}

HealthConnection::HealthConnection(HealthDriverFacadeImpl* facade, DeviceHint hint)
    : facade_(facade), device_(facade != nullptr ? facade->OpenDevice(hint) : nullptr) {}

HealthConnection::~HealthConnection() {
  if (device_ != nullptr) facade_->CloseDevice(std::move(device_));
}

bool HealthConnection::IsOpenElseTrace(const char* operation) const {
  if (device_ != nullptr) return true;
  if (operation != nullptr) {
    debugPrintf("unable to open driver...HealthDriverFacade::%s\n", operation);
  } else {
    debugPrintf("unable to open driver\n");
  }
  return false;
}

bool HealthConnection::Send(uint32_t command, std::span<uint8_t> reply, uint32_t index,
                            uint32_t selector) const {
  CommandRequest request{.command = command, .index = index, .selector = selector, .reply = reply};
  return device_->submit(request);
}

std::optional<uint8_t> HealthConnection::Access(uint32_t address, uint32_t selector,
                                                uint8_t value) const {
  CommandRequest request{.command = CommandRequest::kAccess,
                         .index = address,
                         .selector = selector,
                         .accessValue = value};
  if (!device_->submit(request)) return std::nullopt;
  return static_cast<uint8_t>(request.index);
}

}  // namespace comprobe
