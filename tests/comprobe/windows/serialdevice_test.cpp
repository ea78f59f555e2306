/*
 * Drives WinSerialDevice and its tests against a simulated machine, whose port records direct
 * register writes, sent bytes and wrong closes. The fixture adds port 1 at 0x3F8 and gives the
 * device the same number and base, so what the device does can be read back from the port. A last
 * test checks the registry by which stored objects are created from their class names.
 */
#include <gmock/gmock.h>

#include "common/persistence/classregistry.h"
#include "comprobe/externaltest.h"
#include "comprobe/loadtime.h"
#include "comprobe/serialtestcomponent.h"
#include "comprobe/windows/winserialdevice.h"
#include "framework/searchdevice.h"
#include "tests/support/errors.h"
#include "tests/support/windows/machine.h"

namespace comprobe::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Write = sim::SerialPort::DirectWrite;

class SerialPort : public testing::Test {
 protected:
  // Runs after both members exist, so the simulated port is in place before the device is told its
  // address.
  SerialPort() { device.FillDeviceInfo(1, 0x3F8); }

  sim::SerialPort& port = machine().serialPorts.Add(1, 0x3F8);
  WinSerialDevice device{1, "commPort1"};
};

// The divisor for 600 baud is 115200 / 600 = 192, or 0xC0. Registers 0 and 1 take the divisor only
// while the top bit of register 3 is set, so 0x80 must go there before the two halves and 0x03
// after them.
TEST_F(SerialPort, ProgramsTheUartInOrder) {
  device.SetBaud(600);
  EXPECT_THAT(port.directWrites(),
              ElementsAre(Write{1, 0x00}, Write{3, 0x80}, Write{0, 0xC0}, Write{1, 0x00},
                          Write{3, 0x03}, Write{2, 0x06}, Write{4, 0x10}));

  // Only the loopback bit, 0x10, may go: 0x1B becomes 0x0B and the other bits stay.
  port.uart.Write(sim::Uart::Mcr, 0x1B);
  device.SetLoopback(false);
  EXPECT_EQ(port.uart.Read(sim::Uart::Mcr), 0x0B);
}

TEST_F(SerialPort, TakesThreeHundredBaudOnlyThroughTheSystem) {
  device.Open();
  device.OsSetBaud(300);
  EXPECT_EQ(port.uart.baud(), 300U);
  EXPECT_EQ(raised<KorError>([&] { device.OsSetBaud(110); }), "Invalid Command");
  EXPECT_EQ(raised<KorError>([&] { device.SetBaud(300); }), "Error");
  // Two direct writes in all, where a full SetBaud(600) makes seven.
  EXPECT_THAT(port.directWrites(), SizeIs(2));
}

TEST_F(SerialPort, WithoutAnAddressHasNeitherPropertiesNorTests) {
  EXPECT_THAT(XmlObject(WinSerialDevice(1, "commPort").ToXml(false)).children(), IsEmpty());
}

TEST_F(SerialPort, EachLegacyBaseHasTheInterruptOfThePcConvention) {
  const std::pair<int32_t, const char*> cases[] = {
      {0x3F8, "IRQ 4"}, {0x2F8, "IRQ 3"}, {0x3E8, "IRQ 4"}, {0x2E8, "IRQ 3"}, {0x3220, "none"}};
  for (const auto& [base, irq] : cases) {
    device.FillDeviceInfo(1, base);
    const XmlObject element = device.ToXml(false);
    const XmlObject* property = element.FindFirst("property", "@name='baseIRQ'");
    // Here none stands for a missing property: 0x3220 is not a legacy base, so FindFirst finds
    // nothing.
    EXPECT_EQ(property != nullptr ? property->GetAttribute("value") : "none", irq) << base;
  }
}

TEST_F(SerialPort, TestOfAnotherKindOfDeviceFails) {
  SearchDevice other("probe");
  XmlObject command("<runTest/>");
  EXPECT_EQ(raised<KorError>([&] { ExternalTest(other).RunOnce(command); }), "Device not found");
}

TEST_F(SerialPort, CopyHasTestsOfItsOwnAndNoShareInTheHandle) {
  auto original = std::make_unique<SerialTestComponent>();
  device.ToXml(false);
  device.Open();
  original->devices().Insert(cloneOf(device));
  SerialTestComponent copy;
  ASSERT_EQ(copy.Assign(*original->Clone()), &copy);
  // The original goes before the copy is used, so anything the copy still shared with it would be
  // gone. The clones made from the open device have no claim on its handle: the port stays open
  // when they die, and the second Close below must not close the handle again.
  original.reset();
  EXPECT_TRUE(port.isOpen());
  device.Close();
  device.Close();

  XmlObject command("<runTest quick='1' numberofpackets='1'/>");
  EXPECT_TRUE(copy.FindDevice("commPort")->FindTest("externalTest")->RunOnce(command));
  EXPECT_THAT(port.uart.sent(), ElementsAre(sim::Uart::Burst{115'200, {0, 1}}));
  EXPECT_EQ(machine().ledger.badCloses(), 0);
}

TEST_F(SerialPort, TestDescribesItselfTheSameAfterARun) {
  ExternalTest test(device);
  test.CreateParameters();
  // Taken before the run, so that a setting from the command, such as quick='1', would show if it
  // stayed behind in the parameters.
  const std::string description = test.Describe().ToString();
  XmlObject command("<runTest quick='1'/>");
  EXPECT_TRUE(test.RunOnce(command));
  EXPECT_EQ(test.Describe().ToString(), description);
}

TEST(LoadTimeList, RegistersEveryClassThatAStateFileMayName) {
  runLoadTimeList();
  for (const char* name :
       {"ExternalTest", "InternalTest", "RegisterTest", "SerialTestComponent", "WinSerialDevice",
        "Interface", "SearchDevice", "ParameterList", "XmlAttribute", "XmlObject"}) {
    const PersistentFactory factory = PersistentClassRegistry::Find(name);
    ASSERT_NE(factory, nullptr) << name;
    // Asks a clone for its name, so a class that inherited its parent's Clone would be caught as
    // well.
    EXPECT_STREQ(factory()->Clone()->GetClassName(), name);
  }
}

}  // namespace
}  // namespace comprobe::test
