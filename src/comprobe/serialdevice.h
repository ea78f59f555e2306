#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "comprobe/uart.h"
#include "framework/device.h"

namespace comprobe {

/// A serial port of the PC's convention, and the interrupt that the convention gives it, whatever
/// the system reports.
struct LegacyPort {
  int32_t base;
  const char* irq;
};

/// Only ports at these base addresses become devices.
inline constexpr std::array<LegacyPort, 4> LegacyPorts = {{
    {0x3F8, "IRQ 4"},
    {0x2F8, "IRQ 3"},
    {0x3E8, "IRQ 4"},
    {0x2E8, "IRQ 3"},
}};

/// One serial port, and the two ways to drive it: through the registers of its UART, and through
/// the operating system's serial driver. Every failure is a `KorError`.
class SerialDevice : public Device {
 public:
  /// For a base address or a port number.
  static constexpr int32_t kNone = -1;

  /// Gives a discovered port its caption, its description and its base address.
  void FillDeviceInfo(int32_t portNumber, int32_t baseAddress);

  /// The tests write to the base address, so one that discovery cannot have given is a read error.
  void Stream(ptstream& stream, bool out, int32_t version) override;
  const char* ClassKeyword() const override { return "serialDevice"; }

  /// Also gives the device its tests, anew each time.
  void Describe(XmlObject& element, bool catalog) override;

  // The UART, by port I/O. Without a driver for that, every register reads 0.

  virtual void SetLoopback(bool on);
  virtual void WriteRegister(UartRegister offset, uint8_t value);
  virtual uint8_t ReadRegister(UartRegister offset);

  /// Sets 8N1 at a rate of `BaudTable`, with interrupts off and loopback on.
  virtual void SetBaud(int32_t rate);

  /// Each waits up to a second for the UART.
  virtual void WriteByte(uint8_t byte);
  virtual uint8_t ReadByte();

  // The operating system's driver.

  /// Opens the port for this device alone.
  virtual void Open() = 0;

  /// Does nothing when the port is not open.
  virtual void Close() = 0;

  /// Sets 8N1 at 300 baud or a rate of `BaudTable`, and the time-outs of the two transfers.
  virtual void OsSetBaud(int32_t rate) = 0;
  virtual void OsWriteByte(uint8_t byte) = 0;
  virtual uint8_t OsReadByte() = 0;

  /// Keeps other programs off the port while a test programs the UART.
  virtual void Acquire() {}
  virtual void Release() {}

  /// Checks the modem lines of the open port through a loopback plug. Answers true or raises.
  virtual bool PinTest() { return true; }

  int32_t baseAddress() const { return baseAddress_; }

  /// 1 for COM1.
  int32_t portNumber() const { return portNumber_; }

 protected:
  SerialDevice() = default;

  /// `name` loses its trailing digits, and outside the catalog gets the lowest free number.
  SerialDevice(int32_t portNumber, const std::string& name);

 private:
  void DescribeResources(XmlObject& element) const;
  void DescribeTests(XmlObject& element);
  uint32_t AddressOf(UartRegister offset) const;
  bool WaitForLineStatus(uint8_t bit);

  int32_t baseAddress_ = kNone;
  int32_t portNumber_ = kNone;
};

/// Holds a port from `Acquire` to `Release`.
class [[nodiscard]] PortHold {
 public:
  explicit PortHold(SerialDevice& port) : port_(port) { port_.Acquire(); }
  PortHold(const PortHold&) = delete;
  PortHold& operator=(const PortHold&) = delete;
  ~PortHold() { port_.Release(); }

 private:
  SerialDevice& port_;
};

/// The port that a serial test belongs to. Raises "Device not found" for a device of another kind,
/// and for a port without a base address, whose registers would be some other hardware's.
SerialDevice& portOf(const Test& test);

}  // namespace comprobe
