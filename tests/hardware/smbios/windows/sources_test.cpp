#include <gmock/gmock.h>

#include <clocale>
#include <stdexcept>

#include "common/debug/debuglog.h"
#include "hardware/smbios/irqrouting.h"
#include "hardware/smbios/smbios.h"
#include "tests/support/files.h"
#include "tests/support/platform.h"
#include "tests/support/smbios.h"
#include "tests/support/windows/machine.h"

namespace comprobe::test {
namespace {

using testing::HasSubstr;

constexpr uint32_t kEntryPoint = sim::Firmware::kEntryPointAddress;
constexpr uint32_t kWindowEnd = 0x100000;
constexpr const char* kEmptyTree =
    R"(<structure name="SMBIOS" caption="SMBIOS Information" description="System Management BIOS )"
    R"((or SMBIOS) reports various computer system attributes" techDetail="1"/>)"
    "\n";

// Three structures of six bytes each.
sim::SmbiosTable smallTable() { return {{{2, 4}, {127, 4}, {3, 4}}, 2, 4}; }

// The root's children: "#type" for a structure, the name of a property.
std::string contents() {
  const XmlObject root(GetSmbiosXml());
  std::string text;
  for (const XmlObject& child : root.children()) {
    text +=
        child.HasName("property") ? child.GetAttribute("name") : "#" + child.GetAttribute("type");
    text += " ";
  }
  return text;
}

std::string afterEntryPoint(const std::string& structures) {
  return "checksum entryPointLength majorVersion minorVersion maxStructureSize entryPointRev "
         "structTableLen structTableAddr structCount " +
         structures;
}

template <typename T>
void poke(uint32_t address, T value) {
  sim::Bytes bytes(sizeof(T));
  sim::put(bytes, 0, value);
  machine().memory.Write(address, bytes);
}

void removeDrivers() { machine().kernelDriver.present = machine().healthDriver.present = false; }

sim::Wmi::Object& wmiObject() { return machine().wmi.classes.at(sim::Wmi::kRawSmbiosClass).at(0); }

void expectTheServer() {
  const XmlObject root(GetSmbiosXml());
  EXPECT_EQ(root.GetValue("structure[@#name='BOARDINFO']/property[@name='product']/@value"),
            sim::kBoardProduct);
  EXPECT_EQ(root.GetValue("structure[@#name='sysInfo']/property[@name='skuNumber']/@value"),
            "200-A");
  EXPECT_EQ(root.GetPropertyValue("minorVersion"), "7");
}

TEST(SmbiosFromMemory, IsReadThroughTheKernelDriverAlone) {
  machine().healthDriver.present = false;
  machine().wmi.classes.clear();
  expectTheServer();
}

TEST(SmbiosFromMemory, IsReadThroughTheHealthDriverAlone) {
  machine().kernelDriver.present = false;
  machine().wmi.classes.clear();
  expectTheServer();
}

TEST(SmbiosFromMemory, ShowsAnEntryPointThatIsUnalignedAndHasNoValidChecksum) {
  machine().firmware.RemoveSmbiosTable();
  sim::Bytes entry(0x1F, 0x01);
  sim::putBytes(entry, 0x00, sim::Bytes{'_', 'S', 'M', '_', 4, 5, 6, 7, 8, 9, 10});
  sim::putBytes(entry, 0x16, sim::Bytes{0x16, 0x01, 0x18, 0x00, 0x00, 0x01, 0x1C, 0x01});
  machine().memory.Write(0xF0003, entry);

  EXPECT_EQ(outline(XmlObject(GetSmbiosXml())), R"(SMBIOS (SMBIOS Information)
checksum (Checksum): 4
entryPointLength (Entry Point Length): 5
majorVersion (Major Version): 6
minorVersion (Minor Version): 7
maxStructureSize (Max Structure Size): 2312
entryPointRev (Entry Point Revision): 10
structTableLen (Structure Table Length): 278
structTableAddr (Structure Table Address): 16777240
structCount (Structure Count): 284
)");
}

TEST(SmbiosFromMemory, FindsTheTableInsideAcrossAndOutsideTheWindow) {
  for (const uint32_t address : {0xE0000U, 0xEFFFAU, 0xF8000U, kWindowEnd - 18, kWindowEnd - 6}) {
    machine().memory.Clear();
    machine().firmware.SetSmbiosTable(smallTable(), address);
    EXPECT_EQ(contents(), afterEntryPoint("#2 #127 #3 ")) << std::hex << address;
  }
}

TEST(SmbiosFromMemory, TableWhoseEndWrapsIn32BitsIsNotTakenToLieInTheWindow) {
  machine().firmware.SetSmbiosTable(smallTable(), 0xFFFFFFFA);
  EXPECT_EQ(contents(), afterEntryPoint("#2 #127 #3 "));
}

TEST(SmbiosFromMemory, TableThatCannotBeReadLeavesTheEntryPointAlone) {
  // The health driver does not reach beyond 4 GB.
  machine().kernelDriver.present = false;
  machine().firmware.SetSmbiosTable(smallTable(), 0xFFFFFFFA);
  EXPECT_EQ(contents(), afterEntryPoint(""));
}

TEST(SmbiosFromMemory, WalkEndsAtTheCountOrTheLengthWhicheverComesFirst) {
  machine().firmware.SetSmbiosTable(smallTable(), 0xF8000);
  poke<uint16_t>(kEntryPoint + 0x1C, 1);
  EXPECT_EQ(contents(), afterEntryPoint("#2 "));

  poke<uint16_t>(kEntryPoint + 0x1C, 100);
  poke<uint16_t>(kEntryPoint + 0x16, 12);
  EXPECT_EQ(contents(), afterEntryPoint("#2 #127 "));
}

TEST(SmbiosFromMemory, LargeTableWithAnotherMakersTypesIsDecodedWhole) {
  sim::SmbiosTable table = sim::serverSmbiosTable();
  table.major = 3;
  table.minor = 2;
  for (uint16_t i = 0; i < 700; ++i) {
    table.records.push_back(SmbiosRecord(i % 2 == 0 ? 17 : 140, 0x28, i).String(0x10, "DIMM"));
  }
  machine().firmware.SetSmbiosTable(table);
  EXPECT_EQ(XmlObject(GetSmbiosXml()).GetChildren("structure").size(), table.records.size());
}

TEST(SmbiosFromMemory, AnchorTooCloseToTheWindowsEndIsNoneAndWmiIsNotAsked) {
  setDebugEnabled(true);
  const sim::Bytes entry = machine().memory.Read(kEntryPoint, 0x1F);
  machine().memory.Clear();
  machine().memory.Write(kWindowEnd - 0x1D, entry);
  EXPECT_EQ(GetSmbiosXml(), kEmptyTree);
  EXPECT_THAT(debuggerOutput(), HasSubstr("('_SM_') ... no signature found!\n"));

  machine().memory.Write(kWindowEnd - 0x1E, entry);
  EXPECT_EQ(contents(), afterEntryPoint(""));
}

TEST(SmbiosFromMemory, FailingDriversDoNotBringBackTheLastCopy) {
  setDebugEnabled(true);
  expectTheServer();
  machine().kernelDriver.failing = machine().healthDriver.failing = true;
  EXPECT_EQ(GetSmbiosXml(), kEmptyTree);
  EXPECT_THAT(debuggerOutput(), HasSubstr("ROMBuffer CopyPhysicalMemory failed.\n"));
}

TEST(SmbiosFromWmi, IsReadWithoutDriversAndEndsWithTheVersion) {
  removeDrivers();
  expectTheServer();
  machine().firmware.SetSmbiosTable(smallTable());
  EXPECT_EQ(contents(), "#2 #127 #3 majorVersion minorVersion ");
}

TEST(SmbiosFromWmi, SmallerOfStatedAndDeliveredSizeCounts) {
  removeDrivers();
  machine().firmware.SetSmbiosTable(smallTable());
  const struct {
    sim::Wmi::Value size;
    const char* contents;
  } cases[] = {
      {4096, "#2 #127 #3 majorVersion minorVersion "},
      {6, "#2 majorVersion minorVersion "},
      {0, ""},
      {-1, ""},
      {std::monostate(), ""},
  };
  for (const auto& [size, expected] : cases) {
    wmiObject()["Size"] = size;
    EXPECT_EQ(contents(), expected);
  }
}

TEST(SmbiosFromWmi, NoBytesNoObjectAndNoClassAllGiveTheRootAlone) {
  removeDrivers();
  wmiObject()["SMBiosData"] = std::monostate();
  EXPECT_EQ(GetSmbiosXml(), kEmptyTree);
  machine().firmware.RemoveSmbiosTable();
  EXPECT_EQ(GetSmbiosXml(), kEmptyTree);
  machine().wmi.classes.clear();
  EXPECT_EQ(GetSmbiosXml(), kEmptyTree);
}

TEST(SmbiosXml, DebugCopyIsRewrittenWhileTheSwitchIsOn) {
  GetSmbiosXml();
  EXPECT_EQ(readFile("smbios.xml"), "");

  setDebugEnabled(true);
  GetSmbiosXml();
  machine().firmware.SetSmbiosTable(smallTable());
  const std::string text = GetSmbiosXml();
  EXPECT_EQ(readFile("smbios.xml"), text + "\n");
}

TEST(SmbiosXml, CacheSizeKeepsItsFullStopInTheHostsLocale) {
  machine().firmware.SetSmbiosTable({{SmbiosRecord(7, 0x0F).Word(0x07, 1536)}});
  ASSERT_NE(std::setlocale(LC_NUMERIC, "German"), nullptr);
  EXPECT_EQ(XmlObject(GetSmbiosXml()).GetValue("structure/property[@name='maxCacheSize']/@value"),
            "1.5MB");
}

// Device 3 of bus 1 is in slot 5, device 0 of bus 2 in slot 6.
void addRoutingTable(uint32_t address = 0xF4001) {
  sim::Bytes table(0x40);
  sim::putBytes(table, 0x00, sim::Bytes{'$', 'P', 'I', 'R', 0, 1, 0x40, 0});
  sim::putBytes(table, 0x20, sim::Bytes{1, 0x18});
  sim::putBytes(table, 0x30, sim::Bytes{2, 0x00});
  table[0x2E] = 5;
  table[0x3E] = 6;
  machine().memory.Write(address, table);

  sim::put<uint32_t>(machine().pci.Add({1, 3, 0}, 0x1111, 0xAAAA), 0x2C, 0xCCCC3333);
  machine().pci.Add({1, 3, 1}, 0, 0);
  machine().pci.Add({1, 3, 7}, 0x1111, 0xBBBB);
  machine().pci.Add({2, 0, 0}, 0x2222, 0xBBBB);
}

TEST(IrqRouting, ListsTheFunctionsBehindEachEntry) {
  addRoutingTable();
  EXPECT_EQ(FindDeviceSlot(0, 0, 0, 0), std::nullopt);
  EXPECT_EQ(GetDeviceSlotCount(), 2);
  EXPECT_EQ(GetDeviceSlotCount(), 2);

  EXPECT_THAT(GetDeviceSlotEntry(0).value(), testing::FieldsAre(0x1111, 0xAAAA, 0x3333, 0xCCCC, 5));
  EXPECT_TRUE(GetDeviceSlotEntry(2));
  EXPECT_FALSE(GetDeviceSlotEntry(3));
  EXPECT_FALSE(GetDeviceSlotEntry(-1));
  EXPECT_EQ(FindDeviceSlot(0xBBBB, 0, 0, 0), 5);
  EXPECT_EQ(FindDeviceSlot(0xBBBB, 0x2222, 0, 0), 6);
  EXPECT_EQ(FindDeviceSlot(0, 0, 0xCCCC, 0x3333), 5);
  EXPECT_EQ(FindDeviceSlot(0, 0, 0x3333, 0), std::nullopt);
}

TEST(IrqRouting, SlotByAddressComparesTheFunctionToo) {
  addRoutingTable();
  EXPECT_EQ(FindSlotByBusDevice(1, 3, 0), 5);
  EXPECT_EQ(FindSlotByBusDevice(2, 0, 0), 6);
  EXPECT_EQ(FindSlotByBusDevice(1, 3, 1), std::nullopt);
  EXPECT_EQ(FindSlotByBusDevice(2, 32, 0), std::nullopt);
}

TEST(IrqRouting, EntryBeyondTheWindowIsCountedButNotServed) {
  addRoutingTable(kWindowEnd - 0x3F);
  EXPECT_EQ(GetPirSlotCount(), 2);
  EXPECT_TRUE(GetPirSlotEntry(0));
  EXPECT_FALSE(GetPirSlotEntry(1));
  EXPECT_FALSE(GetPirSlotEntry(-1));
}

TEST(IrqRouting, SizeFieldCountsWholeEntriesBehindTheHeader) {
  for (const auto& [size, count] : {std::pair{0x00, 0}, {0x0F, 0}, {0x2F, 0}, {0x30, 1}}) {
    sim::Bytes bytes(0x40);
    sim::put(bytes, 0x06, size);
    EXPECT_EQ(PirTable(bytes).SlotCount(), count) << size;
  }
}

TEST(IrqRouting, MissingTableIsWarnedOfAndLookedForAgain) {
  setDebugEnabled(true);
  EXPECT_FALSE(ReadPciIrqRoutingTable());
  EXPECT_EQ(GetDeviceSlotCount(), 0);
  EXPECT_THAT(debuggerOutput(),
              HasSubstr("WARNING: <warning caption=\"IrtNotFound\">IRT signature"));

  addRoutingTable();
  EXPECT_EQ(GetDeviceSlotCount(), 2);
}

TEST(IrqRouting, FailedProbeLeavesNoPartialList) {
  addRoutingTable();
  AddDeviceSlot(1, 2, 3, 4, 5);
  ASSERT_TRUE(ReadPciIrqRoutingTable());
  machine().kernelDriver.failing = true;
  EXPECT_THROW(CreateDeviceSlotList(), std::domain_error);
  EXPECT_FALSE(GetDeviceSlotEntry(0));
}

TEST(IrqRouting, ListHoldsAtMost256Records) {
  for (int i = 0; i < 300; ++i) AddDeviceSlot(1, 2, 3, 4, 5);
  EXPECT_TRUE(GetDeviceSlotEntry(255));
  EXPECT_FALSE(GetDeviceSlotEntry(256));
}

}  // namespace
}  // namespace comprobe::test
