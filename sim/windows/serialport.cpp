/*
 * Plays the serial driver on top of a simulated UART. `Open` hands out a device that holds the
 * port until it is destroyed, and its transfers poll the line status before each byte. The state
 * calls translate between a DCB and the UART's registers, so they also see what direct port writes
 * have changed. Only the time-outs are kept here. A transfer that cannot finish moves the
 * simulated clock on instead of really waiting.
 */
#include "sim/windows/serialport.h"

#include <algorithm>
#include <array>

#include "sim/windows/real.h"

namespace sim {
namespace {

// The line control register: the word length less 5, a bit for more than one stop bit, the parity.
constexpr BYTE kShortestWord = 5;
constexpr BYTE kLongestWord = 8;
constexpr uint8_t kWordLengthBits = 0x03;
constexpr uint8_t kLongStopBit = 0x04;
constexpr uint8_t kParityBits = 0x38;
constexpr std::array<uint8_t, 5> kParities = {0x00, 0x08, 0x18, 0x28, 0x38};  // From NOPARITY on.

}  // namespace

// The object's lifetime is the hold on the port: construction takes it and destruction gives it
// back. It keeps a reference, so the port must outlive it.
class SerialPort::Opened final : public OpenDevice {
 public:
  explicit Opened(SerialPort& port) : port_(port) { port_.open_ = true; }
  ~Opened() override { port_.open_ = false; }

  IoResult Read(std::span<uint8_t> buffer) override { return port_.Read(buffer); }
  IoResult Write(std::span<const uint8_t> bytes) override { return port_.Write(bytes); }
  SerialPort& port() const { return port_; }

 private:
  SerialPort& port_;
};

std::unique_ptr<OpenDevice> SerialPort::Open(const OpenRequest& request) {
  using Result = std::unique_ptr<OpenDevice>;
  // Only an exclusive, synchronous open of an existing port for both reading and writing is
  // accepted.
  if (request.access != (GENERIC_READ | GENERIC_WRITE) || request.sharing != 0 ||
      request.disposition != OPEN_EXISTING || (request.flags & FILE_FLAG_OVERLAPPED) != 0) {
    return failWith<Result>(ERROR_INVALID_PARAMETER);
  }
  if (inUse || open_) return failWith<Result>(ERROR_ACCESS_DENIED);
  // Each open starts with all time-outs at zero, so none carry over from the previous user.
  timeouts_ = {};
  return std::make_unique<Opened>(*this);
}

SerialPort* SerialPort::Behind(OpenDevice* device) {
  // The cast gives null both for another kind of device and for a null pointer.
  const auto* opened = dynamic_cast<Opened*>(device);
  return opened != nullptr ? &opened->port() : nullptr;
}

BOOL SerialPort::GetState(DCB* settings) {
  if (faults.Strikes("GetCommState")) return FALSE;
  const uint8_t lcr = uart.Read(Uart::Lcr);
  const uint8_t mcr = uart.Read(Uart::Mcr);
  const auto* parity = std::ranges::find(kParities, lcr & kParityBits);

  *settings = {.DCBlength = sizeof(DCB), .BaudRate = uart.baud(), .fBinary = TRUE};
  settings->fDtrControl = (mcr & Uart::kMcrDtr) != 0 ? DTR_CONTROL_ENABLE : DTR_CONTROL_DISABLE;
  settings->fRtsControl = (mcr & Uart::kMcrRts) != 0 ? RTS_CONTROL_ENABLE : RTS_CONTROL_DISABLE;
  // An LCR of 0x1B reads as 8 bits (5 + 3), even parity (0x18 is entry 2) and one stop bit.
  settings->ByteSize = static_cast<BYTE>(kShortestWord + (lcr & kWordLengthBits));
  // The patterns that are not in the table have the parity enable bit clear, so they count as no
  // parity.
  settings->Parity = static_cast<BYTE>(parity != kParities.end() ? parity - kParities.begin() : 0);
  // One register bit stands for both longer settings, so ONE5STOPBITS comes back as TWOSTOPBITS.
  settings->StopBits = (lcr & kLongStopBit) != 0 ? TWOSTOPBITS : ONESTOPBIT;
  return TRUE;
}

BOOL SerialPort::SetState(DCB* settings) {
  if (faults.Strikes("SetCommState")) return FALSE;
  // Everything is checked before the first register write, so a refused call leaves the UART as it
  // was. The rate limits also rule out a division by zero and a divisor of 0.
  if (settings->BaudRate == 0 || settings->BaudRate > Uart::kTopBaud ||
      settings->ByteSize < kShortestWord || settings->ByteSize > kLongestWord ||
      settings->Parity >= kParities.size()) {
    return failWith(ERROR_INVALID_PARAMETER);
  }
  const DWORD divisor = Uart::kTopBaud / settings->BaudRate;
  const int stopBits = settings->StopBits != ONESTOPBIT ? kLongStopBit : 0;

  // While the latch bit is set, the data and interrupt enable offsets reach the two halves of the
  // divisor. The last write sets the framing and clears the latch; until then, data could not be
  // sent. Eight bits, even parity and two stop bits give 0x03 | 0x04 | 0x18 = 0x1F.
  uart.Write(Uart::Lcr, Uart::kLcrDivisorLatch);
  uart.Write(Uart::Data, LOBYTE(divisor));
  uart.Write(Uart::Ier, HIBYTE(divisor));
  uart.Write(Uart::Lcr, static_cast<uint8_t>((settings->ByteSize - kShortestWord) | stopBits |
                                             kParities[settings->Parity]));
  // The handshake modes count as on, since only the DISABLE value lowers a line.
  DriveLine(Uart::kMcrDtr, settings->fDtrControl != DTR_CONTROL_DISABLE);
  DriveLine(Uart::kMcrRts, settings->fRtsControl != RTS_CONTROL_DISABLE);
  return TRUE;
}

BOOL SerialPort::GetTimeouts(COMMTIMEOUTS* timeouts) {
  if (faults.Strikes("GetCommTimeouts")) return FALSE;
  *timeouts = timeouts_;
  return TRUE;
}

BOOL SerialPort::SetTimeouts(COMMTIMEOUTS* timeouts) {
  if (faults.Strikes("SetCommTimeouts")) return FALSE;
  timeouts_ = *timeouts;
  return TRUE;
}

BOOL SerialPort::Escape(DWORD function) {
  if (faults.Strikes("EscapeCommFunction")) return FALSE;
  if (function == SETDTR || function == CLRDTR) {
    DriveLine(Uart::kMcrDtr, function == SETDTR);
  } else if (function == SETRTS || function == CLRRTS) {
    DriveLine(Uart::kMcrRts, function == SETRTS);
  } else {
    return failWith(ERROR_INVALID_PARAMETER);
  }
  return TRUE;
}

void SerialPort::WriteDirectly(uint8_t offset, uint8_t value) {
  // A stray write is counted but still recorded and carried out.
  if (!open_) ++strayWrites_;
  directWrites_.push_back({offset, value});
  uart.Write(offset, value);
}

IoResult SerialPort::Read(std::span<uint8_t> buffer) {
  if (const DWORD error = faults.Next("ReadFile")) return {error};
  // A constant of 100 and a multiplier of 2 allow 120 ms for 10 bytes. The interval time-out plays
  // no part.
  const uint64_t limit =
      timeouts_.ReadTotalTimeoutConstant + timeouts_.ReadTotalTimeoutMultiplier * buffer.size();
  DWORD count = 0;
  for (uint8_t& byte : buffer) {
    // The bytes read so far stay in the buffer and are counted, but the clock is charged the whole
    // limit.
    if (!AwaitStatus(Uart::kLsrDataReady)) return TimeOut(limit, count);
    byte = uart.Read(Uart::Data);
    ++count;
  }
  return {.count = count};
}

IoResult SerialPort::Write(std::span<const uint8_t> bytes) {
  if (const DWORD error = faults.Next("WriteFile")) return {error};
  const uint64_t limit =
      timeouts_.WriteTotalTimeoutConstant + timeouts_.WriteTotalTimeoutMultiplier * bytes.size();
  DWORD count = 0;
  for (const uint8_t byte : bytes) {
    if (!AwaitStatus(Uart::kLsrCanSend)) return TimeOut(limit, count);
    uart.Write(Uart::Data, byte);
    ++count;
  }
  return {.count = count};
}

// Whether the bit is set once the wire's delay is over.
bool SerialPort::AwaitStatus(uint8_t bit) {
  // The bound is inclusive: with `pollsPerByte` at 0 the status is still read once, and with 3 up
  // to four times.
  for (uint32_t polls = 0; polls <= uart.pollsPerByte; ++polls) {
    if ((uart.Read(Uart::Lsr) & bit) != 0) return true;
  }
  return false;
}

// To Windows a time-out is a success with fewer bytes.
IoResult SerialPort::TimeOut(uint64_t milliseconds, DWORD count) {
  // Zero means that no total time-out was set. The wait is counted here so that the simulation
  // itself does not hang.
  if (milliseconds == 0) ++endlessWaits_;
  clock_.Advance(milliseconds);
  return {.count = count};
}

void SerialPort::DriveLine(uint8_t bit, bool on) {
  // The register is read back first so that its other bits survive the change.
  const uint8_t mcr = uart.Read(Uart::Mcr);
  uart.Write(Uart::Mcr, static_cast<uint8_t>(on ? mcr | bit : mcr & ~bit));
}

}  // namespace sim
