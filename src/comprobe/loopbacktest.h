#pragma once

#include <cstdint>
#include <string>

#include "comprobe/baudtable.h"
#include "framework/numericparameter.h"
#include "framework/test.h"

namespace comprobe {

/// Sends bytes out of a serial port at each selected rate, and checks that they come back. They go
/// through the operating system unless a subclass replaces the byte path.
///
/// A run command may carry "numberofpackets", "quick" (115200 baud only), and the switches of
/// `BaudTable`, which are on when left out.
class LoopBackTest : public Test {
 public:
  /// Adds the switches to the description.
  XmlObject Describe() const override;
  void CreateParameters() override;

  /// The sweep over the rates. Answers true or raises.
  virtual bool RunTest(const XmlObject& command);
  virtual bool PinTest();

  /// Echoes the bytes 00h, 01h, ...: one more than the number of packets.
  virtual void TestAtBaud(int32_t rate);
  virtual void AddBoolParameter(XmlObject& element, const char* name, const char* caption) const;
  virtual bool IsBaudEnabled(const XmlObject& command, const BaudRow& row) const;

  // The byte path.

  virtual void WriteByte(uint8_t byte);
  virtual uint8_t ReadByte();
  virtual void SetBaud(int32_t rate);

 protected:
  LoopBackTest() = default;
  LoopBackTest(const char* name, Device& device) : Test(name, &device) {}

  /// A copy starts with a fresh parameter, which `CreateParameters` sets up.
  LoopBackTest(const LoopBackTest& other) : Test(other) {}
  LoopBackTest& operator=(const LoopBackTest& other);

 private:
  void Drain();
  uint8_t Echo(uint8_t byte);

  NumericParameter<int> packetCount_;
};

}  // namespace comprobe
