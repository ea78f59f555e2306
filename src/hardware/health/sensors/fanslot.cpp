#include "hardware/health/sensors/fanslot.h"

#include "common/debug/debuglog.h"
#include "hardware/health/connection.h"
#include "hardware/health/model/mapper.h"

namespace comprobe {
namespace {

constexpr const char* kSpeed = "Speed";

// clang-format off
constexpr StructLayout kFanBasic = {"FanBasic", {
    {kSpeed, &Types::fanSpeedType, 6},
    {"Fan Speed", &Types::byteType, 8},
}};
// clang-format on

template <size_t ReplySize>
void refreshOrZero(StructData& target, const HealthConnection& connection,
                   HealthCommand<ReplySize> command, uint32_t number) {
  decodeStruct(connection.Ask(command, number).value_or(CommandReply<ReplySize>{}), target);
}

}  // namespace

FanSlotImpl::FanSlotImpl(const QuillTypeLibrary& types)
    : common_(types), basic_(createStructData(types.SharedStruct(kFanBasic))) {}

Enumeration<PropertyData*> FanSlotImpl::GetProperties() const {
  return enumerateInTurn<PropertyData*>({common_.data().GetProperties(), basic_->GetProperties()});
}

PropertyData* FanSlotImpl::GetProperty(std::string_view name) const {
  PropertyData* property = common_.data().GetProperty(name);
  return property != nullptr ? property : basic_->GetProperty(name);
}

uint32_t FanSlotImpl::GetLocationDesignator() const {
  constexpr uint32_t kDesignatorMask = 0x1F;
  const uint32_t designator = common_.locationDesignator();
  debugPrintf("LOCATIONDESIGNATOR=%x\n", designator);
  return designator & kDesignatorMask;
}

uint32_t FanSlotImpl::GetSpeed() const { return numberOf(*basic_, kSpeed); }

void FanSlotImpl::Update(uint32_t number) {
  const HealthConnection connection(DeviceHint::Command);
  if (!connection.IsOpenElseTrace()) return;
  refreshOrZero(*basic_, connection, command::kFanBasic, number);
  refreshOrZero(common_.data(), connection, command::kFanCommon, number);
}

}  // namespace comprobe
