#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "hardware/health/sensors/sensor.h"

namespace comprobe {

/// A fan as of its last update. Its members are those of "Common", then "Speed" and "Fan Speed".
class FanSlot : public virtual StructData {
 public:
  virtual bool IsDeviceStateBit2Set() const = 0;
  virtual bool IsDeviceStateBit1Set() const = 0;
  virtual bool IsDeviceStateBit0Set() const = 0;

  /// Always 0: the driver tells only the designator.
  virtual uint32_t GetLocation() const = 0;

  /// The low five bits of "Location Designator".
  virtual uint32_t GetLocationDesignator() const = 0;

  /// 0 unknown, 1 normal, 2 high, 3 off.
  virtual uint32_t GetSpeed() const = 0;
};

class FanSlotImpl final : public virtual FanSlot, public virtual Updatable {
 public:
  explicit FanSlotImpl(const QuillTypeLibrary& types);

  /// Null: the members are of two structure types.
  const MetaData* GetType() const override { return nullptr; }
  std::string ToString() const override { return {}; }
  Enumeration<PropertyData*> GetProperties() const override;
  PropertyData* GetProperty(std::string_view name) const override;

  bool IsDeviceStateBit2Set() const override { return common_.IsDeviceStateBitSet(2); }
  bool IsDeviceStateBit1Set() const override { return common_.IsDeviceStateBitSet(1); }
  bool IsDeviceStateBit0Set() const override { return common_.IsDeviceStateBitSet(0); }
  uint32_t GetLocation() const override { return 0; }
  uint32_t GetLocationDesignator() const override;
  uint32_t GetSpeed() const override;

  /// The members whose command is refused become 0.
  void Update(uint32_t number) override;

 private:
  SensorCommon common_;
  std::unique_ptr<StructData> basic_;
};

}  // namespace comprobe
