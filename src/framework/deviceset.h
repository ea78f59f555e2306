#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <utility>

#include "framework/device.h"

namespace comprobe {

/// Owns devices of different names, in natural order: "port2" before "port10".
class DeviceSet {
  struct ByName {
    using is_transparent = void;

    template <typename Pointer, typename OtherPointer>
    bool operator()(const Pointer& a, const OtherPointer& b) const {
      return Less(*a, *b);
    }
    static bool Less(const Device& a, const Device& b);
  };
  using Devices = std::set<std::unique_ptr<Device>, ByName>;

 public:
  using Iterator = Devices::const_iterator;

  /// Answers where the device of that name is, and whether it is this one. A device that is not
  /// taken stays the caller's; null is never taken.
  std::pair<Iterator, bool> Insert(std::unique_ptr<Device>&& device);

  /// The device that is named like `probe`, or null.
  Device* Find(const Device& probe) const;

  /// Deletes the devices in order.
  void Clear();

  Iterator begin() const { return devices_.begin(); }
  Iterator end() const { return devices_.end(); }
  size_t size() const { return devices_.size(); }

 private:
  Devices devices_;
};

}  // namespace comprobe
