#pragma once

#include <cstdint>

#include "hardware/health/sensors/sensor.h"

namespace comprobe {

enum class TemperatureStatus : int32_t { NormalOrUnknown = 0, High = 2, Low = 3 };

/// A temperature sensor as of its last update. Its members are "Present", "Temperature Valid",
/// "Temperature", "Threshold Valid" and "Threshold". A temperature of 255 is no reading; nor, when
/// it is compared with the threshold, is 0.
class Temp : public virtual StructData {
 public:
  virtual bool IsPresent() const = 0;
  virtual bool IsTemperatureValid() const = 0;
  virtual bool IsThresholdValid() const = 0;
  virtual bool IsOverThreshold() const = 0;
  virtual bool IsDeviceStateBit0Set() const = 0;

  /// High above the threshold less `margin`, else low below 10. `temperature` is set when both
  /// numbers are marked valid, and `threshold` when there also is a reading.
  virtual TemperatureStatus GetTemperatureStatus(int32_t margin, int32_t& temperature,
                                                 int32_t& threshold) const = 0;

  /// Refreshes the members from sensor `number`. False, with the outputs as they were, when the
  /// driver has no data.
  virtual bool ReadTemperature(uint32_t number, uint8_t& temperature, uint8_t& threshold) = 0;

  /// Sends the low byte of `threshold`. The members show it after the next refresh.
  virtual bool SetThreshold(uint32_t number, int32_t threshold) = 0;
  virtual uint32_t GetLocationDesignator() const = 0;
};

class TempImpl final : public OwnTypeStructData, public virtual Temp, public virtual Updatable {
 public:
  explicit TempImpl(const QuillTypeLibrary& types);

  bool IsPresent() const override;
  bool IsTemperatureValid() const override;
  bool IsThresholdValid() const override;
  bool IsOverThreshold() const override;
  bool IsDeviceStateBit0Set() const override { return common_.IsDeviceStateBitSet(0); }
  TemperatureStatus GetTemperatureStatus(int32_t margin, int32_t& temperature,
                                         int32_t& threshold) const override;
  bool ReadTemperature(uint32_t number, uint8_t& temperature, uint8_t& threshold) override;
  bool SetThreshold(uint32_t number, int32_t threshold) override;
  uint32_t GetLocationDesignator() const override;

  /// The values whose command is refused stay.
  void Update(uint32_t number) override;

 private:
  void TraceReading(const char* prefix, uint32_t number, int32_t available) const;

  SensorCommon common_;
};

}  // namespace comprobe
