#include <gmock/gmock.h>

#include <memory>

#include "tests/support/errors.h"
#include "tests/support/files.h"
#include "tests/vm/osi/bytes.h"
#include "vm/osi/checkedarray.h"
#include "vm/osi/private/hwresio.h"

namespace comprobe::test {
namespace {

template <typename T>
void add(CheckedPtrArray<T>& list, std::initializer_list<T> items) {
  for (const T& item : items) list.Append(std::make_unique<T>(item));
}

HardwareResourceDevice& addDevice(std::string_view name) {
  return InitHardwareResourceViewer()->FindOrAddDevice(name);
}

TEST(CheckedArray, GrowsByAQuarterAndChecksItsIndexes) {
  CheckedArray<int> numbers;
  for (const uint32_t capacity : {64, 80, 100}) {
    while (numbers.GetCount() < capacity) numbers.Append(static_cast<int>(numbers.GetCount()));
    EXPECT_EQ(numbers.capacity(), capacity);
  }
  EXPECT_EQ(numbers.At(99), 99);
  EXPECT_EQ(raised<const char*>([&] { numbers.At(100); }), "Error: Index out of bounds.");
  numbers.Clear();
  EXPECT_EQ(numbers.GetCount(), 0U);
}

TEST(CheckedArray, ReadsAsEmptyAndTakesNothingOnceItsGuardIsOverwritten) {
  CheckedArray<int> numbers;
  numbers.Append(1);
  *reinterpret_cast<uint8_t*>(&numbers) ^= 1;

  EXPECT_EQ(numbers.GetCount(), 0U);
  EXPECT_EQ(raised<const char*>([&] { numbers.At(0); }), "Error: memory corruption.");
  EXPECT_EQ(raised<const char*>([&] { numbers.Append(2); }), "Error: memory corruption.");
}

TEST(ResourceDescriptor, IsSkippedWhenItIsTooShortOrItsRangeIsEmpty) {
  const struct {
    ResourceKind kind;
    Bytes descriptor;
    bool decoded;
  } cases[] = {
      {ResourceKind::Irq, record(16), true},
      {ResourceKind::Irq, record(15), false},
      {ResourceKind::Dma, {}, false},
      {ResourceKind::Io, record(24), true},
      {ResourceKind::Io, record(23), false},
      {ResourceKind::Memory, record(24, {{8, {5}}, {16, {4}}}), false},
      {ResourceKind::Memory, record(24, {{16, Bytes(8, 0xFF)}}), false},
  };
  for (const auto& [kind, descriptor, decoded] : cases) {
    EXPECT_EQ(decodeResourceDescriptor(kind, descriptor).has_value(), decoded)
        << testing::PrintToString(descriptor);
  }
}

TEST(ResourceViewer, FindsADeviceByItsNameOrByAPropertyThatTheNameStartsWith) {
  VHardwareResourceViewer viewer;
  HardwareResourceDevice& card = viewer.FindOrAddDevice("Card");
  add(card.properties, {{"driver", "eth"}, {"bus", "pci"}, {"class", "NETWORK"}});

  EXPECT_EQ(&viewer.FindOrAddDevice("Card"), &card);
  EXPECT_EQ(&viewer.FindOrAddDevice("eth0"), &card);
  EXPECT_NE(&viewer.FindOrAddDevice("pci0"), &card);
  EXPECT_EQ(viewer.FindDevice("Card"), &card);
  EXPECT_EQ(viewer.FindDevice("card"), nullptr);
  EXPECT_TRUE(viewer.IsNetworkDevice("Card"));
  EXPECT_FALSE(viewer.IsNetworkDevice("pci0"));
  EXPECT_EQ(viewer.FindOrAddDevice(std::string(300, 'x')).name.size(), 255U);
}

TEST(ResourceQueries, AnswerByIndexAndCutTextsToTheSizeGiven) {
  HardwareResourceDevice& card = addDevice("Card");
  add(card.resources, {{ResourceKind::Irq, 4}});
  add(card.properties, {{"bus", "pci"}, {"vendorId", "1234"}});

  HardwareDeviceIdentity identity;
  HardwareResource resource;
  HardwareResourceDriver driver;
  EXPECT_EQ(HwResGetDeviceCount(), 1);
  EXPECT_EQ(HwResGetDeviceResourceCount(0), 1);
  EXPECT_EQ(HwResGetDevicePropertyCount(0), 2);
  EXPECT_EQ(HwResGetDeviceDriverCount(1), 0);
  EXPECT_TRUE(HwResGetDevice(0, identity) && identity.name == "Card");
  EXPECT_TRUE(HwResGetDeviceResource(0, 0, resource) && resource.number == 4);
  EXPECT_FALSE(HwResGetDevice(-1, identity));
  EXPECT_FALSE(HwResGetDeviceResource(0, 1, resource));
  EXPECT_FALSE(HwResGetDeviceDriver(0, 0, driver));

  std::string name;
  std::string value;
  EXPECT_TRUE(HwResGetDeviceProperty(0, 1, 4, name, value));
  EXPECT_EQ(name + "=" + value, "ven=123");
  EXPECT_TRUE(HwResFindDeviceProperty(0, 3, "BUS", value));
  EXPECT_EQ(value, "pc");
  EXPECT_FALSE(HwResGetDeviceProperty(0, 0, 0, name, value));
  EXPECT_FALSE(HwResFindDeviceProperty(0, 0, "bus", value));

  HwResReleaseViewer();
  EXPECT_EQ(HwResGetDeviceCount(), 0);
}

TEST(ResourceSummary, ListsEachDeviceThatHasResourcesOrDrivers) {
  useLanguage("de", {{"Yes", "Ja"}, {"I/O", "E/A"}, {"Vendor ID", "Hersteller"}});
  add(addDevice("Only properties").properties, {{"bus", "pci"}});
  add(addDevice("Port (COM1)").resources, {{ResourceKind::Memory, 0, 0xA0000, 0x1'0000'0FFF},
                                           {ResourceKind::Io, 0, 0x3F8, 0x3FF},
                                           {ResourceKind::Dma, 2},
                                           {ResourceKind::Irq, 0xFFFF'FFFE},
                                           {ResourceKind{9}}});
  HardwareResourceDevice& card = addDevice("Card");
  card.phantomDevice = true;
  add(card.drivers, {{"UNKNOWN", "left out"}, {"eth", "Ethernet"}});
  add(card.properties, {{"driver", "unknown"}, {"vendorId", "1234"}, {"other", "x"}});

  EXPECT_EQ(
      GetHardwareResourceSummary(),
      R"xml(<structure name="osHWResources" caption="Operating System Hardware Resource Summary">
  <structure name="regDevice1" caption="Port (COM1)">
    <property name="systemDevice" class="flag" caption="System Device" value="No"/>
    <property name="phantomDevice" class="flag" caption="Phantom Device" value="No"/>
    <property name="MEMa0000h100000fffh" class="MEM" caption="MEM" value="a0000h-100000fffh"/>
    <property name="IO03f8h03ffh" class="IO" caption="E/A" value="03f8h-03ffh"/>
    <property name="DMA2" class="DMA" caption="DMA" value="2"/>
    <property name="IRQ4294967294" class="IRQ" caption="IRQ" value="4294967294"/>
  </structure>
  <structure name="regDevice2" caption="Card" techDetail="1">
    <property name="systemDevice" class="flag" caption="System Device" value="No"/>
    <property name="phantomDevice" class="flag" caption="Phantom Device" value="Ja"/>
    <property name="eth" class="driver" caption="Driver" value="eth" description="Ethernet"/>
    <property name="vendorId" caption="Hersteller" value="1234"/>
    <property name="other" caption="other" value="x"/>
  </structure>
</structure>
)xml");
}

}  // namespace
}  // namespace comprobe::test
