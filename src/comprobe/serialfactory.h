#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "comprobe/serialdevice.h"
#include "framework/deviceset.h"

namespace comprobe {

/// The name of every serial device, before its number.
inline constexpr const char* kCommPort = "commPort";

/// Finds the machine's serial ports and makes their devices.
class SerialFactory {
 public:
  static constexpr int32_t kNoVirtualPort = -1;

  /// The one factory, made on first use and again after `DeleteInstance`.
  static SerialFactory& GetInstance();
  static void DeleteInstance();

  /// A device without a base address. Raises `KorError` when memory is short.
  std::unique_ptr<SerialDevice> CreateDevice(int32_t portNumber, const std::string& name) const;

  /// Adds a device for each port that the system lists at a legacy base, other than the virtual
  /// one. Answers the empty text.
  std::string CreateDevices(DeviceSet& devices) const;

  /// The index in `LegacyPorts` of the port that the management processor emulates. It may lie
  /// beyond the table.
  int32_t GetVirtualPorts() const;

  void AddSerialPort(DeviceSet& devices, int32_t portNumber, const std::string& name,
                     int32_t baseAddress) const;
};

}  // namespace comprobe
