#pragma once

#include <memory>
#include <string>

#include "common/memory/allocation.h"
#include "framework/device.h"

namespace comprobe {

/// A bare name, to look a device up by.
class SearchDevice final : public Device {
 public:
  static constexpr const char* kClassName = "SearchDevice";

  SearchDevice() = default;
  explicit SearchDevice(const std::string& name) : Device(name, /*makeUnique=*/false) {}

  void Describe(XmlObject& /*element*/, bool /*catalog*/) override {}

  void Stream(ptstream& /*stream*/, bool /*out*/, int32_t /*version*/) override {}
  Persistent* Assign(const Persistent& other) override { return assignFrom(*this, other); }
  const char* GetClassName() const override { return kClassName; }
  std::unique_ptr<Persistent> Clone() const override { return makeOrNull<SearchDevice>(*this); }
};

}  // namespace comprobe
