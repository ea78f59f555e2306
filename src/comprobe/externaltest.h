#pragma once

#include <memory>

#include "comprobe/loopbacktest.h"

namespace comprobe {

/// The echo through the operating system and a loopback plug, then the plug's modem lines.
class ExternalTest final : public LoopBackTest {
 public:
  static constexpr const char* kClassName = "ExternalTest";

  ExternalTest() = default;
  explicit ExternalTest(Device& device);

  /// After any `KorError` it asks the user for the plug, and goes through it all once more.
  bool RunStep(XmlObject& command) override;

  Persistent* Assign(const Persistent& other) override { return assignFrom(*this, other); }
  const char* GetClassName() const override { return kClassName; }
  std::unique_ptr<Persistent> Clone() const override;
};

}  // namespace comprobe
