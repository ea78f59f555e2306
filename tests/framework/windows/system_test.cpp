// Where the framework meets Windows.

#include <gmock/gmock.h>

#include <filesystem>

#include "framework/writedirectory.h"
#include "tests/framework/lampfixture.h"
#include "tests/support/platform.h"
#include "tests/support/windows/machine.h"
#include "vm/osi/affinity.h"

namespace comprobe::test {
namespace {

using testing::EndsWith;

using OnWindows = LampFixture;

constexpr const char* kWriteDirectory = "VEDARAVIDUDEDOZ";

TEST_F(OnWindows, EachTryNamesItsProcessorAndGetsAllOfThemBack) {
  script().step = [](LampTest& test) -> bool {
    EXPECT_EQ(machine().processors.processMask, 0xFU);
    dvmSetTaskAffinity(test.currentTry() == 1 ? 0x2 : 0xC);
    throw KorError("Dark");
  };
  // The message names the lowest processor of the mask: 0xC has bits 2 and 3 set, so the second
  // and last try gives CPU 2.
  EXPECT_THAT(RunBlink().GetValue("error"), EndsWith("Ran on CPU 2"));
  EXPECT_EQ(machine().processors.processMask, 0xFU);
  // The refused setting ends the run before any try, so neither of the step's masks applies.
  EXPECT_THAT(RunBlink("retries='6'").GetValue("error"), EndsWith("Ran on CPU 0"));

  // The assignment also yields true, so the step passes. From here on the query fails, and the run
  // has to leave the mask as it is.
  script().step = [](LampTest&) { return machine().processors.queryFails = true; };
  RunBlink();
  EXPECT_EQ(machine().processors.processMask, 0xFU) << "not pinned to the first";
}

TEST_F(OnWindows, APromptWithoutAThreadFailsTheRun) {
  // _beginthreadex returns 0 when it cannot start a thread.
  const auto noThreads = redirect(
      "_beginthreadex", +[]() -> uintptr_t { return 0; });
  script().step = [](LampTest& test) { return test.StartLedPrompt(), true; };
  EXPECT_EQ(RunBlink().GetAttribute("currentState"), "failed");
}

TEST_F(OnWindows, AComponentLeavesNoHandleBehind) {
  Uninitialize(nullptr);
  // Counted with no component started, so that both counts are taken in the same state.
  const auto before = machine().ledger.Counts();
  Start();
  Send("<id/>");
  blink().StartLedPrompt();
  Uninitialize(nullptr);
  EXPECT_EQ(machine().ledger.Counts(), before);
}

TEST(WriteDirectory, IsWhatTheVariableNamedAtTheFirstCall) {
  std::filesystem::create_directory("logs");
  setEnvironmentVariable(kWriteDirectory, "logs\\");
  EXPECT_EQ(GetWriteDirectory(), "logs");
  // The answer outlives the variable, so the test holds only where no earlier call has settled on
  // another.
  setEnvironmentVariable(kWriteDirectory, nullptr);
  EXPECT_EQ(GetWriteDirectory(), "logs");
}

TEST(WriteDirectory, IsTheCurrentOneWhenThatDoesNotExist) {
  setEnvironmentVariable(kWriteDirectory, "missing");
  EXPECT_EQ(GetWriteDirectory(), ".");
}

}  // namespace
}  // namespace comprobe::test
