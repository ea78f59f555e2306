#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <utility>

#include "sim/bytes.h"

namespace sim {

/// A device on one of the management processor's I2C buses.
class I2cDevice {
 public:
  virtual ~I2cDevice() = default;

  /// One transaction, which writes and then reads. False when the device does not acknowledge.
  virtual bool Transfer(std::span<const uint8_t> written, std::span<uint8_t> read) = 0;
};

/// A serial EEPROM. A write starts with the offset; reading and writing go on from there, and wrap
/// at the end.
class I2cEeprom final : public I2cDevice {
 public:
  enum class Offset { OneByte, HighByteFirst, LowByteFirst };

  explicit I2cEeprom(Bytes contents = Bytes(256), Offset offset = Offset::OneByte)
      : memory(std::move(contents)), offset_(offset) {}

  bool Transfer(std::span<const uint8_t> written, std::span<uint8_t> read) override;

  Bytes memory;

  /// It still acknowledges a write.
  bool writeProtected = false;

  /// How many transactions it ignores while it stores what was written.
  int writeCycle = 2;

 private:
  uint8_t& NextByte() { return memory[position_++ % memory.size()]; }

  Offset offset_;
  size_t position_ = 0;
  int busyFor_ = 0;
};

/// A microcontroller that answers a command with a 16-bit value. Each direction ends in a byte that
/// makes it sum to 0.
class Pic final : public I2cDevice {
 public:
  bool Transfer(std::span<const uint8_t> written, std::span<uint8_t> read) override;

  /// By command.
  std::map<uint8_t, uint16_t> values;
};

/// A DS2482 bridge with one EEPROM on its 1-Wire bus.
class OneWireBridge final : public I2cDevice {
 public:
  explicit OneWireBridge(Bytes contents) : memory(std::move(contents)) {}

  bool Transfer(std::span<const uint8_t> written, std::span<uint8_t> read) override;

  Bytes memory;

 private:
  uint8_t ReadFromWire();

  /// What the EEPROM has been sent since the last reset, and how much has been read from it.
  Bytes sent_;
  size_t bytesRead_ = 0;
  bool wasReset_ = false;
  uint8_t dataRegister_ = 0;
};

}  // namespace sim
