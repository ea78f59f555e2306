#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "common/bytes/byteview.h"
#include "vm/osi/driverhandle.h"
#include "vm/osi/osdevice.h"

namespace comprobe {

enum class HealthControlCode : uint32_t {
  Version = 0x720C8,
  ReadPort = 0x720D0,
  WritePort = 0x720D4,
  ReadPhysicalMemory = 0x72154,
  Command = 0x721E0,
  QueryPci = 0x721F8,
  EventLog = 0x7220C,
  ReadVariable = 0x72210,
  WriteVariable = 0x72214,
  Mode = 0x72220,
  TempLimit = 0x7223C,
  SdrInfo = 0x7224C,
  SdrExtension = 0x72260,
};

#pragma pack(push, 1)
struct HealthPortRecord {
  uint8_t width = 0;  ///< 1, 2 or 4 bytes.
  uint32_t port = 0;
  uint32_t value = 0;
  std::array<uint8_t, 8> reserved{};
};
#pragma pack(pop)
static_assert(sizeof(HealthPortRecord) == 17);

/// The health driver as Windows offers it. A request that is out of its limits, or is made after
/// `Close`, fails without reaching the driver.
class WindowsOsDevice final : public BaseOsDevice {
 public:
  /// Opens the driver, or raises the `int` -1.
  WindowsOsDevice();

  /// Takes a driver that is open already; null raises the `int` -1.
  explicit WindowsOsDevice(std::unique_ptr<DriverHandle> driver);

  /// A new device, or null when the driver does not open or memory is short.
  static std::unique_ptr<WindowsOsDevice> TryOpen();

  void Close() { driver_.reset(); }

  /// Sends any request, and traces its failure.
  bool HealthDeviceIoControl(HealthControlCode code, ByteView input, std::span<uint8_t> output,
                             uint32_t* returned = nullptr);

  /// True when all of `destination` was filled. The driver reaches no further than 4 GB.
  bool ReadPhysicalMemory(uint32_t address, std::span<uint8_t> destination);
  bool WritePort(HealthPortRecord& record);
  bool ReadPort(HealthPortRecord& record);

  /// Leaves the three numbers as they are when the driver does not tell.
  void getWindowsHealthDriverVersion(uint16_t& major, uint16_t& minor, uint16_t& build);

 private:
  bool submitEvRequest(EvRequest& request, uint32_t* actualSize) override;
  bool submitQuillRequest(QuillRequest& request) override;
  bool submitDtRequest(CommandRequest& request) override;
  bool submitReservedRequest(ReservedRequest& request) override;
  bool submitModeRequest(ModeRequest& request) override;
  bool sendCommand(const HealthCommandHeader& header, std::span<uint8_t> replyArea) override;
  bool submitTempLimitRequest(TempLimitRequest& request) override;
  bool submitTempReadRequest(SdrInfoRequest& request) override;
  bool submitKind8Request(SdrExtensionRequest& request) override;

  DriverAnswer Send(HealthControlCode code, ByteView input, std::span<uint8_t> output);
  bool SendDtCommand(const HealthCommandHeader& header, std::span<uint8_t> replyArea);
  bool SendAccessCommand(CommandRequest& request);
  DriverAnswer ReadVariable(const std::string& name, EvRequest& request, uint32_t& actualSize);
  DriverAnswer WriteVariable(const std::string& name, const EvRequest& request);
  std::optional<SdrReply> AskForSdr(HealthControlCode code, ByteView input);

  std::unique_ptr<DriverHandle> driver_;
};

/// Whether the health driver opened when this was first asked.
bool IsHealthDeviceOpenable();

/// What the health driver knows of a PCI function: 0 for nothing or without the driver, 255 when
/// the request fails. Raises the `int` -1 when the driver has gone since it was found.
uint32_t dvmQueryHealthDriverPci(uint8_t bus, uint8_t device, uint8_t function);

}  // namespace comprobe
