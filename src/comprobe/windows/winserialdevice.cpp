/*
 * Carries a serial port's traffic through the Win32 communications calls and creates such ports
 * for the factory. Opening yields an exclusive handle that transfers, line settings and modem
 * control calls share. Setting the baud rate must follow opening; it also remembers the settings
 * it found, which closing applies again before it gives up the handle. The pin test drives DTR and
 * RTS through the driver, but reads the answer from the UART's modem status register.
 */
#include "comprobe/windows/winserialdevice.h"

#include <exception>
#include <initializer_list>

#include "common/debug/debuglog.h"
#include "common/errors/korerror.h"
#include "common/memory/allocation.h"
#include "common/persistence/archive.h"
#include "common/text/translator.h"
#include "comprobe/baudtable.h"
#include "comprobe/serialerrors.h"
#include "comprobe/serialfactory.h"
#include "hardware/sysid/unprobedevice.h"

namespace comprobe {
namespace {

constexpr int32_t kSlowestRate = 300;
constexpr DWORD kTimeoutMs = 100;
constexpr const char* kPortsDeviceClass = "#{4D36E978-E325-11CE-BFC1-08002BE10318}";

bool hasSerialDebugPort() {
  try {
    const XmlObject system = GetUnprobedDeviceXml();
    return system.FindFirst("APPARATUS[@name='SerialDebugPort']") != nullptr;
  } catch (const KorError& error) {
    debugPrintf("%s\n", error.message().c_str());
  } catch (const std::exception& error) {
    debugPrintf("exception: %s\n", error.what());
  }
  return false;
}

// Windows knows only COM1 to COM9 by their bare names.
std::string comNameOf(int32_t portNumber) {
  // Number 3 gives Com3, while 12 gives \\.\Com12.
  return (portNumber >= 10 ? R"(\\.\)" : "") + stringPrintf("Com%d", portNumber);
}

std::string acpiPathOf(int32_t portNumber) {
  return stringPrintf(R"(\\?\ACPI#PNP0501#%d%s)", portNumber, kPortsDeviceClass);
}

Handle openExclusively(const std::string& name) {
  // Share mode 0 makes this fail while anyone else has the port open. Without the overlapped flag,
  // reads and writes return only when done or timed out.
  return adoptFileHandle(CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                     OPEN_EXISTING, 0, nullptr));
}

}  // namespace

std::unique_ptr<SerialDevice> SerialFactory::CreateDevice(int32_t portNumber,
                                                          const std::string& name) const {
  auto device = makeOrNull<WinSerialDevice>(portNumber, name);
  if (!device) throw KorError(serialerror::kOutOfMemory);
  return device;
}

WinSerialDevice& WinSerialDevice::operator=(const WinSerialDevice& other) {
  // Runs even on self-assignment, so the target always ends up closed; neither the handle nor the
  // found settings are taken from the other device.
  Close();
  SerialDevice::operator=(other);
  return *this;
}

void WinSerialDevice::Stream(ptstream& stream, bool out, int32_t version) {
  SerialDevice::Stream(stream, out, version);
  // The file has a place for the handle, though its value means nothing to the reader.
  auto handle = reinterpret_cast<uint64_t>(handle_ ? handle_.get() : INVALID_HANDLE_VALUE);
  // On reading, the value lands in the local variable and is dropped, but its eight bytes must be
  // passed over to keep the stream in step.
  Archive(stream, out).Raw(handle);
}

std::unique_ptr<Persistent> WinSerialDevice::Clone() const {
  return makeOrNull<WinSerialDevice>(*this);
}

void WinSerialDevice::Open() {
  // The entry changes only the trace: a port is always opened under its own number.
  debugPrintf("%s", hasSerialDebugPort()
                        ? " Serial Debug Port entry in sysconf - force Com2 to use Com1\n"
                        : " No Serial Debug Port entry in sysconf\n");
  // Since the handle is exclusive, one still held by this object would make its own reopening
  // fail.
  Close();
  handle_ = openExclusively(comNameOf(portNumber()));
  if (!handle_) handle_ = openExclusively(acpiPathOf(portNumber()));
  if (!handle_) throw KorError(serialerror::kOpen);
}

void WinSerialDevice::Close() {
  // Needs the handle, so it comes before the reset. A second Close finds no settings and touches
  // nothing.
  if (settingsFound_) ApplySettings(*settingsFound_);
  settingsFound_.reset();
  handle_.reset();
}

void WinSerialDevice::OsSetBaud(int32_t rate) {
  const bool supported = rate == kSlowestRate || isInBaudTable(rate);
  if (!supported || !ApplyLineFormat(rate) || !ApplyTimeouts()) {
    throw KorError(serialerror::kSystemBaud, translate("baud"));
  }
}

void WinSerialDevice::OsWriteByte(uint8_t byte) {
  DWORD count = 0;
  if (WriteFile(handle_.get(), &byte, 1, &count, nullptr) == FALSE || count != 1) {
    throw KorError(serialerror::kWrite);
  }
}

uint8_t WinSerialDevice::OsReadByte() {
  uint8_t byte = 0;
  DWORD count = 0;
  // A read that times out still succeeds, with a count of 0.
  if (ReadFile(handle_.get(), &byte, 1, &count, nullptr) == FALSE || count == 0) {
    throw KorError(serialerror::kRead);
  }
  return byte;
}

bool WinSerialDevice::PinTest() {
  if (const std::optional<DCB> saved = Settings()) {
    // Runs at the end of this block, so the settings are put back before either outcome reaches
    // the caller, also when a register read throws.
    const ScopeExit restore([&] { ApplySettings(*saved); });
    // A line that the driver uses for handshaking cannot be driven by hand.
    DCB manual = *saved;
    manual.fDtrControl = DTR_CONTROL_ENABLE;
    manual.fRtsControl = RTS_CONTROL_ENABLE;
    ApplySettings(manual);
    if (ModemLinesFollow()) return true;
  }
  debugPrintf("One of the external loopback connections could not be verified.\n");
  // Unreadable settings and lines that do not follow both end here; the method never answers
  // false.
  throw KorError(serialerror::kPins);
}

std::optional<DCB> WinSerialDevice::Settings() const {
  DCB settings{.DCBlength = sizeof(DCB)};
  if (GetCommState(handle_.get(), &settings) == FALSE) return std::nullopt;
  return settings;
}

bool WinSerialDevice::ApplySettings(DCB settings) {
  return SetCommState(handle_.get(), &settings) != FALSE;
}

bool WinSerialDevice::ApplyLineFormat(int32_t rate) {
  std::optional<DCB> settings = Settings();
  if (!settings) return false;
  // Only the first call saves. A port found at 9600, set to 115200 and then to 300, goes back to
  // 9600 on closing.
  if (!settingsFound_) settingsFound_ = settings;

  settings->BaudRate = rate;
  settings->ByteSize = 8;
  settings->Parity = NOPARITY;
  settings->StopBits = ONESTOPBIT;
  return ApplySettings(*settings);
}

bool WinSerialDevice::ApplyTimeouts() {
  COMMTIMEOUTS timeouts{};
  GetCommTimeouts(handle_.get(), &timeouts);
  // The total limit is multiplier times bytes plus constant: for one byte 100 * 1 + 100 = 200 ms.
  timeouts.ReadIntervalTimeout = kTimeoutMs;
  timeouts.ReadTotalTimeoutMultiplier = kTimeoutMs;
  timeouts.ReadTotalTimeoutConstant = kTimeoutMs;
  timeouts.WriteTotalTimeoutMultiplier = kTimeoutMs;
  timeouts.WriteTotalTimeoutConstant = kTimeoutMs;
  return SetCommTimeouts(handle_.get(), &timeouts) != FALSE;
}

// Raises DTR, and answers the status bit of the ring indicator if that follows.
uint8_t WinSerialDevice::ProbeRingIndicator() {
  EscapeCommFunction(handle_.get(), SETDTR);
  const uint8_t status = ReadRegister(UartRegister::ModemStatus);
  debugPrintf("Set DTR to test for Ring indicator, Modem_Status = 0x%X\n", status);

  const uint8_t ring = status & msr::kRingIndicator;
  debugPrintf("%s", ring != 0
                        ? "Test for Ring Indicator passed.  Testing will be for Loopback type 2\n"
                        : "Test for Ring Indicator failed.  Testing will be for Loopback type 1\n");
  return ring;
}

// Takes DTR and RTS through their four combinations, all of them whatever the first ones show.
bool WinSerialDevice::ModemLinesFollow() {
  // The probe must come first, as it leaves DTR raised for the first two steps. With ring the DTR
  // bits make 0xE0, without it 0xA0, so the steps expect 0xF0 or 0xB0, then 0xE0 or 0xA0, then
  // 0x10, then 0.
  const int fromDtr = ProbeRingIndicator() | msr::kCarrierDetect | msr::kDataSetReady;
  const int fromRts = msr::kClearToSend;

  bool follow = true;
  const auto step = [&](const char* label, std::initializer_list<DWORD> changes, int expected) {
    for (const DWORD change : changes) EscapeCommFunction(handle_.get(), change);
    // The low four bits flag changes since the last read and would spoil the comparison.
    const int inputs = ReadRegister(UartRegister::ModemStatus) & msr::kInputs;
    debugPrintf("%s, Modem_Status = 0x%X\n", label, inputs);
    if (inputs != expected) follow = false;
  };
  step("Set RTS", {SETRTS}, fromDtr | fromRts);
  step("Cleared RTS", {CLRRTS}, fromDtr);
  step("Cleared DTR and Set RTS", {SETRTS, CLRDTR}, fromRts);
  step("Cleared RTS", {CLRRTS}, 0);
  return follow;
}

}  // namespace comprobe
