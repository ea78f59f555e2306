/*
 * Installs serial ports and routes the Win32 communications calls to them. Each port is made known
 * in three places: the device tree describes it, the device list opens it by name, and the port
 * space gives access to its registers. Calls through a handle and direct port I/O thus end at the
 * same UART.
 */
#include "sim/windows/serialports.h"

#include <string>

#include "sim/windows/real.h"

namespace sim {

// Hands a call on to the port behind its handle.
template <auto Operation, typename Argument>
BOOL SerialPorts::Call(HANDLE handle, Argument argument) {
  // Requests with a bad handle are counted too.
  ++devices_.requests;
  SerialPort* port = SerialPort::Behind(devices_.Find(handle));
  return port != nullptr ? (port->*Operation)(argument) : failWith(ERROR_INVALID_HANDLE);
}

SerialPorts::SerialPorts(FunctionTable& imports, Clock& clock, Devices& devices,
                         PortSpace& portSpace, DeviceTree& deviceTree)
    : clock_(clock), devices_(devices), portSpace_(portSpace), deviceTree_(deviceTree) {
  // Each instantiation is a separate member function, so one template serves five imports with
  // different argument types.
  imports.Add<&SerialPorts::Call<&SerialPort::GetState, DCB*>>("GetCommState", this);
  imports.Add<&SerialPorts::Call<&SerialPort::SetState, DCB*>>("SetCommState", this);
  imports.Add<&SerialPorts::Call<&SerialPort::GetTimeouts, COMMTIMEOUTS*>>("GetCommTimeouts", this);
  imports.Add<&SerialPorts::Call<&SerialPort::SetTimeouts, COMMTIMEOUTS*>>("SetCommTimeouts", this);
  imports.Add<&SerialPorts::Call<&SerialPort::Escape, DWORD>>("EscapeCommFunction", this);
}

SerialPort& SerialPorts::Add(int number, uint16_t base, Link link) {
  // The port is built inside the map, whose elements never move, so the references captured below
  // stay valid as more ports are added.
  SerialPort& port = ports_.try_emplace(number, clock_).first->second;
  const std::string comName = "COM" + std::to_string(number);
  const std::string acpiPath =
      "ACPI#PNP0501#" + std::to_string(number) + "#{4d36e978-e325-11ce-bfc1-08002be10318}";
  // Bit 8 of the address tells the usual pairs apart: 0x3F8 has it and gets interrupt 4, 0x2F8
  // lacks it and gets 3.
  const uint32_t interrupt = (base & 0x100) != 0 ? 4 : 3;

  deviceTree_.Add("Communications Port (" + comName + ")",
                  {ioRange(base, base + Uart::kRegisterCount - 1), interruptLine(interrupt)});
  devices_.Add(link == Link::ComName ? comName : acpiPath,
               [&port](const OpenRequest& request) { return port.Open(request); });
  // Reads go straight to the UART, while writes pass through `WriteDirectly` to be recorded.
  portSpace_.Claim(
      base, Uart::kRegisterCount,
      [&port](uint32_t offset) { return port.uart.Read(LOBYTE(offset)); },
      [&port](uint32_t offset, uint8_t value) { port.WriteDirectly(LOBYTE(offset), value); });
  return port;
}

void SerialPorts::PlugIn() {
  for (auto& [number, port] : ports_) {
    // A port with no plug set aside keeps the one it has.
    if (port.isOpen()) port.uart.plug = port.plugAtHand.value_or(port.uart.plug);
  }
}

}  // namespace sim
