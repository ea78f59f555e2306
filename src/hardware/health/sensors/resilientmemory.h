#pragma once

#include "hardware/health/sensors/sensor.h"

namespace comprobe {

/// What protection the memory supports and is configured for, as of its last update: two counts,
/// and flags such as "Supports raid".
class ResilientMemory : public virtual StructData {
 public:
  static constexpr const char* kModuleCount = "Number of modules";
  static constexpr const char* kCartridgeCount = "Number of cartridges";
};

class ResilientMemoryImpl final : public OwnTypeStructData, public virtual ResilientMemory {
 public:
  explicit ResilientMemoryImpl(const QuillTypeLibrary& types);

  /// The values stay when the device does not open or the command is refused.
  virtual void Update();
};

}  // namespace comprobe
