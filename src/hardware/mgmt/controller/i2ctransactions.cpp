// The whole operations of the I2C channel.

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "common/debug/debuglog.h"
#include "hardware/mgmt/controller/errors.h"
#include "hardware/mgmt/controller/sessions.h"
#include "hardware/mgmt/retries.h"
#include "hardware/mgmt/wendlecontroller.h"

namespace comprobe {
namespace {

constexpr const char* kErrorResponse = "Error Response Received from MPIF Command";

constexpr int kAcknowledgePolls = 1000;
constexpr int kPicReadings = 15;

/// Buses 4 to 6 are reached through engine 0.
uint8_t mappedEngine(uint8_t bus) { return bus >= 4 && bus <= 6 ? 0 : bus; }

bool succeeded(const I2CTransactionPacket& reply) { return reply.status == I2CReplyCode::Success; }

void raiseIfFailed(const I2CTransactionPacket& reply) {
  if (!succeeded(reply)) raiseControllerError(i2cReplyMessage(reply.status));
}

/// For the operations on single values, whose callers expect the standard error.
void raiseDomainErrorIfFailed(const I2CTransactionPacket& reply) {
  if (!succeeded(reply)) throw std::domain_error(i2cReplyMessage(reply.status));
}

/// A PIC answers a 16-bit value and a byte that makes the three sum to 0.
std::optional<uint16_t> picValueOf(const I2CTransactionPacket& reply) {
  if (!succeeded(reply)) {
    debugPrintf("WendleController::ReadBytes - I2C Problem Send failed\n");
    return std::nullopt;
  }
  const auto& data = reply.data;
  if (static_cast<uint8_t>(data[0] + data[1] + data[2]) != 0) {
    debugPrintf("WendleController::ReadBytes - Bad Checksum (%02X %02X %02X)\n", data[0], data[1],
                data[2]);
    return std::nullopt;
  }
  return ByteView(data).U16(0);
}

}  // namespace

I2CTransactionPacket WendleController::Exchange(ByteView request) {
  std::fill_n(state_.sendBuffer.begin(), request.size() + kClearMargin, 0);
  std::fill_n(state_.replyBuffer.begin(), request.size() + kClearMargin, 0);
  request.CopyTo(state_.sendBuffer);
  SendCommand();
  return ByteView(state_.replyBuffer).Read<I2CTransactionPacket>().value();
}

I2CTransactionPacket WendleController::Transact(uint8_t bus, uint8_t address, ByteView written,
                                                size_t readCount) {
  if (written.size() > kMaxI2CCount) throw I2CReplyError(I2CReplyCode::InvalidWriteCount);
  if (readCount > kMaxI2CCount) throw I2CReplyError(I2CReplyCode::InvalidReadCount);

  const ChannelLock lock;
  SetI2CBus(bus);
  const I2CSession session(*this, lock);
  return Exchange(bytesOf(makeI2CRequest(mappedEngine(bus), address, written, readCount)));
}

uint8_t WendleController::ReadByte(uint8_t bus, uint8_t address, uint8_t offset) {
  return ReadI2CByte(bus, address, offset);
}

void WendleController::WriteByte(uint8_t bus, uint8_t address, uint8_t value, uint8_t offset) {
  WriteI2CByte(bus, address, offset, value);
}

bool WendleController::IsDevicePresent(uint8_t bus, uint8_t address) {
  return isEepromInstall(bus, address);
}

bool WendleController::isEepromInstall(uint8_t bus, uint8_t address) {
  constexpr uint8_t kFirstByte = 0;
  debugPrintf("In WendleController::isEepromInstall(), Bus=%x, DevAddr=%x\n", bus, address);
  const ChannelLock lock;
  debugPrintf("Before SetI2CBus() \n");
  SetI2CBus(bus);
  debugPrintf("Before XMCInitialize() \n");
  const I2CSession session(*this, lock);
  debugPrintf("after XMCInitialize() \n");
  const auto request = makeI2CRequest(mappedEngine(bus), address, bytesOf(kFirstByte), 1);
  debugPrintf("Before SendCommand() \n");
  return succeeded(Exchange(bytesOf(request)));
}

uint8_t WendleController::ReadI2CByte(uint8_t bus, uint8_t address, uint8_t offset) {
  const I2CTransactionPacket reply = Transact(bus, address, bytesOf(offset), 1);
  raiseDomainErrorIfFailed(reply);
  return reply.data[0];
}

void WendleController::WriteI2CByte(uint8_t bus, uint8_t address, uint8_t offset, uint8_t value) {
  const ChannelLock lock;
  SetI2CBus(bus);
  const I2CSession session(*this, lock);

  const auto write = makeI2CRequest(mappedEngine(bus), address, std::array{offset, value}, 0);
  raiseDomainErrorIfFailed(Exchange(bytesOf(write)));

  // An EEPROM ignores its address until it has stored the byte. Only the write maps the bus.
  const auto poll = makeI2CRequest(bus, address, {}, 0);
  if (!attemptUpTo(kAcknowledgePolls, [&](int) { return succeeded(Exchange(bytesOf(poll))); })) {
    throw std::domain_error(kErrorResponse);
  }

  const auto readBack = Exchange(bytesOf(makeI2CRequest(bus, address, bytesOf(offset), 1)));
  raiseDomainErrorIfFailed(readBack);
  if (readBack.data[0] != value) throw std::domain_error("I2C write-byte failed");
}

uint16_t WendleController::ReadPicBytes(uint8_t bus, uint8_t address, uint8_t command,
                                        uint8_t writeCount, uint8_t readCount) {
  const ChannelLock lock;
  debugPrintf("WendleController::ReadPicBytes \n");
  SetI2CBus(bus);
  const I2CSession session(*this, lock);

  const auto checksum = static_cast<uint8_t>(-command);
  auto request = makeI2CRequest(bus, address, std::array{command, checksum}, 0);
  request.writeCount = writeCount;
  request.readCount = readCount;

  I2CTransactionPacket reply;
  std::optional<uint16_t> lastGood;
  for (int reading = 0; reading < kPicReadings; ++reading) {
    reply = Exchange(bytesOf(request));
    if (const auto value = picValueOf(reply)) lastGood = value;
  }
  raiseDomainErrorIfFailed(reply);
  if (!lastGood) throw std::domain_error(kErrorResponse);
  return *lastGood;
}

void WendleController::ReadBlock(uint8_t bus, uint8_t address, uint8_t offset,
                                 std::span<uint8_t, kBlockSize> destination) {
  const I2CTransactionPacket reply = Transact(bus, address, bytesOf(offset), kBlockSize);
  ByteView(reply.data).CopyTo(destination);
  raiseIfFailed(reply);
}

void WendleController::Read128(uint8_t bus, uint8_t address, bool upperHalf,
                               std::span<uint8_t, kEepromHalfSize> destination) {
  const size_t start = upperHalf ? kEepromHalfSize : 0;
  for (size_t done = 0; done < destination.size(); done += kBlockSize) {
    ReadBlock(bus, address, static_cast<uint8_t>(start + done),
              destination.subspan(done).first<kBlockSize>());
  }
}

void WendleController::WriteBlock(uint8_t bus, uint8_t address, ByteView source) {
  raiseIfFailed(Transact(bus, address, source, 0));
}

void WendleController::WriteRead(uint8_t bus, uint8_t address, std::span<uint8_t> destination,
                                 ByteView source) {
  const I2CTransactionPacket reply = Transact(bus, address, source, destination.size());
  raiseIfFailed(reply);
  ByteView(reply.data).CopyTo(destination);
}

void WendleController::SendEepromPacket(std::span<const uint8_t, kXmcEepromSize> source) {
  auto request = makeRequest<EepromCommandPacket>();
  ByteView(source).CopyTo(request.data);

  const ChannelLock lock;
  const I2CSession session(*this, lock);
  raiseIfFailed(Exchange(bytesOf(request)));
}

}  // namespace comprobe
