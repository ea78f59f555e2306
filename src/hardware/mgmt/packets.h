#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/bytes/byteview.h"
#include "settings.h"

// The packets of the management processor's channel. A reply repeats its request's sequence number
// and command. Unless a field says otherwise, an error code of 0 means success.

namespace comprobe {

/// The most that a channel carries at once.
inline constexpr size_t kMaxPacketSize = 4096;

enum class ChannelCommand : uint16_t {
  Status = 0x02,
  UserReset = 0x17,
  XmlPassThrough = 0x43,
  Eeprom = 0x70,
  I2CTransaction = 0x72,
  NetworkLoopback = 0x77,
  Login = 0x78,
  CliConfiguration = 0x84,
  IoBits = 0x88,
};

/// Set in the command of a reply.
inline constexpr uint16_t kReplyFlag = 0x8000;

/// Letters padded with zeros, which the firmware checks before it acts on a request.
using GuardWord = std::array<char, 8>;

consteval GuardWord makeGuardWord(std::string_view letters) {
  GuardWord word{};
  for (size_t i = 0; i < letters.size(); ++i) word.at(i) = letters[i];
  return word;
}

inline constexpr GuardWord TransactionGuardWord = makeGuardWord(settings::kTransactionGuardWord);
inline constexpr GuardWord EepromAccessGuardWord = makeGuardWord(settings::kEepromAccessGuardWord);
inline constexpr GuardWord UserResetGuardWord = makeGuardWord(settings::kUserResetGuardWord);
static_assert(EepromAccessGuardWord.back() == 0 && UserResetGuardWord.back() == 0,
              "The firmware wants these two terminated.");

/// The management processor's own EEPROM is read and written in one block.
inline constexpr size_t kXmcEepromSize = 128;

/// The most bytes that one I2C transaction writes, and reads.
inline constexpr size_t kMaxI2CCount = 32;

/// The most text that one pass-through packet holds.
inline constexpr size_t kMaxXmlTextSize = 2048;

enum class I2CReplyCode : uint32_t {
  Success = 0,
  TimedOut = 1,
  InvalidEngine = 2,
  InvalidTarget = 3,
  InvalidReadCount = 4,
  InvalidWriteCount = 5,
  BadGuardWord = 6,

  // The state of the bus, which only the diagnosis channel understands.
  BusSuccess = 100,
  BusError = 101,
  NotInitialized = 102,
  BusProtocol = 103,
  LostArbitration = 104,
  NoAcknowledge = 105,
  BusyTimeout = 106,
  MaxCycleTimeout = 107,
  MissedStop = 108,
};

#pragma pack(push, 1)

struct ChannelPacketHeader {
  uint16_t size = 0;  ///< Of the whole packet.
  uint16_t sequence = 0;
  uint16_t command = 0;
  uint16_t reserved = 0;
};
static_assert(sizeof(ChannelPacketHeader) == 8);

/// A reply that holds only an error code, and the start of most others.
struct ErrorCodeReply {
  ChannelPacketHeader header;
  uint32_t errorCode = 0;
};
static_assert(sizeof(ErrorCodeReply) == 12);

struct StatusRequest {
  static constexpr auto kCommand = ChannelCommand::Status;
  ChannelPacketHeader header;
};
static_assert(sizeof(StatusRequest) == 8);

struct StatusReply {
  ChannelPacketHeader header;
  uint32_t errorCode = 0;
  std::array<uint8_t, 4> unused1{};
  uint16_t firmwareWord = 0;  ///< The major version in the high byte, the minor in the low.
  std::array<uint8_t, 12> unused2{};
  uint32_t hardwareVersion = 0;
  std::array<uint8_t, 34> unused3{};
  uint8_t boardClass = 0;
  uint8_t unused4 = 0;
  uint8_t statusFlag = 0;
  uint8_t application = 0;
  std::array<uint8_t, 28> unused5{};
};
static_assert(sizeof(StatusReply) == 100);

/// Request and reply alike. It writes, then reads; with both counts 0 it only addresses the device.
struct I2CTransactionPacket {
  static constexpr auto kCommand = ChannelCommand::I2CTransaction;
  ChannelPacketHeader header;
  I2CReplyCode status = I2CReplyCode::Success;
  GuardWord guardWord{};
  uint16_t address = 0;
  uint8_t engine = 0;
  uint8_t writeCount = 0;
  uint8_t readCount = 0;  ///< In a reply, how many bytes were read.
  std::array<uint8_t, kMaxI2CCount> data{};
};
static_assert(sizeof(I2CTransactionPacket) == 57);

/// The older form of the EEPROM command. Its error code is an `I2CReplyCode`.
struct EepromCommandPacket {
  static constexpr auto kCommand = ChannelCommand::Eeprom;
  ChannelPacketHeader header;
  GuardWord guardWord = TransactionGuardWord;
  std::array<uint8_t, kXmcEepromSize> data{};
};
static_assert(sizeof(EepromCommandPacket) == 144);

/// The newer form of the EEPROM command.
struct EepromAccessRequest {
  static constexpr auto kCommand = ChannelCommand::Eeprom;
  enum class Operation : uint32_t { Read = 1, Write = 2 };
  ChannelPacketHeader header;
  GuardWord guardWord = EepromAccessGuardWord;
  Operation operation = Operation::Read;
  std::array<uint8_t, kXmcEepromSize> data{};
};
static_assert(sizeof(EepromAccessRequest) == 148);

struct EepromAccessReply {
  ChannelPacketHeader header;
  uint32_t errorCode = 0;
  std::array<uint8_t, kXmcEepromSize> data{};
};
static_assert(sizeof(EepromAccessReply) == 140);

struct UserResetRequest {
  static constexpr auto kCommand = ChannelCommand::UserReset;
  ChannelPacketHeader header;
  GuardWord guardWord = UserResetGuardWord;
};
static_assert(sizeof(UserResetRequest) == 16);

struct LoginPacket {
  static constexpr auto kCommand = ChannelCommand::Login;
  ChannelPacketHeader header;
  uint32_t selector = 0;
  std::array<char, 128> userName{};
  std::array<char, 128> password{};
};
static_assert(sizeof(LoginPacket) == 268);

struct LoginReply {
  ChannelPacketHeader header;
  uint32_t errorCode = 0;
  uint32_t handle = 0;
  uint32_t type = 0;
  uint32_t privilegeMask = 0;
};
static_assert(sizeof(LoginReply) == 24);

/// It ends with its text, which has no terminator. The sequence number is its place in the
/// exchange.
struct XmlPassThroughPacket {
  static constexpr auto kCommand = ChannelCommand::XmlPassThrough;
  ChannelPacketHeader header;
  std::array<char, kMaxXmlTextSize> text{};
};
static_assert(sizeof(XmlPassThroughPacket) == 2056);

/// One piece of an answer. Any error code other than these two ends the answer.
struct XmlPassThroughReply {
  static constexpr uint32_t kMoreFollows = 0;
  static constexpr uint32_t kBusy = 0x8000'0004;
  ChannelPacketHeader header;
  uint32_t errorCode = 0;
  std::array<uint8_t, kMaxXmlTextSize> text{};
};
static_assert(sizeof(XmlPassThroughReply) == 2060);

/// Request and reply alike.
struct IoBitsPacket {
  static constexpr auto kCommand = ChannelCommand::IoBits;
  enum class Error : uint32_t { None = 0, BadOperation = 1, BadIndex = 2, Failed = 3 };
  ChannelPacketHeader header;
  int32_t operation = 0;
  int32_t index = 0;
  std::array<uint8_t, 4> unused1{};
  Error error = Error::None;
  std::array<uint8_t, 3> unused2{};
  uint8_t value = 0;
};
static_assert(sizeof(IoBitsPacket) == 28);

struct NetworkLoopbackRequest {
  static constexpr auto kCommand = ChannelCommand::NetworkLoopback;
  ChannelPacketHeader header;
  GuardWord guardWord = TransactionGuardWord;
  uint32_t mode = 0;
  uint32_t packets = 0;
};
static_assert(sizeof(NetworkLoopbackRequest) == 24);

struct NetworkLoopbackReply {
  enum class Error : int32_t { None = 0, BadGuardWord = 1, BadMode = 2, AlreadyRunning = -1 };
  ChannelPacketHeader header;
  Error error = Error::None;
  uint32_t running = 0;
  uint32_t packetsSent = 0;
  uint32_t packetsReceived = 0;
  uint32_t badPackets = 0;
  uint32_t discardedPackets = 0;
};
static_assert(sizeof(NetworkLoopbackReply) == 32);

struct CliConfigurationRequest {
  static constexpr auto kCommand = ChannelCommand::CliConfiguration;
  ChannelPacketHeader header;
  std::array<uint8_t, 4> settings{};
  std::array<uint8_t, 8> unused{};
};
static_assert(sizeof(CliConfigurationRequest) == 20);

#pragma pack(pop)

/// A wire record that starts with a header.
template <typename T>
concept ChannelPacket = WireValue<T> && std::same_as<decltype(T::header), ChannelPacketHeader>;

/// A pseudo-random sequence number.
uint16_t nextSequence();

/// A request with its header and guard word in place and every other field 0.
template <ChannelPacket Request>
Request makeRequest(uint16_t sequence = 0) {
  Request request;
  request.header = {sizeof(Request), sequence, static_cast<uint16_t>(Request::kCommand)};
  return request;
}

/// An area to receive into: all zero but for its size field.
template <ChannelPacket Reply>
Reply makeSizedReply() {
  Reply reply;
  reply.header.size = sizeof(Reply);
  return reply;
}

/// A request with sequence number 0. The caller has checked both counts against `kMaxI2CCount`.
I2CTransactionPacket makeI2CRequest(uint8_t engine, uint8_t address, ByteView written,
                                    size_t readCount);

/// The status of a reply as a number, for the trace.
inline uint32_t codeOf(const I2CTransactionPacket& reply) {
  return static_cast<uint32_t>(reply.status);
}

// Packets that a caller has made, of which only the header is known.

/// All zero when `area` is too short to hold a header.
ChannelPacketHeader headerOf(ByteView area);

/// As much of `area` as its size field says; nothing when the area is too short for that or for a
/// header.
std::optional<ByteView> packetIn(ByteView area);

/// Puts a new sequence number into the packet, if it is long enough to have a header.
void renewSequence(std::span<uint8_t> packet);

/// Traces the sequence numbers and commands of a request and its reply side by side.
void traceHeaders(const ChannelPacketHeader& request, const ChannelPacketHeader& reply);

/// The text of a pass-through reply, as far as its size field says and the reply reaches.
std::string_view xmlPieceOf(ByteView reply);

}  // namespace comprobe
