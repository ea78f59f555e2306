// The facade's counts and lists of sensors.

#include <utility>

#include "common/memory/allocation.h"
#include "hardware/health/facadeimpl.h"

namespace comprobe {
namespace {

template <size_t ReplySize>
std::optional<CommandReply<ReplySize>> askOnce(HealthDriverFacadeImpl* facade,
                                               HealthCommand<ReplySize> command,
                                               uint32_t index = 0) {
  const HealthConnection connection(facade, DeviceHint::Command);
  if (!connection.IsOpenElseTrace()) return std::nullopt;
  return connection.Ask(command, index);
}

// A list never shrinks, so that a sensor that was handed out stays valid.
template <typename Sensor>
Sensor* refreshedSensor(std::vector<std::unique_ptr<Sensor>>& list, uint32_t count, uint32_t index,
                        const QuillTypeLibrary& types) {
  while (list.size() < count) {
    std::unique_ptr<Sensor> sensor = makeOrNull<Sensor>(types);
    if (sensor == nullptr) break;
    list.push_back(std::move(sensor));
  }
  if (index >= list.size()) return nullptr;
  list[index]->Update(index + 1);
  return list[index].get();
}

}  // namespace

uint32_t HealthDriverFacadeImpl::GetFanCount() {
  constexpr size_t kCountOfNewDriver = 3;
  const auto reply = askOnce(this, command::kFanCount);
  if (!reply) return 0;
  static const bool isNewDriver = IsNewDriver();
  return isNewDriver ? (*reply)[kCountOfNewDriver] : reply->front();
}

uint32_t HealthDriverFacadeImpl::GetTempCount() {
  const auto reply = askOnce(this, command::kTempCount);
  return reply ? reply->front() : 0;
}

uint32_t HealthDriverFacadeImpl::GetPowerSlotCount() {
  const auto reply = askOnce(this, command::kPowerSlotCount);
  return reply ? reply->front() : 0;
}

bool HealthDriverFacadeImpl::GetPowerSlotStatusBit(uint32_t slotNumber) {
  constexpr size_t kStatusLowByte = 1;
  const auto reply = askOnce(this, command::kPowerSlotStatus, slotNumber);
  return reply && ((*reply)[kStatusLowByte] & 1) != 0;
}

FanSlot* HealthDriverFacadeImpl::GetFanSlot(uint32_t index) {
  return refreshedSensor(fans_, GetFanCount(), index, types_);
}

Temp* HealthDriverFacadeImpl::GetTemp(uint32_t index) {
  return refreshedSensor(temperatures_, GetTempCount(), index, types_);
}

PowerSlot* HealthDriverFacadeImpl::GetPowerSlot(uint32_t index) {
  return refreshedSensor(powerSlots_, GetPowerSlotCount(), index, types_);
}

ResilientMemory* HealthDriverFacadeImpl::GetResilientMemory() {
  if (resilientMemory_ == nullptr) resilientMemory_ = makeOrNull<ResilientMemoryImpl>(types_);
  if (resilientMemory_ != nullptr) resilientMemory_->Update();
  return resilientMemory_.get();
}

}  // namespace comprobe
