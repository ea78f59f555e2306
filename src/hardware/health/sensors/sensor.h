#pragma once

#include <cstdint>
#include <memory>

#include "hardware/health/eventlog/layout.h"
#include "hardware/health/model/dataimpl.h"

// What the sensors share. A sensor is a structure value that holds the driver's numbers unscaled,
// all 0 until its first update. It must not be used once its type library is gone.

namespace comprobe {

class Updatable {
 public:
  /// Refreshes the object from the driver's sensor `number`, counted from 1. Changes nothing when
  /// the device does not open.
  virtual void Update(uint32_t number) = 0;
  virtual ~Updatable() = default;
};

/// A structure value that builds and owns its type.
class OwnTypeStructData : public StructDataImpl {
 protected:
  OwnTypeStructData(const StructLayout& layout, const QuillTypeLibrary& types);

 private:
  std::unique_ptr<StructMetaData> ownType_;
};

/// The block "Common", which every kind of sensor has.
class SensorCommon {
 public:
  explicit SensorCommon(const QuillTypeLibrary& types);

  StructData& data() const { return *data_; }
  uint32_t deviceState() const;
  bool IsDeviceStateBitSet(unsigned bit) const { return (deviceState() >> bit & 1) != 0; }
  uint32_t locationDesignator() const;

 private:
  std::unique_ptr<StructData> data_;
};

}  // namespace comprobe
