#pragma once

#include <memory>

#include "comprobe/uart.h"
#include "framework/test.h"

namespace comprobe {

/// Checks that the modem-control and line-control registers hold what is written to them.
class RegisterTest final : public Test {
 public:
  static constexpr const char* kClassName = "RegisterTest";

  RegisterTest() = default;
  explicit RegisterTest(Device& device);

  bool RunStep(XmlObject& command) override;

  /// Writes and reads back every value of the lower four bits, and then puts the register's content
  /// back. A difference raises a `KorError` with the message `name`.
  void TestRegister(UartRegister offset, const char* name);

  Persistent* Assign(const Persistent& other) override { return assignFrom(*this, other); }
  const char* GetClassName() const override { return kClassName; }
  std::unique_ptr<Persistent> Clone() const override;
};

}  // namespace comprobe
