#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/debug/debuglog.h"
#include "tests/support/platform.h"
#include "tests/support/windows/machine.h"
#include "vm/osi/private/hwresio.h"
#include "vm/osi/windows/winresourceviewer.h"

namespace comprobe::test {
namespace {

using sim::interruptLine;
using sim::ioRange;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

// A new snapshot, a line for each device. Taking it must leave nothing open.
std::vector<std::string> snapshot() {
  const auto viewer = createHardwareResourceViewer();
  EXPECT_THAT(machine().ledger.Counts(), IsEmpty());
  EXPECT_EQ(machine().ledger.badCloses(), 0);

  std::vector<std::string> lines;
  for (const auto& device : viewer->devices()) {
    std::string& line = lines.emplace_back(device->name);
    for (const auto& resource : device->resources) {
      line += " " + HwResKindName(resource->kind) + ":";
      line += resource->end != 0 ? stringPrintf("%llx-%llx", resource->start, resource->end)
                                 : std::to_string(resource->number);
    }
  }
  return lines;
}

TEST(DeviceViewer, ListsResourcesByKindAndJoinsDevicesOfOneName) {
  sim::DeviceTree& tree = machine().deviceTree;
  tree.Add("Card", {interruptLine(9), ioRange(0x10, 0x17), sim::dmaChannel(2), ioRange(8, 9),
                    sim::memoryRange(0x1'0000'0000, 0x1'0000'0FFF)});
  tree.Add("Odd", {ioRange(8, 7), {ResType_IO, sim::Bytes(23)}, ioRange(1, 2)});
  tree.Add("Card", {ioRange(0x20, 0x27)});

  EXPECT_THAT(snapshot(),
              ElementsAre("Card MEM:100000000-100000fff I/O:10-17 I/O:8-9 DMA:2 IRQ:9 I/O:20-27",
                          "Odd I/O:1-2"));
}

TEST(DeviceViewer, NamesADeviceByFriendlyNameElseDescription) {
  machine().deviceTree.nodes = {{.friendlyName = "Caf\xE9", .description = "Unused"},
                                {.description = "Described"},
                                {},
                                {.friendlyName = std::string(2000, 'x')}};
  EXPECT_THAT(snapshot(),
              ElementsAre("Caf\xC3\xA9", "Described", "UNKNOWN", std::string(255, 'x')));
}

TEST(DeviceViewer, ChoosesTheConfigurationThatIsInUse) {
  const auto irq = [](uint32_t line) { return std::vector{interruptLine(line)}; };
  machine().deviceTree.nodes = {
      {"Working", {}, 0, irq(1), irq(2), irq(3)},
      {"Unallocated", {}, 0, {}, {}, irq(3)},
      {"Failed", {}, CM_PROB_FAILED_START, irq(1), {}, irq(3)},
      {"Forced", {}, CM_PROB_HARDWARE_DISABLED, irq(1), irq(2), irq(3)},
      {"Disabled", {}, CM_PROB_HARDWARE_DISABLED, irq(1), {}, irq(3)},
  };
  EXPECT_THAT(snapshot(), ElementsAre("Working IRQ:1", "Unallocated IRQ:3", "Failed IRQ:3",
                                      "Forced IRQ:2", "Disabled"));
}

TEST(DeviceViewer, LeavesOutWhatCannotBeRead) {
  sim::DeviceTree& tree = machine().deviceTree;
  tree.Add("A", {interruptLine(1)});
  tree.Add("B", {interruptLine(2)});
  const struct {
    const char* function;
    int after;
    std::vector<std::string> lines;
  } cases[] = {
      {"SetupDiGetClassDevsExA", 0, {}},
      {"SetupDiGetDeviceInfoListDetailA", 0, {}},
      {"SetupDiGetDeviceInfoListDetailA", 2, {"A"}},
      {"CM_Get_Device_ID_ExA", 1, {"A IRQ:1"}},
      {"CM_Get_DevNode_Status_Ex", 1, {"A IRQ:1", "B"}},
      {"CM_Get_Res_Des_Data_Size_Ex", 1, {"A IRQ:1", "B"}},
      {"CM_Get_Res_Des_Data_Ex", 1, {"A IRQ:1", "B"}},
  };
  for (const auto& [function, after, lines] : cases) {
    tree.faults.Clear();
    tree.faults.Fail(function, CR_FAILURE, after);
    EXPECT_THAT(snapshot(), ElementsAreArray(lines)) << function;
  }
}

TEST(DeviceViewer, IsEmptyOnASystemWithoutPlugAndPlay) {
  static DWORD platform = 0;
  const auto version = redirect(
      "GetVersionExA", +[](OSVERSIONINFOA* info) -> BOOL {
        *info = {.dwMajorVersion = 4, .dwPlatformId = platform};
        return TRUE;
      });
  machine().deviceTree.Add("A");
  setDebugEnabled(true);
  for (const DWORD old : {VER_PLATFORM_WIN32_NT, VER_PLATFORM_WIN32_WINDOWS}) {
    platform = old;
    EXPECT_THAT(snapshot(), IsEmpty());
  }
  EXPECT_EQ(debuggerOutput(), "Windows NT not supported\nWindows 95 not supported\n");
}

TEST(DeviceViewer, TheSummaryKeepsWhatItSawFirst) {
  machine().deviceTree.Add("Port (COM1)", {ioRange(0x3F8, 0x3FF)});
  const std::string first = GetHardwareResourceSummary();
  EXPECT_THAT(first, HasSubstr(R"(value="03f8h-03ffh")"));

  machine().deviceTree.Add("Port (COM2)", {ioRange(0x2F8, 0x2FF)});
  HwResReleaseViewer();
  EXPECT_EQ(GetHardwareResourceSummary(), first);
}

// A registry in which every key holds one value, "v", of 5000 bytes. A key's handle is its row.
struct TestKey {
  const char* path;
  std::vector<const char*> subkeys;
};

LSTATUS openTestKey(HKEY /*root*/, const char* path, DWORD /*options*/, REGSAM /*access*/,
                    const TestKey** opened) {
  static const TestKey keys[] = {{"", {"A", "Locked", "B"}}, {"A", {"b"}}, {"A\\b", {}}, {"B", {}}};
  for (const TestKey& key : keys) {
    if (std::strcmp(key.path, path) != 0) continue;
    *opened = &key;
    return ERROR_SUCCESS;
  }
  return ERROR_ACCESS_DENIED;
}

LSTATUS enumTestKey(const TestKey* key, DWORD index, char* name) {
  if (index >= key->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  std::strcpy(name, key->subkeys[index]);
  return ERROR_SUCCESS;
}

LSTATUS enumTestValue(HKEY /*key*/, DWORD index, char* name, DWORD* length, DWORD* /*reserved*/,
                      DWORD* type, BYTE* /*data*/, DWORD* size) {
  if (index != 0) return ERROR_NO_MORE_ITEMS;
  std::strcpy(name, "v");
  *length = 1;
  if (type != nullptr) *type = REG_BINARY;
  *size = 5000;
  return ERROR_SUCCESS;
}

class TracingViewer : public VWinHardwareResourceViewer {
 public:
  explicit TracingViewer(const char* filter) { SetKeyFilter(filter); }
  std::string trace;

 private:
  void Hook1(const std::string& path, const std::string& name, ByteView data, DWORD) override {
    trace += path + ":" + name + "=" + std::to_string(data.size());
  }
  void Hook2(const std::string& /*name*/) override { trace += "("; }
  void Hook3(const std::string& /*name*/) override { trace += ")"; }
};

TEST(RegistryViewer, WalksDepthFirstAndReadsTheKeysThatPassItsFilter) {
  const auto open = redirect("RegOpenKeyExA", &openTestKey);
  const auto keys = redirect("RegEnumKeyExA", &enumTestKey);
  const auto values = redirect("RegEnumValueA", &enumTestValue);
  const auto close = redirect(
      "RegCloseKey", +[]() -> LSTATUS { return ERROR_SUCCESS; });

  TracingViewer all("");
  EXPECT_EQ(all.WalkRegistryKey(HKEY_LOCAL_MACHINE, ""), ERROR_SUCCESS);
  EXPECT_EQ(all.trace, R"((A:v=4096)(A\b:v=4096)(B:v=4096))");

  TracingViewer filtered("B");
  filtered.WalkRegistryKey(HKEY_LOCAL_MACHINE, "");
  EXPECT_EQ(filtered.trace, R"((A\b:v=4096)(B:v=4096))");
  EXPECT_EQ(filtered.WalkRegistryKey(HKEY_LOCAL_MACHINE, "Locked"), ERROR_ACCESS_DENIED);
}

}  // namespace
}  // namespace comprobe::test
