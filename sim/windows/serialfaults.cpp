/*
 * Keeps a table of named faults, each with a description and a function that puts the fault into a
 * machine or one of its ports. A caller picks an entry by name or walks them all, then calls
 * `inject`. The templates turn a fault's details into separate functions of one signature, so the
 * table needs only plain function pointers.
 */
#include "sim/windows/serialfaults.h"

#include <algorithm>

namespace sim {
namespace {

// The assignment replaces the register's whole setting, so faults on the same register do not add
// up: "deaf" after "never-ready" leaves only "deaf".
template <StuckBits UartFaults::*Register, StuckBits Bits>
void stick(Machine& /*machine*/, SerialPort& port) {
  port.uart.faults.*Register = Bits;
}

template <Line Broken>
void cut(Machine& /*machine*/, SerialPort& port) {
  port.uart.faults.openLine = Broken;
}

// By default the plug at hand equals the fitted one, so `SerialPorts::PlugIn` changes nothing.
// "late-plug" sets them apart: none at first, type 1 once the user is asked.
template <Plug Fitted, Plug AtHand = Fitted>
void fit(Machine& /*machine*/, SerialPort& port) {
  port.uart.plug = Fitted;
  port.plugAtHand = AtHand;
}

void spoilTopPattern(Machine& /*machine*/, SerialPort& port) {
  port.uart.faults.modemControlPattern = Misread{.written = 0x0F, .kept = 0x07};
}

void spoilOneRate(Machine& /*machine*/, SerialPort& port) { port.uart.faults.badBaud = 38'400; }

void occupy(Machine& /*machine*/, SerialPort& port) { port.inUse = true; }

// This acts on the whole machine, so the port it is called with makes no difference.
void removeDrivers(Machine& machine, SerialPort& /*port*/) {
  machine.kernelDriver.present = false;
  machine.healthDriver.present = false;
}

// `low` masks the bits stuck at 0 and `high` those stuck at 1, so bit 7 is 0x80 and bit 2 is 0x04.
// The table lives as long as the program, which keeps the spans and pointers handed out below
// valid.
constexpr SerialFault kFaults[] = {
    {"data-bit", "bit 7 of the data path is stuck at 0",
     stick<&UartFaults::data, StuckBits{.low = 0x80}>},
    {"mcr-bit", "bit 3 of the modem control register is stuck at 0",
     stick<&UartFaults::modemControl, StuckBits{.low = 0x08}>},
    {"mcr-pattern", "the modem control register keeps 0Fh as 07h", spoilTopPattern},
    {"lcr-bit", "bit 2 of the line control register is stuck at 1",
     stick<&UartFaults::lineControl, StuckBits{.high = 0x04}>},
    {"never-ready", "the UART never takes a byte",
     stick<&UartFaults::lineStatus, StuckBits{.low = Uart::kLsrCanSend}>},
    {"deaf", "the UART never reports a received byte",
     stick<&UartFaults::lineStatus, StuckBits{.low = Uart::kLsrDataReady}>},
    {"always-ready", "the UART always reports a received byte",
     stick<&UartFaults::lineStatus, StuckBits{.high = Uart::kLsrDataReady}>},
    {"one-rate", "bytes are damaged at 38400 baud only", spoilOneRate},
    {"open-txd", "the TxD line is open", cut<Line::TxD>},
    {"open-rxd", "the RxD line is open", cut<Line::RxD>},
    {"open-dtr", "the DTR line is open", cut<Line::Dtr>},
    {"open-rts", "the RTS line is open", cut<Line::Rts>},
    {"open-cts", "the CTS line is open", cut<Line::Cts>},
    {"open-dsr", "the DSR line is open", cut<Line::Dsr>},
    {"open-dcd", "the DCD line is open", cut<Line::Dcd>},
    {"no-plug", "there is no loopback plug", fit<Plug::None>},
    {"data-plug", "the plug lacks the modem lines", fit<Plug::DataOnly>},
    {"late-plug", "the plug is put in only when the test asks", fit<Plug::None, Plug::Type1>},
    {"in-use", "another program has the port open", occupy},
    {"no-driver", "neither driver is there: every test of both ports fails", removeDrivers},
};

}  // namespace

std::span<const SerialFault> serialFaults() { return kFaults; }

const SerialFault* findSerialFault(std::string_view name) {
  // The match is exact, case included, and the first hit wins, so names have to be unique.
  const auto* fault = std::ranges::find(kFaults, name, &SerialFault::name);
  return fault != std::end(kFaults) ? fault : nullptr;
}

}  // namespace sim
