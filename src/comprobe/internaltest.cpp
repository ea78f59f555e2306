#include "comprobe/internaltest.h"

#include "common/memory/allocation.h"
#include "common/memory/owner.h"
#include "common/text/translator.h"
#include "comprobe/serialdevice.h"

namespace comprobe {

InternalTest::InternalTest(Device& device) : LoopBackTest("internalTest", device) {
  SetCaption(translate("Internal Loopback Test"));
  SetDescription(translate("This test verifies the serial port's transmit and receive buffers"));
  SetFlags({.quick = true, .complete = true, .singleThread = true, .fieldtest = true});
}

bool InternalTest::RunStep(XmlObject& command) {
  SerialDevice& port = portOf(*this);
  const PortHold hold(port);

  const uint8_t interrupts = port.ReadRegister(UartRegister::InterruptEnable);
  const uint8_t line = port.ReadRegister(UartRegister::LineControl);
  const uint8_t modem = port.ReadRegister(UartRegister::ModemControl);
  const ScopeExit restore([&] {
    port.WriteRegister(UartRegister::InterruptEnable, interrupts);
    port.WriteRegister(UartRegister::LineControl, line);
    port.WriteRegister(UartRegister::ModemControl, modem);
  });
  return RunTest(command);
}

void InternalTest::WriteByte(uint8_t byte) { portOf(*this).WriteByte(byte); }

uint8_t InternalTest::ReadByte() { return portOf(*this).ReadByte(); }

void InternalTest::SetBaud(int32_t rate) {
  SerialDevice& port = portOf(*this);
  port.SetBaud(rate);
  port.SetLoopback(true);
}

std::unique_ptr<Persistent> InternalTest::Clone() const { return makeOrNull<InternalTest>(*this); }

}  // namespace comprobe
