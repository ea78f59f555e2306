// A front end may run for days. These tests ask the system itself what the process holds, so that
// they also see what the DLL takes while it loads, before the machine is attached.

#include <comprobe/comprobe.h>
#include <gmock/gmock.h>
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <thread>

#include "tests/support/files.h"
#include "tests/system/frontend.h"

namespace comprobe::test {
namespace {

struct Holdings {
  int64_t heapBytes = 0;
  int handles = 0;
  int threadSlots = 0;
};

// The DLL and this program share one C runtime, and so one heap.
int64_t heapBytesInUse() {
  int64_t bytes = 0;
  for (_HEAPINFO block{}; _heapwalk(&block) == _HEAPOK;) {
    if (block._useflag == _USEDENTRY) bytes += static_cast<int64_t>(block._size);
  }
  return bytes;
}

int handlesOpen() {
  constexpr uintptr_t kStep = 4, kHighestHandle = 2048;
  int count = 0;
  for (uintptr_t value = kStep; value <= kHighestHandle; value += kStep) {
    DWORD flags = 0;
    if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != FALSE) ++count;
  }
  return count;
}

// The system gives out the lowest free slot of each kind.
int threadSlotsInUse() {
  const DWORD threadSlot = TlsAlloc();
  const DWORD fiberSlot = FlsAlloc(nullptr);
  TlsFree(threadSlot);
  FlsFree(fiberSlot);
  return static_cast<int>(threadSlot + fiberSlot);
}

Holdings holdings() { return {heapBytesInUse(), handlesOpen(), threadSlotsInUse()}; }

// The simulated machine's own records would count as growth.
void forgetHistory(sim::SerialPort& port) {
  port.ForgetHistory();
  for (sim::Driver* driver :
       std::initializer_list<sim::Driver*>{&machine().kernelDriver, &machine().healthDriver}) {
    driver->opens.clear();
    driver->calls.clear();
  }
}

// What the process holds more after `rounds` of `work` than after the first two.
template <typename Work>
Holdings growthOver(int rounds, Work work) {
  work();
  work();
  const Holdings before = holdings();
  for (int i = 0; i < rounds; ++i) work();
  const Holdings after = holdings();
  return {after.heapBytes - before.heapBytes, after.handles - before.handles,
          after.threadSlots - before.threadSlots};
}

constexpr const char* kShortRun = "quick='1' numberofpackets='1'";

TEST(Endurance, AHundredLoadsLeaveNothingBehind) {
  goOffline();
  sim::SerialPort& port = machine().serialPorts.Add(1, 0x3F8);
  // The health-driver facade would be left behind on purpose: other components may share it.
  writeFile("diagconfig.xml", "<diagConfig><vm healthDriver='0'/></diagConfig>");

  const Holdings growth = growthOver(100, [&] {
    forgetHistory(port);
    FrontEnd frontEnd("persistentFilename='state.bin'");
    frontEnd.Discover();
    EXPECT_EQ(outcomeOf(frontEnd.RunTest("internalTest", kShortRun)), "passed");
    EXPECT_EQ(frontEnd.Execute("<malformed").name(), "error");
    frontEnd.library().Stop("<uninitialize persistentFilename='state.bin'/>");
  });
  EXPECT_EQ(growth.heapBytes, 0);
  EXPECT_EQ(growth.handles, 0);
  EXPECT_EQ(growth.threadSlots, 0);
  EXPECT_THAT(machine().ledger.Counts(), testing::IsEmpty());
}

TEST(Endurance, TenThousandCommandsLeaveNothingBehind) {
  goOffline();
  sim::SerialPort& port = machine().serialPorts.Add(1, 0x3F8);
  FrontEnd frontEnd;

  const Holdings growth = growthOver(1000, [&] {
    forgetHistory(port);
    frontEnd.Execute("<catalog/>");
    frontEnd.Discover();
    for (const char* test : {"registerTest", "internalTest", "externalTest"}) {
      EXPECT_EQ(outcomeOf(frontEnd.RunTest(test, kShortRun)), "passed");
    }
    frontEnd.RunTest("internalTest", "numberofpackets='1/0'");
    frontEnd.Execute("<cancelTest device='commPort0' test='internalTest'/>");
    frontEnd.Execute("<runDiagnosis device='commPort0'/>");
    frontEnd.Execute("<unknown/>");
    frontEnd.Execute("<malformed");
  });
  EXPECT_EQ(growth.heapBytes, 0);
  EXPECT_EQ(growth.handles, 0);
}

TEST(Endurance, ThreadsThatRaisedInsideTheDllMayOutliveIt) {
  machine().serialPorts.Add(1, 0x3F8);
  std::optional<FrontEnd> frontEnd(std::in_place);
  frontEnd->Discover();
  std::atomic<int> replies = 0;
  std::atomic<bool> unloaded = false;
  const auto cancel = [&] {
    for (int i = 0; i < 50; ++i) {
      // The library raises and catches "Test not found" on this thread.
      frontEnd->library().Execute("<cancelTest device='commPort0' test='none'/>");
    }
    ++replies;
    while (!unloaded) Sleep(1);
  };
  frontEnd->library().Export<ComprobeSetCallback>("SetCallback")(nullptr);
  {
    const std::jthread first(cancel);
    const std::jthread second(cancel);
    while (replies < 2) Sleep(1);
    frontEnd.reset();
    EXPECT_EQ(GetModuleHandleA("comprobe.dll"), nullptr);
    unloaded = true;
  }
}

// Makes the DLL's heap run dry after a number of blocks, until it is destroyed.
class MemoryShortage {
 public:
  MemoryShortage(FrontEnd& frontEnd, int blocks)
      : redirection_(static_cast<HMODULE>(frontEnd.library().module()), Heap()) {
    blocksLeft = blocks;
  }

  static bool struck() { return blocksLeft < 0; }

 private:
  static sim::FunctionTable Heap() {
    sim::FunctionTable heap;
    heap.Add(
        "malloc", +[](size_t size) { return --blocksLeft < 0 ? nullptr : std::malloc(size); });
    return heap;
  }

  static inline int blocksLeft;
  sim::ImportRedirection redirection_;
};

TEST(Endurance, RunningOutOfMemoryAnywhereNeitherPassesABadPortNorLeavesItOpen) {
  goOffline();
  sim::SerialPort& port = machine().serialPorts.Add(1, 0x3F8);
  port.uart.faults.data.low = 0x01;
  for (const std::string test : {"", "internalTest", "externalTest"}) {
    bool struck = true;
    for (int blocks = 0; struck; blocks += 1 + blocks / 8) {
      SCOPED_TRACE(test + " with " + std::to_string(blocks) + " blocks");
      FrontEnd frontEnd;
      if (!test.empty()) frontEnd.Discover();
      {
        const MemoryShortage shortage(frontEnd, blocks);
        EXPECT_NE(outcomeOf(test.empty() ? frontEnd.Discover() : frontEnd.RunTest(test)), "passed");
        struck = MemoryShortage::struck();
      }
      EXPECT_FALSE(port.isOpen());
      EXPECT_EQ(frontEnd.Discover().name(), "idResult");
    }
  }
}

}  // namespace
}  // namespace comprobe::test
