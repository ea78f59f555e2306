#pragma once

#include <gmock/gmock.h>

#include "common/debug/debuglog.h"
#include "hardware/health/facade.h"
#include "tests/support/files.h"
#include "tests/support/platform.h"
#include "tests/support/windows/machine.h"

namespace comprobe::test {

/// The real facade over the simulated driver, which no test may leave open.
class HealthTest : public testing::Test {
 protected:
  ~HealthTest() override { EXPECT_EQ(machine().ledger.Count(sim::HealthDriver::kName), 0); }

  /// In the environment document, which is read once.
  static void SwitchDriverOff() {
    writeFile("diagconfig.xml", R"(<diagConfig><vm healthDriver="0"/></diagConfig>)");
  }

  /// What `action` writes to the debug log.
  static std::string TraceOf(auto action) {
    const size_t before = debuggerOutput().size();
    setDebugEnabled(true);
    action();
    setDebugEnabled(false);
    return debuggerOutput().substr(before);
  }

  sim::HealthDriver& driver = machine().healthDriver;
  sim::HealthCommands& commands = machine().healthCommands;
  HealthDriverFacade& facade = *getHealthDriverFacade();
};

using Commands = std::vector<sim::HealthCommands::Command>;

}  // namespace comprobe::test
