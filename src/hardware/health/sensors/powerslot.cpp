#include "hardware/health/sensors/powerslot.h"

#include "common/debug/debuglog.h"
#include "hardware/health/connection.h"
#include "hardware/health/model/mapper.h"

namespace comprobe {
namespace {

constexpr const char* kPresent = "Present";

// clang-format off
constexpr StructLayout kPower = {"Power", {
    {kPresent, &Types::yesNoType, 0},
    {"Severity", &Types::severityType, 17},
}};
// clang-format on

}  // namespace

PowerSlotImpl::PowerSlotImpl(const QuillTypeLibrary& types)
    : OwnTypeStructData(kPower, types), common_(types) {}

bool PowerSlotImpl::IsPresent() const { return numberOf(*this, kPresent) != 0; }

bool PowerSlotImpl::IsDeviceStateBit1Clear() const {
  debugPrintf("power slot device state %x\n", common_.deviceState());
  return !common_.IsDeviceStateBitSet(1);
}

void PowerSlotImpl::Update(uint32_t number) {
  const HealthConnection connection(DeviceHint::Command);
  if (!connection.IsOpenElseTrace()) return;
  if (const auto reply = connection.Ask(command::kPowerSlot, number)) decodeStruct(*reply, *this);
  if (const auto reply = connection.Ask(command::kPowerSlotCommon, number)) {
    decodeStruct(*reply, common_.data());
  }
}

}  // namespace comprobe
