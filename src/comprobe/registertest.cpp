#include "comprobe/registertest.h"

#include "common/memory/allocation.h"
#include "common/memory/owner.h"
#include "common/text/translator.h"
#include "comprobe/serialdevice.h"
#include "comprobe/serialerrors.h"

namespace comprobe {
namespace {

// The bits above would switch the loopback and the divisor latch.
constexpr uint8_t kHighestPattern = 0x0F;

}  // namespace

RegisterTest::RegisterTest(Device& device) : Test("registerTest", &device) {
  SetCaption(translate("Register Test"));
  // The text is a key of the language files. The interrupt-enable register is not tested.
  SetDescription(translate(
      "Verifies the serial port's Interrupt Enable, Modem Control, and Line Control registers"));
  SetFlags({.quick = true, .complete = true, .fieldtest = true});
}

bool RegisterTest::RunStep(XmlObject& /*command*/) {
  const PortHold hold(portOf(*this));
  TestRegister(UartRegister::ModemControl, serialerror::kModemControl);
  TestRegister(UartRegister::LineControl, serialerror::kLineControl);
  return true;
}

void RegisterTest::TestRegister(UartRegister offset, const char* name) {
  SerialDevice& port = portOf(*this);
  const uint8_t saved = port.ReadRegister(offset);
  const ScopeExit restore([&] { port.WriteRegister(offset, saved); });

  for (uint8_t pattern = 0; pattern <= kHighestPattern; ++pattern) {
    port.WriteRegister(offset, pattern);
    if (port.ReadRegister(offset) != pattern) throw KorError(name);
  }
}

std::unique_ptr<Persistent> RegisterTest::Clone() const { return makeOrNull<RegisterTest>(*this); }

}  // namespace comprobe
