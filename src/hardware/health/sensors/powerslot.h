#pragma once

#include <cstdint>

#include "hardware/health/sensors/sensor.h"

namespace comprobe {

/// A power supply's slot as of its last update. Its members are "Present" and "Severity".
class PowerSlot : public virtual StructData {
 public:
  virtual bool IsPresent() const = 0;
  virtual bool IsDeviceStateBit1Clear() const = 0;
};

class PowerSlotImpl final : public OwnTypeStructData,
                            public virtual PowerSlot,
                            public virtual Updatable {
 public:
  explicit PowerSlotImpl(const QuillTypeLibrary& types);

  bool IsPresent() const override;
  bool IsDeviceStateBit1Clear() const override;

  /// The values whose command is refused stay.
  void Update(uint32_t number) override;

 private:
  SensorCommon common_;
};

}  // namespace comprobe
