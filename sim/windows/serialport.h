#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "sim/uart.h"
#include "sim/windows/clock.h"
#include "sim/windows/devices.h"
#include "sim/windows/faults.h"

namespace sim {

/// One UART with the system's serial driver on top of it. The driver keeps no copy of the line's
/// settings and leaves them alone at open and close, so whatever changes was the program's doing.
class SerialPort {
 public:
  /// A write that reached the UART by port I/O, behind the driver's back.
  struct DirectWrite {
    uint8_t offset;
    uint8_t value;

    bool operator==(const DirectWrite&) const = default;
  };

  explicit SerialPort(Clock& clock) : clock_(clock) {}

  /// The port has one user at a time; a second one gets null and ERROR_ACCESS_DENIED.
  std::unique_ptr<OpenDevice> Open(const OpenRequest& request);

  /// The port behind an open handle; null for any other device.
  static SerialPort* Behind(OpenDevice* device);

  // The driver's operations. A failure sets the last error.
  BOOL GetState(DCB* settings);
  BOOL SetState(DCB* settings);
  BOOL GetTimeouts(COMMTIMEOUTS* timeouts);
  BOOL SetTimeouts(COMMTIMEOUTS* timeouts);
  BOOL Escape(DWORD function);

  void WriteDirectly(uint8_t offset, uint8_t value);

  bool isOpen() const { return open_; }
  const std::vector<DirectWrite>& directWrites() const { return directWrites_; }

  /// Empties the records of what was written and sent.
  void ForgetHistory() {
    directWrites_.clear();
    uart.ForgetSent();
  }

  /// Direct writes while the program did not hold the port: another program might have.
  int strayWrites() const { return strayWrites_; }

  /// Transfers without a time-out that could not finish. On Windows they would never return.
  int endlessWaits() const { return endlessWaits_; }

  Uart uart;

  /// What the user puts on the connector when asked to.
  std::optional<Plug> plugAtHand;

  /// Another program has the port open.
  bool inUse = false;

  /// The driver's faults, by such names as "GetCommState" or "ReadFile".
  Faults faults;

 private:
  class Opened;

  IoResult Read(std::span<uint8_t> buffer);
  IoResult Write(std::span<const uint8_t> bytes);
  bool AwaitStatus(uint8_t bit);
  IoResult TimeOut(uint64_t milliseconds, DWORD count);
  void DriveLine(uint8_t bit, bool on);

  Clock& clock_;
  bool open_ = false;
  COMMTIMEOUTS timeouts_{};
  std::vector<DirectWrite> directWrites_;
  int strayWrites_ = 0;
  int endlessWaits_ = 0;
};

}  // namespace sim
