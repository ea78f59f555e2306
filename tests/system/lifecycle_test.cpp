/*
 * Follows the library from loading to unloading: what its image exports and imports, the version
 * it states, the handles it leaves open, the state it saves and the text catalogues it reads. The
 * saved-state tests share one path: discoverAndSave fills state.bin during one load, the test may
 * alter its bytes, and a second FrontEnd starts from the result. Ports and files have to be in
 * place before the FrontEnd that is to find them.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <span>

#include "tests/support/files.h"
#include "tests/support/statefile.h"
#include "tests/system/frontend.h"

namespace comprobe::test {
namespace {

using testing::ElementsAre;

constexpr const char* kStateFile = "persistentFilename='state.bin'";

// The front end is gone when this returns, so a later load knows of the ports through state.bin or
// by a discovery of its own.
void discoverAndSave() {
  FrontEnd frontEnd;
  frontEnd.Discover();
  frontEnd.library().Stop(std::string("<uninitialize ") + kStateFile + "/>");
}

TEST(Dll, HasTwentyPlainExportsAndImportsOnlyWhatWindowsBrings) {
  FrontEnd frontEnd;
  // A module handle is the address at which the image is loaded, so each relative address in the
  // headers is added to it.
  const auto* image = static_cast<const char*>(frontEnd.library().module());
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
      image + reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew);
  const auto directory = [&](int entry) -> const void* {
    return image + headers->OptionalHeader.DataDirectory[entry].VirtualAddress;
  };

  const auto* exports =
      static_cast<const IMAGE_EXPORT_DIRECTORY*>(directory(IMAGE_DIRECTORY_ENTRY_EXPORT));
  const std::string header = readFile(COMPROBE_PUBLIC_HEADER);
  // This counts the entries of the address table, so an export by ordinal alone would show up here
  // although the loop over the names would miss it.
  EXPECT_EQ(exports->NumberOfFunctions, 20U);
  for (const DWORD name : std::span(reinterpret_cast<const DWORD*>(image + exports->AddressOfNames),
                                    exports->NumberOfNames)) {
    // The blank and the parenthesis make it a whole name: "Stop" would be found neither in
    // "Stopped(" nor in "DoStop(".
    EXPECT_THAT(header, testing::HasSubstr(std::string(" ") + (image + name) + "("));
  }

  // The import table carries no count; a descriptor of zeros ends it.
  for (const auto* import =
           static_cast<const IMAGE_IMPORT_DESCRIPTOR*>(directory(IMAGE_DIRECTORY_ENTRY_IMPORT));
       import->Name != 0; ++import) {
    EXPECT_TRUE(
        std::filesystem::exists(std::string("C:/windows/system32/") + (image + import->Name)))
        << image + import->Name;
  }
}

TEST(Dll, StatesOneVersionInItsResourceAndItsReply) {
  FrontEnd frontEnd;
  std::vector<char> resource(GetFileVersionInfoSizeA("comprobe.dll", nullptr));
  ASSERT_TRUE(
      GetFileVersionInfoA("comprobe.dll", 0, static_cast<DWORD>(resource.size()), resource.data()));
  void* version = nullptr;
  UINT size = 0;
  // The version that comes back points into the resource buffer, which must therefore live until
  // the comparison.
  ASSERT_TRUE(VerQueryValueA(resource.data(), R"(\StringFileInfo\040904B0\ProductVersion)",
                             &version, &size));

  EXPECT_EQ(frontEnd.Execute("<getDiagVersion/>").text(),
            std::string(static_cast<char*>(version)) + " (x86_64)");
}

TEST(Dll, ClosesEveryDeviceOnceWhenItUnloads) {
  goOffline();
  machine().serialPorts.Add(1, 0x3F8);
  {
    // The inner block unloads the library before the ledger is looked at again.
    FrontEnd frontEnd;
    frontEnd.Discover();
    EXPECT_EQ(outcomeOf(frontEnd.RunTest("registerTest")), "passed");
    EXPECT_EQ(machine().ledger.Count("dovaziz"), 1);
  }
  // The health-driver facade stays in the data repository, which other components may share.
  EXPECT_THAT(machine().ledger.Counts(), ElementsAre(testing::Pair("mutex", 1)));
  EXPECT_EQ(machine().ledger.badCloses(), 0);
}

TEST(SavedState, LetsALaterLoadTestThePortsWithoutDiscovery) {
  goOffline();
  const sim::SerialPort& port = machine().serialPorts.Add(3, 0x3E8);
  discoverAndSave();

  // The device's record ends in base address, port number and no handle; the component's name
  // follows.
  using namespace std::string_literals;
  // Port 3 at 3E8h gives E8 03 00 00 and 03 00 00 00, low byte first, then eight bytes FF for the
  // handle. The name follows its length, 8. The s suffix keeps the zero bytes, at which a plain
  // literal would end.
  EXPECT_THAT(readFile("state.bin"),
              testing::EndsWith("\xE8\x03\0\0\x03\0\0\0"s + std::string(8, '\xFF') +
                                "\x08\0\0\0comprobe"s));

  FrontEnd frontEnd(kStateFile);
  for (const char* test : {"registerTest", "internalTest", "externalTest"}) {
    EXPECT_EQ(outcomeOf(frontEnd.RunTest(test, "quick='1' numberofpackets='1'")), "passed") << test;
  }
  // One packet makes two bytes, 0 and 1. The internal and the external test each send them at the
  // same rate, which the UART records as one burst; the register test sends nothing.
  EXPECT_THAT(port.uart.sent(), ElementsAre(sim::Uart::Burst{115'200, {0, 1, 0, 1}}));
}

TEST(SavedState, ThatWasCutShortGivesAFreshComponent) {
  machine().serialPorts.Add(1, 0x3F8);
  discoverAndSave();
  const std::string state = readFile("state.bin");
  // The length and the name take the last 12 bytes, so a cut of 16 also takes half of the device's
  // handle.
  writeFile("state.bin", state.substr(0, state.size() - 16));

  FrontEnd frontEnd(kStateFile);
  // Nothing of the cut file is kept, not even the port. The discovery below shows that the
  // component still works.
  EXPECT_EQ(outcomeOf(frontEnd.RunTest("externalTest")), "Device not found");
  frontEnd.Discover();
  EXPECT_EQ(outcomeOf(frontEnd.RunTest("externalTest")), "passed");
}

TEST(SavedState, ThatNamesAnotherAddressReachesNoIoPort) {
  using statefile::u32;
  // All three tests have to be on offer, or "Device not found" would say nothing about the
  // address.
  goOffline();
  machine().serialPorts.Add(1, 0x3F8);
  discoverAndSave();
  const std::string state = readFile("state.bin");
  // Discovery has used the driver by now. Clearing its calls leaves those that the altered states
  // cause, and there must be none.
  machine().kernelDriver.calls.clear();

  // A disk controller, the middle of the UART, 3F8h in the lower half only, and no address.
  for (const uint32_t base : {0x1F0U, 0x3F9U, 0x103F8U, UINT32_MAX}) {
    // Each round alters a copy of the original state, so the changes do not add up. The last 3F8h
    // is the one in the device's record, near the end of the file.
    writeFile("state.bin", std::string(state).replace(state.rfind(u32(0x3F8)), 4, u32(base)));
    FrontEnd frontEnd(kStateFile);
    for (const char* test : {"registerTest", "internalTest", "externalTest"}) {
      EXPECT_EQ(outcomeOf(frontEnd.RunTest(test)), "Device not found") << base << test;
    }
  }
  EXPECT_THAT(machine().kernelDriver.calls, testing::IsEmpty());
}

TEST(SavedState, CannotPassABadPortByTestingItsNeighbour) {
  machine().serialPorts.Add(1, 0x3F8);
  // The second port must fail its external test. If that test were led to the sound first port, it
  // would pass.
  machine().serialPorts.Add(2, 0x2F8).uart.faults.openLine = sim::Line::TxD;
  discoverAndSave();

  // A test's record starts with its name and its device. The first port is object 1.
  const std::string misled = statefile::text("externalTest") + statefile::earlier(1);
  std::string state = readFile("state.bin");
  // The first port's own test must contain these very bytes. That proves the assumed layout before
  // the file is altered by it.
  ASSERT_THAT(state, testing::HasSubstr(misled));
  // The last record of that name belongs to the second port. The new bytes replace as many old
  // ones, so nothing behind them moves.
  writeFile("state.bin",
            state.replace(state.rfind(statefile::text("externalTest")), misled.size(), misled));

  FrontEnd frontEnd(kStateFile);
  // A reference to another port's device makes the test unavailable; "passed" would mean that the
  // neighbour was tested.
  EXPECT_EQ(outcomeOf(frontEnd.RunTest("externalTest", "device='commPort1'")), "Device not found");
}

TEST(Catalogues, GiveTheUsersLanguageAnErrorCodeAndARepair) {
  // The second translation asks for other arguments than its key, %s and %n in place of %X, so the
  // English text has to stay.
  writeFile("comprobe.de.xml", R"(<texts>
      <text><key>Serial Port</key><value>Anschluss</value></text>
      <text><key>(Address %Xh)</key><value>(Adresse %s%n)</value></text>
      <text><key>Open Error</key><value>Belegt</value></text></texts>)");
  // The error element names its message and its repair. "open" leads to "Open Error", which is in
  // turn the key of the German "Belegt"; the repair has no translation and stays as it is.
  writeFile("comprobe.err.xml", R"(<errors>
      <message name="open">Open Error</message>
      <repair name="close">Close the other program</repair>
      <device class="serialDevice"><test name="externalTest">
        <error message="open" repair="close" code="001101"/></test></device></errors>)");
  // A port in use is still discovered. Its test then fails on opening, which gives the error that
  // the catalogues describe.
  machine().serialPorts.Add(1, 0x3F8).inUse = true;

  FrontEnd frontEnd({}, "de");
  const XmlObject found = frontEnd.Discover();
  EXPECT_EQ(found.GetValue("device/@caption"), "Anschluss 1");
  EXPECT_EQ(found.GetValue("device/@description"), "(Address 3F8h)") << "not the unsafe format";

  const XmlObject result = frontEnd.RunTest("externalTest");
  EXPECT_EQ(outcomeOf(result), "Belegt");
  EXPECT_EQ(result.GetValue("error/@errorCode"), "001101");
  EXPECT_EQ(result.GetValue("error/repairAction"), "Close the other program");
}

}  // namespace
}  // namespace comprobe::test
