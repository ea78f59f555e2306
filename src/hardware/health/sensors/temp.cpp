#include "hardware/health/sensors/temp.h"

#include "common/debug/debuglog.h"
#include "hardware/health/connection.h"
#include "hardware/health/model/mapper.h"

namespace comprobe {
namespace {

constexpr const char* kPresent = "Present";
constexpr const char* kTemperatureValid = "Temperature Valid";
constexpr const char* kTemperature = "Temperature";
constexpr const char* kThresholdValid = "Threshold Valid";
constexpr const char* kThreshold = "Threshold";

// clang-format off
constexpr StructLayout kTemp = {"Temp", {
    {kPresent, &Types::yesNoType, 0},
    {kTemperatureValid, &Types::yesNoType, 1},
    {kTemperature, &Types::byteType, 2},
    {kThresholdValid, &Types::yesNoType, 3},
    {kThreshold, &Types::byteType, 4},
}};
// clang-format on

constexpr int32_t kNoReading = 255;
constexpr int32_t kLowestNormal = 10;

}  // namespace

TempImpl::TempImpl(const QuillTypeLibrary& types)
    : OwnTypeStructData(kTemp, types), common_(types) {}

bool TempImpl::IsPresent() const { return numberOf(*this, kPresent) != 0; }

bool TempImpl::IsTemperatureValid() const {
  return numberOf(*this, kTemperatureValid) != 0 && numberOf(*this, kTemperature) != kNoReading;
}

bool TempImpl::IsThresholdValid() const { return (numberOf(*this, kThresholdValid) & 1) != 0; }

bool TempImpl::IsOverThreshold() const {
  int32_t temperature = 0;
  int32_t threshold = 0;
  return GetTemperatureStatus(0, temperature, threshold) == TemperatureStatus::High;
}

TemperatureStatus TempImpl::GetTemperatureStatus(int32_t margin, int32_t& temperature,
                                                 int32_t& threshold) const {
  using enum TemperatureStatus;
  if (numberOf(*this, kThresholdValid) == 0 || numberOf(*this, kTemperatureValid) == 0) {
    return NormalOrUnknown;
  }
  temperature = numberOf(*this, kTemperature);
  if (temperature == kNoReading || temperature == 0) return NormalOrUnknown;
  threshold = numberOf(*this, kThreshold);

  // The margin stands alone, so that none can overflow.
  if (margin > threshold - temperature) return High;
  return temperature < kLowestNormal ? Low : NormalOrUnknown;
}

bool TempImpl::ReadTemperature(uint32_t number, uint8_t& temperature, uint8_t& threshold) {
  const HealthConnection connection(DeviceHint::Command);
  if (!connection.IsOpenElseTrace()) return false;
  const auto reply = connection.Ask(command::kTemp, number);
  if (!reply) return false;
  decodeStruct(*reply, *this);
  if (!IsPresent()) {
    TraceReading("getemps  failed ", number, 0);
    return false;
  }
  temperature = static_cast<uint8_t>(numberOf(*this, kTemperature));
  threshold = static_cast<uint8_t>(numberOf(*this, kThreshold));
  TraceReading("getemps ", number, 1);
  return true;
}

bool TempImpl::SetThreshold(uint32_t number, int32_t threshold) {
  const HealthConnection connection(DeviceHint::Command);
  if (!connection.IsOpenElseTrace()) return false;
  debugPrintf("threshold to set sensor %d = %d\n", number, threshold);

  TempLimitRecord limit{.head = {1, 1},
                        .sensor = static_cast<uint8_t>(number - 1),
                        .threshold = static_cast<uint8_t>(threshold),
                        .valid = 1};
  TempLimitRequest request{.record = writableBytesOf(limit)};
  debugPrintf("high limit for sensor %d+1 before call = %d\n", limit.sensor, limit.threshold);
  if (!connection.device().submit(request)) {
    debugPrintf("new threshold for sensor %d failed\n", number);
    return false;
  }
  debugPrintf("new high limit for sensor %d = %x valid = %x\n", number, limit.threshold,
              limit.valid);
  return true;
}

uint32_t TempImpl::GetLocationDesignator() const {
  const uint32_t designator = common_.locationDesignator();
  debugPrintf("LOCATIONDESIGNATOR Temp=%x\n", designator);
  return designator;
}

void TempImpl::Update(uint32_t number) {
  const HealthConnection connection(DeviceHint::Command);
  if (!connection.IsOpenElseTrace()) return;
  if (const auto reply = connection.Ask(command::kTemp, number)) {
    decodeStruct(*reply, *this);
    TraceReading("", number, numberOf(*this, kPresent));
    debugPrintf("debug1\n");
  }
  if (const auto reply = connection.Ask(command::kTempCommon, number)) {
    decodeStruct(*reply, common_.data());
  }
}

void TempImpl::TraceReading(const char* prefix, uint32_t number, int32_t available) const {
  debugPrintf("%stemp %d- ucDataAvailable=%d -Temperature=%d -Threshold=%d\n", prefix, number,
              available, numberOf(*this, kTemperature), numberOf(*this, kThreshold));
}

}  // namespace comprobe
