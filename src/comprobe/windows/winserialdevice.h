#pragma once

#include "common/windows/win32.h"

#include <memory>
#include <optional>
#include <string>

#include "common/windows/handle.h"
#include "comprobe/serialdevice.h"

namespace comprobe {

/// A serial port with the Win32 communications calls as its way through the operating system.
class WinSerialDevice final : public SerialDevice {
 public:
  static constexpr const char* kClassName = "WinSerialDevice";

  WinSerialDevice() = default;
  WinSerialDevice(int32_t portNumber, const std::string& name) : SerialDevice(portNumber, name) {}

  /// An open port has one holder, so a copy starts closed.
  WinSerialDevice(const WinSerialDevice& other) : SerialDevice(other) {}
  WinSerialDevice& operator=(const WinSerialDevice& other);

  void Stream(ptstream& stream, bool out, int32_t version) override;
  Persistent* Assign(const Persistent& other) override { return assignFrom(*this, other); }
  const char* GetClassName() const override { return kClassName; }
  std::unique_ptr<Persistent> Clone() const override;

  /// Tries the COM name, then the device path of the ACPI serial port with that instance number.
  void Open() override;

  /// First puts back the settings that `OsSetBaud` found: Windows keeps them for the next program.
  void Close() override;

  /// A transfer then gives up after about 200 ms.
  void OsSetBaud(int32_t rate) override;
  void OsWriteByte(uint8_t byte) override;
  uint8_t OsReadByte() override;

  void Acquire() override { Open(); }
  void Release() override { Close(); }

  /// The plug wires RTS to CTS, and DTR to DSR and DCD; one of type 2 also wires DTR to RI.
  bool PinTest() override;

 private:
  std::optional<DCB> Settings() const;
  bool ApplySettings(DCB settings);
  bool ApplyLineFormat(int32_t rate);
  bool ApplyTimeouts();
  uint8_t ProbeRingIndicator();
  bool ModemLinesFollow();

  Handle handle_;
  std::optional<DCB> settingsFound_;
};

}  // namespace comprobe
