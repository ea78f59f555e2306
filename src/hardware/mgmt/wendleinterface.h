#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/bytes/byteview.h"
#include "hardware/mgmt/channel.h"
#include "hardware/mgmt/packets.h"

namespace comprobe {

/// What the management processor says about itself.
struct XmcStatus {
  uint32_t firmwareMajor = 0;
  uint32_t firmwareMinor = 0;
  uint32_t firmwareWord = 0;  ///< The major version above the eight bits of the minor.
  uint32_t hardwareVersion = 0;
  uint8_t application = 0;
  uint8_t boardClass = 0;
};

/// The newer client of the management processor's command channel.
///
/// Each command takes the `ChannelLock`, opens a channel, and closes it on every way out before it
/// gives the lock back. The lock's error passes through unless said otherwise. No command is fast:
/// a management processor that does not answer costs tens of seconds.
class WendleInterface {
 public:
  /// Asks the management processor for its versions. Without it, or without the channel library,
  /// they stay 0 and the object is not usable; that is no error.
  WendleInterface();

  /// Asks nothing, so the object is not usable.
  explicit WendleInterface(uint16_t ioBase) : ioBase_(ioBase) {}

  /// A copy has no open channel.
  WendleInterface(const WendleInterface& other);
  WendleInterface& operator=(const WendleInterface& other);
  virtual ~WendleInterface();

  uint16_t GetIOBase() const { return ioBase_; }

  /// Whether the constructor found a working channel and a firmware that is recent enough.
  bool usable() const { return usable_; }

  /// From the last status query that succeeded.
  uint32_t firmwareMajor() const { return status_.firmwareMajor; }
  uint32_t firmwareMinor() const { return status_.firmwareMinor; }
  uint32_t hardwareVersion() const { return status_.hardwareVersion; }

  // The channel (interface/exchange.cpp). These report a failure by its status alone.

  /// Whether a channel can be created. Takes the lock.
  static bool checkxmcdriver();

  /// The channel library's text for a status; empty when it has none.
  static std::string StatusText(ChannelStatus status);

  /// These take no lock.
  ChannelStatus OpenChannel();
  ChannelStatus CloseChannel();

  /// A whole exchange: lock, `OpenChannel`, `SendPacket`, `CloseChannel`. Answers the first
  /// failure.
  template <ChannelPacket Reply, ChannelPacket Request>
  ChannelStatus SendMPIFPacket(Reply& reply, const Request& request) {
    return SendMPIFPacket(writableBytesOf(reply), bytesOf(request));
  }
  ChannelStatus SendMPIFPacket(std::span<uint8_t> reply, ByteView request);

  /// Sends on the open channel, which it replaces if that fails, and waits for the reply. `reply`
  /// changes only for a packet that answers this request; any other counts as none.
  ChannelStatus SendPacket(std::span<uint8_t> reply, ByteView request);

  // The Ventrum command set (interface/ventrum.cpp).

  /// A whole exchange of the caller's own packets, whose size fields say how much to send and to
  /// receive. It sets the request's sequence number and takes any packet for the reply. A size
  /// beyond its area gives `kChannelUnavailable`.
  ChannelStatus VentrumCommand(std::span<uint8_t> request, std::span<uint8_t> reply);

  /// The same on the open channel, without the lock.
  ChannelStatus SendAndReceive(std::span<uint8_t> request, std::span<uint8_t> reply);

  // Status and versions (interface/status.cpp).

  /// Asks for the status and keeps the versions, or raises `std::runtime_error`.
  XmcStatus isXMC4();

  /// Whether the management processor answers with its status flag at 1.
  bool GetStatus();

  /// Each asks anew, and is false when that fails in any way.
  bool IsFirmwareUsable();
  bool IsGeneration4Application();
  bool IsFirmwareAtLeast126();
  bool IsFirmwareAtLeast128();

  // IO bits (interface/iobits.cpp). Failures raise `KorError`.

  uint8_t ReadIOBitsAccessByte(int32_t operation, int32_t index);
  void WriteIOBitsAccessByte(int32_t operation, int32_t index, uint8_t value);

  /// An object that is not usable goes to the I/O port at `base` + `index` instead, where it has a
  /// `base`.
  uint8_t ReadIOBitsOp1(int32_t index);
  uint8_t ReadIOBitsOp2(int32_t index, int32_t base);
  uint8_t ReadIOBitsOp3(int32_t index, int32_t base);
  uint8_t ReadIOBitsOp10(int32_t index, int32_t base);
  void WriteIOBitsOp4(int32_t index, int32_t base, uint8_t value);
  void WriteIOBitsOp5(int32_t index, int32_t base, uint8_t value);

  // The network (interface/networkloopback.cpp).

  /// Has the management processor test its network port. Raises `KorError` when the test does not
  /// run or, from hardware version 3 on, when it loses or damages a packet.
  NetworkLoopbackReply TestNetworkLoopback(uint32_t mode, uint32_t packets);

  // What the management processor stores (interface/configuration.cpp). True on success.

  bool SetCLI_Configuration(uint8_t setting1, uint8_t setting2, uint8_t setting3, uint8_t setting4);

  /// Appends the EEPROM's `kXmcEepromSize` bytes.
  bool ReadXmcEeprom(std::vector<uint8_t>& bytes);

  /// Writes the first `kXmcEepromSize` bytes; fewer raise `std::out_of_range`.
  bool WriteXmcEeprom(ByteView bytes);
  bool ResetFactoryDefaultsUsers();

  // I2C devices (interface/i2ccommands.cpp). A failure answers false or nothing.

  /// Whether the device acknowledges its address.
  bool isDsEepromInstall(uint8_t bus, uint8_t device);

  /// Unlike its neighbours, this takes the address first.
  std::optional<uint8_t> ReadI2cByte(uint8_t deviceAddress, uint8_t engine, uint8_t offset);

  /// Writes at most `kMaxI2CCount` bytes, then reads one.
  std::optional<uint8_t> I2cCommand(uint8_t bus, uint8_t address, ByteView bytes);

  /// The commands of an I2C-to-1-Wire bridge of the DS2482 family. They report no failure, and
  /// others may use the bridge between any two of them.
  void OneWireReset(uint8_t bus, uint8_t address);
  void OneWireSkipRom(uint8_t bus, uint8_t address);
  void OneWireReadMemory(uint8_t bus, uint8_t address);
  void OneWireWriteByte(uint8_t bus, uint8_t address, uint8_t value);
  void OneWireReadByte(uint8_t bus, uint8_t address);

  /// The byte that `OneWireReadByte` fetched; 0 on failure.
  uint8_t ReadBridgeData(uint8_t bus, uint8_t address);

 private:
  /// What the trace calls the three steps of an exchange.
  struct StepNames {
    const char* open;
    const char* transfer;
    const char* close;
  };

  static ChannelLibrary& library() { return channelLibraries().wendleInterface; }

  /// Runs `transfer` on a channel of its own, under the lock.
  ChannelStatus RunExchange(const StepNames& names, const std::function<ChannelStatus()>& transfer);

  /// `isXMC4`, with nothing for any failure.
  std::optional<XmcStatus> TryStatus();

  Channel channel_{library()};
  uint16_t ioBase_ = 0;
  bool usable_ = false;
  XmcStatus status_;
};

}  // namespace comprobe
