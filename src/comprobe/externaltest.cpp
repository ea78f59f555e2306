/*
 * Runs the echo test and then the pin test on a serial port, with one more try after the user has
 * been asked for the plug.
 */
#include "comprobe/externaltest.h"

#include "common/memory/allocation.h"
#include "common/memory/owner.h"
#include "common/text/translator.h"
#include "comprobe/serialdevice.h"

namespace comprobe {

ExternalTest::ExternalTest(Device& device) : LoopBackTest("externalTest", device) {
  SetCaption(translate("External Loopback Test"));
  SetDescription(translate(
      "Verifies the serial port's transmit and receive buffers through an external loopback plug"));
  SetFlags({.interactive = true,
            .requiresEquipment = true,
            .singleThread = true,
            .fieldtest = true,
            .destructive = true});
}

bool ExternalTest::RunStep(XmlObject& command) {
  SerialDevice& port = portOf(*this);
  // Closes the port on every way out, also when the second attempt throws.
  const ScopeExit close([&] { port.Close(); });
  const auto attempt = [&] {
    port.Open();
    // The pins are tested only after the echo passed. A plain false is final; only a `KorError`
    // leads to the prompt.
    return RunTest(command) && PinTest();
  };

  try {
    return attempt();
  } catch (const KorError&) {
    AskButtons(translate("Plug an external serial loopback on the serial port"), translate("OK"));
  }
  // The failed attempt may have left the port open, and the next one opens it again.
  port.Close();
  // Outside the `try`, so a second error goes to the caller.
  return attempt();
}

std::unique_ptr<Persistent> ExternalTest::Clone() const { return makeOrNull<ExternalTest>(*this); }

}  // namespace comprobe
