#include "sim/uart.h"

#include <utility>

#include "sim/runaway.h"

namespace sim {
namespace {

constexpr uint8_t kIerBits = 0x0F;
constexpr uint8_t kIirNothingPending = 0x01;
constexpr uint8_t kFcrClearReceiver = 0x02;
constexpr uint8_t kLcrWordLength = 0x03;
constexpr uint8_t kMcrOut1 = 0x04;
constexpr uint8_t kMcrOut2 = 0x08;
constexpr uint8_t kMcrLoopback = 0x10;
constexpr uint8_t kMcrBits = 0x1F;
constexpr uint8_t kLsrIdle = 0x40;
constexpr uint8_t kMsrCts = 0x10;
constexpr uint8_t kMsrDsr = 0x20;
constexpr uint8_t kMsrRi = 0x40;
constexpr uint8_t kMsrDcd = 0x80;

constexpr uint8_t bitIf(bool condition, uint8_t bit) { return condition ? bit : 0; }

}  // namespace

uint8_t Uart::Read(uint8_t offset) {
  switch (offset) {
    case Data:
      if (IsLatched()) return static_cast<uint8_t>(divisor_);
      if (!dataReady_ && ++staleReads_ > kStaleReadBudget) {
        stopRunaway("the UART's receiver is read without end, and no byte arrives");
      }
      if (pollsLeft_ == 0) dataReady_ = false;
      return pollsLeft_ == 0 ? faults.data.Apply(received_) : 0xFF;
    case Ier:
      return IsLatched() ? static_cast<uint8_t>(divisor_ >> 8) : ier_;
    case Fcr:
      return kIirNothingPending;
    case Lcr:
      return faults.lineControl.Apply(lcr_);
    case Mcr:
      return ModemControl();
    case Lsr:
      return ReadLineStatus();
    case Msr:
      return ReadModemStatus();
    default:
      return scratch_;
  }
}

void Uart::Write(uint8_t offset, uint8_t value) {
  switch (offset) {
    case Data:
      if (!IsLatched()) return Send(value);
      divisor_ = static_cast<uint16_t>((divisor_ & 0xFF00) | value);
      break;
    case Ier:
      if (IsLatched()) {
        divisor_ = static_cast<uint16_t>((divisor_ & 0x00FF) | value << 8);
      } else {
        ier_ = value & kIerBits;
      }
      break;
    case Fcr:
      if ((value & kFcrClearReceiver) != 0) dataReady_ = false;
      break;
    case Lcr:
      lcr_ = value;
      break;
    case Mcr:
      mcr_ = value & kMcrBits;
      break;
    case Scratch:
      scratch_ = value;
      break;
    default:
      break;
  }
}

void Uart::Receive(uint8_t byte) {
  const int missingBits = kLcrWordLength - (faults.lineControl.Apply(lcr_) & kLcrWordLength);
  received_ = static_cast<uint8_t>(byte & (0xFF >> missingBits));
  dataReady_ = true;
  staleReads_ = 0;
}

bool Uart::IsLatched() const { return (faults.lineControl.Apply(lcr_) & kLcrDivisorLatch) != 0; }

uint8_t Uart::ModemControl() const {
  const uint8_t held = faults.modemControlPattern ? faults.modemControlPattern->Apply(mcr_) : mcr_;
  return faults.modemControl.Apply(held);
}

bool Uart::IsLoopedBack() const { return (ModemControl() & kMcrLoopback) != 0; }

uint8_t Uart::ModemInputs() const {
  const auto drives = [this](uint8_t bit) { return (ModemControl() & bit) != 0; };
  if (IsLoopedBack()) {
    return bitIf(drives(kMcrRts), kMsrCts) | bitIf(drives(kMcrDtr), kMsrDsr) |
           bitIf(drives(kMcrOut1), kMsrRi) | bitIf(drives(kMcrOut2), kMsrDcd);
  }
  if (plug != Plug::Type1 && plug != Plug::Type2) return 0;

  const bool dtr = drives(kMcrDtr) && IsIntact(Line::Dtr);
  const bool rts = drives(kMcrRts) && IsIntact(Line::Rts);
  return bitIf(rts && IsIntact(Line::Cts), kMsrCts) | bitIf(dtr && IsIntact(Line::Dsr), kMsrDsr) |
         bitIf(dtr && IsIntact(Line::Ri) && plug == Plug::Type2, kMsrRi) |
         bitIf(dtr && IsIntact(Line::Dcd), kMsrDcd);
}

uint8_t Uart::ReadLineStatus() {
  if (pollsLeft_ > 0) {
    --pollsLeft_;
    return faults.lineStatus.Apply(0);
  }
  return faults.lineStatus.Apply(kLsrIdle | kLsrCanSend | bitIf(dataReady_, kLsrDataReady));
}

// The lower four bits tell which inputs differ from the last read.
uint8_t Uart::ReadModemStatus() {
  const uint8_t inputs = ModemInputs();
  return static_cast<uint8_t>(inputs | (inputs ^ std::exchange(lastModemInputs_, inputs)) >> 4);
}

void Uart::Send(uint8_t byte) {
  if (sent_.empty() || sent_.back().baud != baud()) sent_.push_back({baud()});
  sent_.back().bytes.push_back(byte);
  pollsLeft_ = pollsPerByte;

  const bool throughPlug = plug != Plug::None && IsIntact(Line::TxD) && IsIntact(Line::RxD);
  if (!IsLoopedBack() && !throughPlug) return;
  // A receiver whose clock is off samples each bit in its neighbour's place.
  Receive(faults.badBaud == baud() ? static_cast<uint8_t>(byte << 1) : byte);
}

}  // namespace sim
