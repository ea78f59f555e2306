#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sim/bytes.h"

namespace sim {

/// What sits on a serial connector.
enum class Plug {
  None,
  DataOnly,  ///< TxD to RxD.
  Type1,     ///< Also RTS to CTS, and DTR to DSR and DCD.
  Type2,     ///< Also DTR to RI.
};

/// The signals between a UART and its connector.
enum class Line { TxD, RxD, Dtr, Rts, Cts, Dsr, Ri, Dcd };

/// Bits that read as 0 or as 1, whatever they should be.
struct StuckBits {
  uint8_t low = 0;
  uint8_t high = 0;

  uint8_t Apply(uint8_t value) const { return static_cast<uint8_t>((value & ~low) | high); }
};

/// A register that holds every value but one, which it keeps as another: a fault that only that
/// one pattern shows.
struct Misread {
  uint8_t written;
  uint8_t kept;

  uint8_t Apply(uint8_t value) const { return value == written ? kept : value; }
};

struct UartFaults {
  StuckBits data;
  StuckBits lineControl;
  StuckBits modemControl;
  StuckBits lineStatus;
  std::optional<Misread> modemControlPattern;

  /// The one rate at which bytes arrive damaged.
  std::optional<uint32_t> badBaud;

  /// A broken trace. The UART's own loopback does not use it.
  std::optional<Line> openLine;
};

/// A 16550 with its FIFOs and interrupts unused, register by register, and the plug on its
/// connector. It starts as firmware leaves it: 9600 baud, 8N1.
class Uart {
 public:
  /// Offsets from the base address.
  enum Register : uint8_t { Data, Ier, Fcr, Lcr, Mcr, Lsr, Msr, Scratch };
  static constexpr uint16_t kRegisterCount = 8;

  static constexpr uint32_t kTopBaud = 115'200;
  static constexpr uint8_t kLcrDivisorLatch = 0x80;
  static constexpr uint8_t kMcrDtr = 0x01;
  static constexpr uint8_t kMcrRts = 0x02;
  static constexpr uint8_t kLsrDataReady = 0x01;
  static constexpr uint8_t kLsrCanSend = 0x20;

  /// Far more reads of an empty receiver than any program that drains it makes.
  static constexpr uint32_t kStaleReadBudget = 100'000;

  /// Bytes that were sent one after another at one rate.
  struct Burst {
    uint32_t baud;
    Bytes bytes;

    bool operator==(const Burst&) const = default;
  };

  uint8_t Read(uint8_t offset);
  void Write(uint8_t offset, uint8_t value);

  /// A byte arrives. It overruns one that has not been read.
  void Receive(uint8_t byte);

  /// 0 while the divisor is.
  uint32_t baud() const { return divisor_ != 0 ? kTopBaud / divisor_ : 0; }
  const std::vector<Burst>& sent() const { return sent_; }
  void ForgetSent() { sent_.clear(); }

  Plug plug = Plug::Type1;
  UartFaults faults;

  /// The wire's delay: how many reads of the line status still find a byte on its way.
  uint32_t pollsPerByte = 0;

 private:
  bool IsLatched() const;
  uint8_t ModemControl() const;
  bool IsLoopedBack() const;
  bool IsIntact(Line line) const { return faults.openLine != line; }
  uint8_t ModemInputs() const;
  uint8_t ReadLineStatus();
  uint8_t ReadModemStatus();
  void Send(uint8_t byte);

  uint16_t divisor_ = 12;
  uint8_t ier_ = 0;
  uint8_t lcr_ = 0x03;
  uint8_t mcr_ = 0;
  uint8_t scratch_ = 0;
  uint8_t received_ = 0;
  bool dataReady_ = false;
  uint32_t pollsLeft_ = 0;
  uint32_t staleReads_ = 0;  ///< Of the receiver, since the last byte arrived.
  uint8_t lastModemInputs_ = 0;
  std::vector<Burst> sent_;
};

}  // namespace sim
