#include "hardware/health/modes.h"

#include "hardware/health/connection.h"

namespace comprobe {
namespace {

uint8_t& healthFlag() {
  static constinit uint8_t flag = 0;
  return flag;
}

template <typename Request>
bool submitOnce(DeviceHint hint, Request request) {
  const HealthConnection connection(hint);
  return connection.IsOpenElseTrace() && connection.device().submit(request);
}

}  // namespace

bool dvmSendModeRequest(bool flag) {
  return submitOnce(DeviceHint::Command, ModeRequest{.operation = flag ? 1U : 0U});
}

bool dvmSendReservedRequest0() {
  return submitOnce(DeviceHint::Reserved, ReservedRequest{.operation = 0});
}

bool dvmSendReservedRequest1(int32_t /*ignored*/) {
  return submitOnce(DeviceHint::Reserved, ReservedRequest{.operation = 1});
}

uint8_t dvmGetHealthFlag() { return healthFlag(); }

uint8_t dvmSetHealthFlag(int32_t value) { return healthFlag() = static_cast<uint8_t>(value); }

}  // namespace comprobe
