#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes/byteview.h"
#include "common/xml/xmlobject.h"
#include "hardware/mgmt/channel.h"
#include "hardware/mgmt/controller/topology.h"
#include "hardware/mgmt/fru/fruparser.h"
#include "hardware/mgmt/i2ccontroller.h"
#include "hardware/mgmt/packets.h"

namespace comprobe {

/// The client of the management processor's I2C engine, its login and its XML service.
///
/// It has two channels, each with retry rules of its own: the I2C channel and the diagnosis
/// channel. A *whole operation* takes the `ChannelLock`, opens its channel, and closes it on every
/// way out before it gives the lock back. The *steps* from which those are made take no lock; that
/// is left to whoever calls them.
///
/// Failures are raised as a `KorError` filled from the error catalogue, unless said otherwise.
class WendleController : public I2CController {
 public:
  static constexpr const char* kClassName = "WendleController";
  static constexpr size_t kBlockSize = 16;
  static constexpr size_t kEepromHalfSize = 128;

  /// A blank object, to be filled from a state file.
  WendleController() = default;

  /// Takes the I2C topology from an element of the system configuration, which may be empty, and
  /// calls `GetIOBaseAddress`.
  explicit WendleController(const XmlObject& configuration);

  /// A copy has no open channel.
  WendleController(const WendleController& other) : I2CController(other), state_(other.state_) {}
  WendleController& operator=(const WendleController& other);
  ~WendleController() override;

  // The management processor as a PCI device (controller/discovery.cpp).

  /// 0 when no management processor was found.
  virtual uint16_t GetIOBase() const { return state_.ioBase; }

  /// Looks for the management processor in the PCI summary and keeps its I/O base. The errors of
  /// getting and parsing the summary pass through.
  void GetIOBaseAddress();

  /// Switches the multiplexer to `bus`, if there is one to switch.
  void SetI2CBus(uint8_t bus);

  // Whole operations on the I2C channel (controller/i2ctransactions.cpp). Where a transaction
  // writes or reads all of a span, more than `kMaxI2CCount` bytes are refused.

  uint8_t ReadByte(uint8_t bus, uint8_t address, uint8_t offset) override;
  void WriteByte(uint8_t bus, uint8_t address, uint8_t value, uint8_t offset) override;
  bool IsDevicePresent(uint8_t bus, uint8_t address) override;

  /// Whether a device answers a read of its first byte.
  virtual bool isEepromInstall(uint8_t bus, uint8_t address);

  /// A transaction that the management processor fails raises `std::domain_error`.
  virtual uint8_t ReadI2CByte(uint8_t bus, uint8_t address, uint8_t offset);

  /// Writes, waits until the device answers again, and reads back. Fails like `ReadI2CByte`.
  virtual void WriteI2CByte(uint8_t bus, uint8_t address, uint8_t offset, uint8_t value);

  /// Asks a PIC fifteen times and answers the last value whose checksum was right. Raises
  /// `std::domain_error` when there was none, or when the last transaction failed.
  virtual uint16_t ReadPicBytes(uint8_t bus, uint8_t address, uint8_t command, uint8_t writeCount,
                                uint8_t readCount);

  /// Overwrites `destination` also when the management processor fails the transaction.
  virtual void ReadBlock(uint8_t bus, uint8_t address, uint8_t offset,
                         std::span<uint8_t, kBlockSize> destination);

  /// Half of a 256-byte EEPROM, with the lock taken anew for each block.
  virtual void Read128(uint8_t bus, uint8_t address, bool upperHalf,
                       std::span<uint8_t, kEepromHalfSize> destination);
  virtual void WriteBlock(uint8_t bus, uint8_t address, ByteView source);
  virtual void WriteRead(uint8_t bus, uint8_t address, std::span<uint8_t> destination,
                         ByteView source);

  /// Hands the management processor the contents of its own EEPROM.
  virtual void SendEepromPacket(std::span<const uint8_t, kXmcEepromSize> source);

  // The I2C channel's exchange (controller/commandexchange.cpp).

  /// A whole operation with a packet of the caller's, whose sequence number it sets. `reply` takes
  /// as much of the reply as it can hold; the error code in it is the caller's to judge.
  virtual void SendRawPacket(std::span<uint8_t> request, std::span<uint8_t> reply);

  /// Steps that open the channel: at once, or after a restart, with up to two minutes of waiting.
  virtual void XmcInitialize();
  virtual void XmcOpen();

  /// A step: exchanges the packet in the send buffer for one in the reply buffer.
  void SendCommand();

  /// Zeroes the packet in the send buffer, all but its size, sequence and command. Answers 0.
  virtual int32_t ClearPacket();

  /// A step: closes the channel, if it is open.
  virtual void Close();

  // Steps on the diagnosis channel (controller/diagnosischannel.cpp, diagnosistransactions.cpp).

  virtual void PowerSupplyDiagnosisChannelOpen();

  /// A close that fails raises, and keeps the channel for another try.
  virtual void PowerSupplyDiagnosisChannelClose();

  /// One I2C transaction, repeated with acknowledge polls in between while it fails. Answers how
  /// many bytes of `destination` were filled.
  virtual size_t PowerSupplyDiagnosisWriteRead(uint8_t engine, uint8_t address,
                                               std::span<uint8_t> destination, ByteView source);
  virtual uint8_t PowerSupplyDiagnosisRead(uint8_t engine, uint8_t address, uint8_t offset);
  virtual void PowerSupplyDiagnosisWrite(uint8_t engine, uint8_t address, uint8_t offset,
                                         uint8_t value);

  /// Sends all of `request`, again with a new sequence number while its reply does not come. The
  /// statuses are those of the last send and receive, also when it raises.
  virtual void PowerSupplyDiagnosisSendReceivePacket(std::span<uint8_t> request,
                                                     ChannelStatus& sendStatus,
                                                     std::span<uint8_t> reply,
                                                     ChannelStatus& receiveStatus);

  /// Sends as much of `request` as its size field says.
  virtual void PowerSupplyDiagnosisSendOnly(ByteView request);

  /// Waits 30 seconds for any packet and answers its length. A failure closes the channel.
  virtual int32_t PowerSupplyDiagnosisReceiveOnly(std::span<uint8_t> reply);

  // The management processor's services (controller/login.cpp, xmlpassthrough.cpp).

  /// A whole operation: whether the login was accepted. Name and password are cut to 24
  /// characters, and are neither kept nor traced.
  virtual bool LoginLogoutWithPassword(uint8_t selector, std::string_view userName,
                                       std::string_view password);

  /// A whole operation: runs a command of at most `kMaxXmlTextSize` bytes in the management
  /// processor's configuration language, and appends what it answers.
  virtual void SendXmlPassThrough(std::string_view command, std::string& answer);

  /// A step: sends one pass-through packet and appends the pieces of its answer. An answer that
  /// reports a failure, stays busy or never ends closes the channel and raises.
  virtual void ParseXmlPassThroughReply(std::string_view text, std::string& answer,
                                        uint16_t ordinal);

  // FRU EEPROMs (controller/frueeproms.cpp).

  /// A whole operation: the text that `VxFruParser` makes of an EEPROM in `mode`; empty when
  /// no device answers. `lowByteFirst` is the order in which the EEPROM takes its two offset bytes.
  virtual std::string GetFruData(uint8_t engine, uint8_t address, bool lowByteFirst,
                                 const std::string& name, FruOutputMode mode);

  /// `GetFruData` for just the multi-records, which hold the port identifiers.
  std::string GetMezzanineFruData(uint8_t bus, uint8_t address, bool lowByteFirst,
                                  const std::string& name);

  /// Appends the port identifiers of every FRU that the system configuration lists for the slot.
  /// Raises when it lists none.
  void GetMezzanineFruValues(uint8_t slot, std::vector<std::string>& values);

  // Persistence.

  static std::unique_ptr<Persistent> CreateInstance();

  /// A row of the load-time list.
  static void RegisterClass();

  void Stream(ptstream& stream, bool out, int32_t version) override;
  Persistent* Assign(const Persistent& other) override { return assignFrom(*this, other); }
  const char* GetClassName() const override { return kClassName; }
  std::unique_ptr<Persistent> Clone() const override;

 private:
  class CommandExchange;
  class I2CSession;
  class DiagnosisSession;

  using PacketBuffer = std::array<uint8_t, 6144>;
  using StagingArea = std::array<uint8_t, kMaxPacketSize>;

  /// All that is copied and saved. State files hold the reserved members too, and whole buffers.
  struct State {
    I2CTopology topology;
    uint16_t ioBase = 0;
    PacketBuffer sendBuffer{};
    PacketBuffer replyBuffer{};
    StagingArea sendStaging{};
    StagingArea receiveStaging{};
    uint16_t reservedWord1 = 0;
    uint16_t reservedWord2 = 0;
    StagingArea reservedBlock1{};
    StagingArea reservedBlock2{};
    std::string reservedText;
  };

  /// How far past the end of a packet its buffer is cleared.
  static constexpr size_t kClearMargin = 16;

  static ChannelLibrary& library() { return channelLibraries().wendleController; }

  void CloseChannels() noexcept;
  void PrepareToOpen();

  /// Closes the diagnosis channel; a failure to do so is only traced.
  void CloseDiagnosisQuietly() noexcept;

  /// Closes the diagnosis channel and raises; a failure to close does not replace the error.
  [[noreturn]] void CloseAndRaise(const std::string& message, const std::string& details = {});

  /// Sends `request` by way of the two buffers, and answers the start of the reply.
  I2CTransactionPacket Exchange(ByteView request);

  /// A whole operation of one transaction.
  I2CTransactionPacket Transact(uint8_t bus, uint8_t address, ByteView written, size_t readCount);

  I2CTransactionPacket ExchangeForDiagnosis(I2CTransactionPacket& request);
  I2CTransactionPacket RetryWithPolling(I2CTransactionPacket& request, I2CTransactionPacket& poll);
  void PollForAcknowledge(I2CTransactionPacket& poll);

  /// Appends pieces up to the reply that ends them, and answers that reply's error code.
  uint32_t ReceiveXmlAnswer(std::string& answer, int& piecesLeft);

  State state_;
  Channel i2cChannel_{library()};
  Channel diagnosisChannel_{library()};
};

}  // namespace comprobe
