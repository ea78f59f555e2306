/*
 * Runs the register, internal and external tests against a simulated COM1 and compares outcomes,
 * bytes sent, events and time slept. PortTest holds the port and the front end, and its Run
 * discovers on first use, runs one test and checks that the port is left closed and its registers
 * unchanged. Faults are set on the machine, the port or the UART, and those that concern a driver
 * have to be set before the first Run. The last two tests build their own machine, as they are
 * about configuration and port names.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <utility>

#include "sim/windows/serialfaults.h"
#include "tests/support/files.h"
#include "tests/system/frontend.h"

namespace comprobe::test {
namespace {

using sim::Uart;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// What outcomeOf may return: the state of a run that passed, or the caption of the error that
// ended it.
constexpr const char* kPassed = "passed";
constexpr const char* kNoOpen = "Open Error";
constexpr const char* kNoBaud = "Invalid Command";
constexpr const char* kNoWrite = "Unable to write serial port";
constexpr const char* kNoRead = "Unable to read serial port";
constexpr const char* kMismatch = "Mismatching read and write";
constexpr const char* kBadPins = "External loopback pin test failed";
constexpr const char* kBadMcr = "Modem control register";
constexpr const char* kBadLcr = "Line control register";

// Ten times as long as any run may take: a wait that never ends stops its test at once.
constexpr uint64_t kDeadlineMs = 10'000;

// From slow to fast, as the sweep is expected to send. The last one is also the rate of a quick
// run.
constexpr std::array<uint32_t, 9> kRates = {600,    1200,   2400,   4800,   9600,
                                            19'200, 38'400, 57'600, 115'200};

// Callers may append switches of their own behind this, as the later of two equal attributes
// counts.
std::string allRatesOff() {
  std::string settings;
  for (const uint32_t rate : kRates) settings += " Baud" + std::to_string(rate) + "='0' ";
  return settings;
}

// COM1 offline, set up unlike anything that a test would leave behind.
class PortTest : public testing::Test {
 protected:
  // The members are built before this body runs, so the library has already started when the
  // machine goes offline. That is still before the first discovery, which waits for Run.
  PortTest() {
    goOffline();
    uart.Write(Uart::Ier, 0x05);
    uart.Write(Uart::Lcr, 0x1A);  // 7E1
    uart.Write(Uart::Mcr, 0x09);  // OUT2 and DTR
  }

  // Runs a test, and checks what must hold after every run.
  std::string Run(const std::string& test, const std::string& settings = {}) {
    // Not sooner: the test may still take away a driver, which discovery opens for good.
    if (!std::exchange(discovered, true)) frontEnd.Discover();
    // Taken after discovery, so that the comparison below speaks of the test run alone.
    const auto before = Registers();
    const uint64_t start = machine().clock.now();
    // The end is a point in time, not a duration, so it is set anew for each run.
    machine().clock.EndAt(start + kDeadlineMs);
    const std::string outcome = outcomeOf(frontEnd.RunTest(test, settings));
    EXPECT_FALSE(port.isOpen()) << test;
    EXPECT_EQ(Registers(), before) << test;
    EXPECT_EQ(port.strayWrites(), 0) << test;
    EXPECT_EQ(port.endlessWaits(), 0) << test;
    EXPECT_LE(machine().clock.now() - start, 1000U) << test;
    return outcome;
  }

  std::array<uint8_t, 3> Registers() {
    return {uart.Read(Uart::Ier), uart.Read(Uart::Lcr), uart.Read(Uart::Mcr)};
  }

  // One rate for each burst, not for each run: two runs in a row at the same rate would show up as
  // one.
  std::vector<uint32_t> RatesUsed() const {
    std::vector<uint32_t> rates;
    for (const Uart::Burst& burst : uart.sent()) rates.push_back(burst.baud);
    return rates;
  }

  // Declared before the front end, because the port must exist when the library starts and looks
  // at the machine.
  sim::SerialPort& port = machine().serialPorts.Add(1, 0x3F8);
  Uart& uart = port.uart;
  FrontEnd frontEnd;
  bool discovered = false;
};

// A fault and the outcome that each of the three tests must have under it.
struct FaultCase {
  const char* fault;
  const char* registerTest;
  const char* internalTest;
  const char* externalTest;
};

// The internal test loops the data inside the UART, so an open line or a missing plug shows in the
// external test alone. Without a plug that test fails on reading; with one that joins just the
// data lines it gets past the data and fails on the pins.
const FaultCase kFaultCases[] = {
    {"data-bit", kPassed, kMismatch, kMismatch}, {"mcr-bit", kBadMcr, kPassed, kPassed},
    {"lcr-bit", kBadLcr, kPassed, kPassed},      {"never-ready", kPassed, kNoWrite, kNoWrite},
    {"deaf", kPassed, kNoRead, kNoRead},         {"always-ready", kPassed, kNoRead, kNoRead},
    {"one-rate", kPassed, kMismatch, kMismatch}, {"open-txd", kPassed, kPassed, kNoRead},
    {"open-rxd", kPassed, kPassed, kNoRead},     {"open-dtr", kPassed, kPassed, kBadPins},
    {"open-rts", kPassed, kPassed, kBadPins},    {"open-cts", kPassed, kPassed, kBadPins},
    {"open-dsr", kPassed, kPassed, kBadPins},    {"open-dcd", kPassed, kPassed, kBadPins},
    {"no-plug", kPassed, kPassed, kNoRead},      {"data-plug", kPassed, kPassed, kBadPins},
    {"in-use", kNoOpen, kNoOpen, kNoOpen},       {"no-driver", kBadMcr, kNoWrite, kBadPins},
    {"mcr-pattern", kBadMcr, kPassed, kPassed},
};

class BrokenPort : public PortTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(BrokenPort, FailsWithTheRightErrorAndIsLeftAsItWas) {
  sim::findSerialFault(GetParam().fault)->inject(machine(), port);
  // The fault stays in place for all three runs, and Run checks after each that the port was put
  // back in spite of it.
  EXPECT_EQ(Run("registerTest"), GetParam().registerTest);
  EXPECT_EQ(Run("internalTest"), GetParam().internalTest);
  EXPECT_EQ(Run("externalTest"), GetParam().externalTest);
}

// A test name may not hold a hyphen, so "data-bit" becomes "data_bit".
INSTANTIATE_TEST_SUITE_P(Faults, BrokenPort, testing::ValuesIn(kFaultCases), [](const auto& test) {
  std::string name = test.param.fault;
  std::ranges::replace(name, '-', '_');
  return name;
});

class Loopback : public PortTest, public testing::WithParamInterface<const char*> {};

TEST_P(Loopback, SweepsNineRatesWithEveryByteValueAndNeverSleeps) {
  // If the test did not drop this byte, it would read 55h where it expects the 0 that it sent
  // first.
  uart.Receive(0x55);  // Left over from before the test.
  EXPECT_EQ(Run(GetParam()), kPassed);

  sim::Bytes pattern;
  // This makes 257 bytes: 0 to 255, and then 256, which the cast turns into 0 again.
  for (int i = 0; i <= 256; ++i) pattern.push_back(static_cast<uint8_t>(i));
  std::vector<Uart::Burst> sweep;
  for (const uint32_t rate : kRates) sweep.push_back({rate, pattern});
  EXPECT_EQ(uart.sent(), sweep);

  // An opening 0, then 100 * i / 9 rounded down for i from 0 to 8, which gives 0, 11, 22 and so on
  // to 88, and 100 at the end.
  EXPECT_THAT(frontEnd.Seen("diagUpdate", "percentComplete"),
              ElementsAre("0", "0", "11", "22", "33", "44", "55", "66", "77", "88", "100"));
  // The plug is in from the start, so even the external test has no reason to ask for it.
  EXPECT_THAT(frontEnd.Seen("diagPrompt", "test"), IsEmpty());
  EXPECT_EQ(machine().clock.slept(), 0U);
}

INSTANTIATE_TEST_SUITE_P(Both, Loopback, testing::Values("internalTest", "externalTest"),
                         [](const auto& test) { return test.param; });

TEST_F(PortTest, SwitchesChooseTheRatesUnlessTheRunIsQuick) {
  // The appended switches override the ones that are off. "True" and "1" count as on but "yes"
  // does not, and the case of the attribute's name does not matter, which leaves 600, 4800 and
  // 9600.
  const std::string three =
      allRatesOff() + "Baud600='True' Baud1200='yes' Baud4800='1' baud9600='1'";
  EXPECT_EQ(Run("internalTest", three + " quick='yes'"), kPassed);
  EXPECT_THAT(frontEnd.Seen("diagUpdate", "percentComplete"),
              ElementsAre("0", "0", "33", "66", "100"));
  // With no rate left the test passes without sending a byte, so this run adds nothing to the
  // rates below.
  EXPECT_EQ(Run("internalTest", allRatesOff()), kPassed);
  // A quick run ignores the switches and uses 115200, although that rate is off here. The first
  // run shows that quick='yes' does not make a run quick.
  EXPECT_EQ(Run("internalTest", three + " quick='TRUE'"), kPassed);
  EXPECT_THAT(RatesUsed(), ElementsAre(600, 4800, 9600, 115'200));
}

TEST_F(PortTest, PacketCountIsCheckedAndMayBeTheLargestNumber) {
  EXPECT_EQ(Run("externalTest", "numberofpackets='0'"), "Parameter outside acceptable range");
  EXPECT_THAT(uart.sent(), IsEmpty());

  // The failing read ends a run that would otherwise go on almost without end. More than 1000
  // bytes prove that the count did not wrap round: a run sends one byte more than it has packets,
  // and the largest number plus one could become 0.
  port.faults.Fail("ReadFile", ERROR_GEN_FAILURE, /*after=*/1000);
  EXPECT_EQ(Run("externalTest", "numberofpackets='MAX' quick='1'"), kNoRead);
  EXPECT_GT(uart.sent().at(0).bytes.size(), 1000U);
}

TEST_F(PortTest, InternalTestWaitsForASlowUartAndSleepsOnlyForAVerySlowOne) {
  const std::string twoBytes = "quick='1' numberofpackets='1'";
  // The two values lie on either side of the point where polling gives way to sleeping: 1000 polls
  // for a byte pass without sleep, 10,400 do not.
  uart.pollsPerByte = 1000;
  EXPECT_EQ(Run("internalTest", twoBytes), kPassed);
  EXPECT_EQ(machine().clock.slept(), 0U);

  uart.pollsPerByte = 10'400;
  EXPECT_EQ(Run("internalTest", twoBytes), kPassed);
  EXPECT_GT(machine().clock.slept(), 0U);
}

TEST_F(PortTest, HealthDriverStandsInForTheKernelDriver) {
  // Set before the first Run, whose discovery would otherwise open the kernel driver and keep it.
  machine().kernelDriver.present = false;
  for (const char* test : {"registerTest", "internalTest", "externalTest"}) {
    EXPECT_EQ(Run(test, "quick='1'"), kPassed) << test;
  }
  EXPECT_THAT(machine().kernelDriver.calls, IsEmpty());
}

TEST_F(PortTest, ExternalTestAsksForThePlugOnceInEachTry) {
  // No plug is at hand yet either, so answering the prompt changes nothing. One retry makes two
  // tries, hence two questions and still a failure.
  uart.plug = sim::Plug::None;
  std::vector<std::string> questions;
  frontEnd.onEvent = [&](const XmlObject& event) {
    if (event.HasName("diagPrompt")) questions.push_back(event.text());
  };
  EXPECT_EQ(Run("externalTest", "retries='1'"), kNoRead);
  EXPECT_THAT(questions,
              ElementsAre(HasSubstr("Plug an external serial loopback on the serial port"),
                          HasSubstr("(try #2)")));

  // The next run starts without a plug, asks once, gets this one and passes, which makes three
  // questions in all.
  port.plugAtHand = sim::Plug::Type2;
  EXPECT_EQ(Run("externalTest"), kPassed);
  EXPECT_THAT(questions, SizeIs(3));
}

TEST_F(PortTest, ExternalTestReportsWhatTheSerialDriverRefuses) {
  // GetCommState appears twice because two steps call it. With rates to set, the change of rate
  // fails first; with all of them off, the pin test is the first to meet the failure.
  const struct {
    const char* function;
    std::string settings;
    const char* error;
  } cases[] = {
      {"GetCommState", "", kNoBaud},
      {"SetCommState", "", kNoBaud},
      {"SetCommTimeouts", "", kNoBaud},
      {"GetCommState", allRatesOff(), kBadPins},
      {"EscapeCommFunction", "", kBadPins},
      // Without a change of rate, only the pin test itself puts the lines back.
      {"EscapeCommFunction", allRatesOff(), kBadPins},
      {"WriteFile", "", kNoWrite},
      {"ReadFile", "", kNoRead},
  };
  for (const auto& [function, settings, error] : cases) {
    // Drops the failure of the case before, so that each case has just its own.
    port.faults.Clear();
    port.faults.Fail(function, ERROR_GEN_FAILURE);
    EXPECT_EQ(Run("externalTest", settings), error) << function;
  }
}

TEST_F(PortTest, CancelFromTheCallbackEndsTheRunAfterTheTry) {
  frontEnd.onEvent = [&](const XmlObject& event) {
    // This value comes once in a try, before the third rate.
    if (event.GetAttribute("percentComplete") != "22") return;
    // Sent straight to the library, as FrontEnd::Execute would clear the events of the run that is
    // still going on.
    frontEnd.library().Execute("<cancelTest device='commPort0' test='internalTest'/>");
  };
  // The try goes on after the cancel until it fails at 9600, the fifth rate. The five rates below
  // show that none of the five retries was made, and the outcome is "canceled" instead of the
  // mismatch.
  uart.faults.badBaud = 9600;
  EXPECT_EQ(Run("internalTest", "retries='5'"), "canceled");
  EXPECT_THAT(RatesUsed(), ElementsAre(600, 1200, 2400, 4800, 9600));
}

TEST(SystemConfiguration, ChangesOnlyTheTraceOfOpeningAPort) {
  machine().serialPorts.Add(2, 0x2F8);
  // The second document breaks off inside a tag and counts as one without the entry.
  const std::pair<const char*, const char*> cases[] = {
      {"<systems><SYSTEM key='3207'><APPARATUS name='SerialDebugPort'/></SYSTEM></systems>",
       " Serial Debug Port entry in sysconf - force Com2 to use Com1\n"},
      {"<systems><SYSTEM", " No Serial Debug Port entry in sysconf\n"},
  };
  for (const auto& [configuration, trace] : cases) {
    // Written before the front end of this round is built, so that each load meets its own
    // configuration.
    writeFile("sysconf.xml", configuration);
    FrontEnd frontEnd("debugEnabled='1'");
    frontEnd.Discover();
    EXPECT_EQ(outcomeOf(frontEnd.RunTest("externalTest", "quick='1'")), kPassed);
    EXPECT_THAT(machine().debugger.output(), HasSubstr(trace));
  }
}

// Devices are numbered in the order in which the ports were added, so commPort0 is COM12 and
// commPort2 is COM3. If COM12 were cut to one digit, the bytes would arrive at COM1, which has to
// stay silent.
TEST(PortNames, ReachTheRightPortByTwoDigitsOrByItsAcpiPath) {
  const sim::SerialPort& twelve = machine().serialPorts.Add(12, 0x2F8);
  const sim::SerialPort& one = machine().serialPorts.Add(1, 0x3F8);
  const sim::SerialPort& three =
      machine().serialPorts.Add(3, 0x3E8, sim::SerialPorts::Link::AcpiPath);

  FrontEnd frontEnd;
  frontEnd.Discover();
  EXPECT_EQ(outcomeOf(frontEnd.RunTest("externalTest", "quick='1'")), kPassed);
  EXPECT_EQ(outcomeOf(frontEnd.RunTest("externalTest", "quick='1' device='commPort2'")), kPassed);
  EXPECT_THAT(twelve.uart.sent(), SizeIs(1));
  EXPECT_THAT(three.uart.sent(), SizeIs(1));
  EXPECT_THAT(one.uart.sent(), IsEmpty());
}

}  // namespace
}  // namespace comprobe::test
