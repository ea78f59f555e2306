// What the process learns from Windows about itself.

#include <gmock/gmock.h>

#include "common/debug/debuglog.h"
#include "tests/support/platform.h"
#include "tests/support/windows/machine.h"
#include "vm/osi/affinity.h"
#include "vm/osi/environment.h"

namespace comprobe::test {
namespace {

using Key = sim::Registry::Key;

TEST(EnvironmentVariable, ComesBackWhole) {
  const std::string longValue(5000, 'x');
  for (const std::string& value : {std::string(), std::string("1"), longValue}) {
    setEnvironmentVariable("COMPROBE_TEST", value.c_str());
    EXPECT_EQ(environmentVariable("COMPROBE_TEST"), value);
  }
}

TEST(WinPe, IsDecidedOnceAndLeavesNoKeyOpen) {
  machine().registry.winPe = Key::Writable;
  EXPECT_EQ(dvmIsWinPE(), 1);
  EXPECT_EQ(machine().ledger.Count("key"), 0);
  machine().registry.winPe = Key::Missing;
  EXPECT_EQ(dvmIsWinPE(), 1);
}

TEST(WinPe, IsDeniedWithoutFullAccess) {
  machine().registry.winPe = Key::ReadOnly;
  EXPECT_EQ(dvmIsWinPE(), 0);
}

TEST(Affinity, IsReadAndSetInAll64Bits) {
  constexpr uint64_t kFortieth = uint64_t{1} << 40;
  sim::Processors& processors = machine().processors;
  processors.systemMask = UINT64_MAX;

  dvmSetTaskAffinity(kFortieth);
  EXPECT_EQ(dvmGetTaskAffinity(), kFortieth);
  EXPECT_EQ(dvmGetCurrentCPU(), 40);
  EXPECT_EQ(dvmGetCpuAvailMask(), UINT64_MAX);

  restoreTaskAffinity();
  dvmSetThreadAffinity(0x30);
  EXPECT_EQ(processors.processMask, UINT64_MAX);
  EXPECT_EQ(processors.threadMask, 0x30U);
}

TEST(Affinity, IsLeftAloneWhenItIsNotKnown) {
  setDebugEnabled(true);
  sim::Processors& processors = machine().processors;
  processors.processMask = 0xC;
  processors.queryFails = true;
  EXPECT_EQ(dvmGetTaskAffinity(), 1U);
  EXPECT_EQ(dvmGetCpuAvailMask(), 1U);
  EXPECT_EQ(dvmGetCurrentCPU(), 1);
  restoreTaskAffinity();
  EXPECT_EQ(processors.processMask, 0xCU);
  EXPECT_EQ(debuggerOutput(), "");

  // A process that spans processor groups.
  processors.queryFails = false;
  processors.processMask = processors.systemMask = 0;
  EXPECT_EQ(dvmGetCurrentCPU(), 0);
  restoreTaskAffinity();
  EXPECT_THAT(debuggerOutput(), testing::Not(testing::HasSubstr("dvmSetTaskAffinity")));
}

}  // namespace
}  // namespace comprobe::test
