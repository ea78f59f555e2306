#pragma once

#include <cstdint>
#include <memory>

#include "comprobe/loopbacktest.h"

namespace comprobe {

/// The echo through the UART's registers, with the UART looped back in itself.
class InternalTest final : public LoopBackTest {
 public:
  static constexpr const char* kClassName = "InternalTest";

  InternalTest() = default;
  explicit InternalTest(Device& device);

  /// However it ends, the interrupt-enable, line-control and modem-control registers are as they
  /// were. The divisor and the FIFO control are not put back.
  bool RunStep(XmlObject& command) override;

  void WriteByte(uint8_t byte) override;
  uint8_t ReadByte() override;
  void SetBaud(int32_t rate) override;

  Persistent* Assign(const Persistent& other) override { return assignFrom(*this, other); }
  const char* GetClassName() const override { return kClassName; }
  std::unique_ptr<Persistent> Clone() const override;
};

}  // namespace comprobe
