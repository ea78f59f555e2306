/*
 * Checks the simulated machine itself: how it answers opens of device names, what its handle
 * ledger counts, and that its clock moves without waiting.
 */
#include "tests/support/windows/machine.h"

#include <gmock/gmock.h>

#include "common/windows/handle.h"

namespace comprobe::test {
namespace {

Handle open(const char* path, DWORD disposition = OPEN_EXISTING) {
  return adoptFileHandle(CreateFileA(path, GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr));
}

// OPEN_ALWAYS would create a file for any name that got through, so "not found" shows that the
// machine answered. The last open shows that ordinary names still pass.
TEST(Machine, NeverPassesADeviceNameOnToTheSystem) {
  for (const char* path : {"COM7", "com7:", R"(C:\dir\Com7.txt)", R"(\\.\COM7)", R"(\\?\Other)"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(open(path, OPEN_ALWAYS));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});
  }
  EXPECT_TRUE(open("comprobe.txt", CREATE_NEW));
}

TEST(Machine, CountsOpenHandlesAndBadCloses) {
  machine().devices.Add("Com12", [](auto&) { return std::make_unique<sim::OpenDevice>(); });
  EXPECT_FALSE(open("COM12")) << "from COM10 on, Windows wants the prefix";

  Handle port = open(R"(\\.\COM12)");
  // Kept because reset closes the handle; closing the same value again must fail and count as bad.
  HANDLE value = port.get();
  EXPECT_EQ(machine().ledger.Count("Com12"), 1);
  port.reset();
  EXPECT_THAT(machine().ledger.Counts(), testing::IsEmpty());
  EXPECT_FALSE(CloseHandle(value));
  EXPECT_EQ(machine().ledger.badCloses(), 1);
}

TEST(Machine, SleepsForFree) {
  constexpr DWORD kDay = 86'400'000;
  const DWORD start = GetTickCount();
  Sleep(kDay);
  EXPECT_EQ(GetTickCount() - start, kDay);
}

}  // namespace
}  // namespace comprobe::test
