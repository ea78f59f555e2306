#pragma once

#include <memory>
#include <string>

#include "framework/testcomponent.h"

namespace comprobe {

/// This library's component: the machine's serial ports.
class SerialTestComponent final : public TestComponent {
 public:
  static constexpr const char* kClassName = "SerialTestComponent";

  SerialTestComponent() = default;
  SerialTestComponent(const SerialTestComponent&) = default;
  SerialTestComponent& operator=(const SerialTestComponent&) = default;
  ~SerialTestComponent() override;

  /// Loads the message and error catalogues.
  void Initialize() override;
  XmlObject Catalog() override;

  /// The devices are commPort0, commPort1, ... in the order found, whatever their COM numbers.
  XmlObject ID() override;

  Persistent* Assign(const Persistent& other) override { return assignFrom(*this, other); }
  const char* GetClassName() const override { return kClassName; }
  std::unique_ptr<Persistent> Clone() const override;
};

}  // namespace comprobe
