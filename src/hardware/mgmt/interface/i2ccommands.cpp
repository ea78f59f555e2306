// I2C transactions, and the 1-Wire bridge that is driven with them.

#include <array>

#include "common/debug/debuglog.h"
#include "hardware/mgmt/interface/failures.h"
#include "hardware/mgmt/wendleinterface.h"

namespace comprobe {
namespace {

// The bridge's commands and its data register, from the DS2482 data sheet.
constexpr uint8_t kBridgeReset = 0xB4;
constexpr uint8_t kBridgeWriteByte = 0xA5;
constexpr uint8_t kBridgeReadByte = 0x96;
constexpr uint8_t kBridgeSetReadPointer = 0xE1;
constexpr uint8_t kBridgeDataRegister = 0xE1;

// The commands of a 1-Wire EEPROM.
constexpr uint8_t kSkipRom = 0xCC;
constexpr uint8_t kReadMemory = 0xF0;

/// The reply, or nothing after a trace under `heading`.
std::optional<I2CTransactionPacket> transact(WendleInterface& client, const char* heading,
                                             I2CTransactionPacket request) {
  request.header.sequence = nextSequence();
  auto reply = makeSizedReply<I2CTransactionPacket>();
  const ChannelStatus status = client.SendMPIFPacket(reply, request);
  if (!commandSucceeded(heading, status, codeOf(reply))) return std::nullopt;
  return reply;
}

}  // namespace

bool WendleInterface::isDsEepromInstall(uint8_t bus, uint8_t device) {
  constexpr const char* kHeading = "\nWendleInterface::isDsEepromInstall";
  debugPrintf("WendleInterface::isDsEepromInstall - bus: %x, device: %x\n ", bus, device);
  if (!transact(*this, kHeading, makeI2CRequest(bus, device, {}, 0))) return false;
  debugPrintf("%s - Sucessfull \n", kHeading);
  return true;
}

std::optional<uint8_t> WendleInterface::ReadI2cByte(uint8_t deviceAddress, uint8_t engine,
                                                    uint8_t offset) {
  constexpr const char* kHeading = "\nWendleInterface::ReadI2cByte";
  const auto reply =
      transact(*this, kHeading, makeI2CRequest(engine, deviceAddress, bytesOf(offset), 1));
  if (!reply) return std::nullopt;
  if (reply->readCount != 1) {
    debugPrintf("%s - Bad return packet length = %x \n", kHeading, reply->readCount);
    return std::nullopt;
  }
  debugPrintf("%s - Sucessfull \n", kHeading);
  return reply->data[0];
}

std::optional<uint8_t> WendleInterface::I2cCommand(uint8_t bus, uint8_t address, ByteView bytes) {
  debugPrintf("i2c b %i a %i w ", bus, address);
  for (const uint8_t byte : bytes) debugPrintf("%02x ", byte);
  debugPrintf("r 1");
  if (bytes.size() > kMaxI2CCount) return std::nullopt;

  auto reply = makeSizedReply<I2CTransactionPacket>();
  const bool exchanged =
      SendMPIFPacket(reply, makeI2CRequest(bus, address, bytes, 1)) == kChannelOk;
  const bool accepted = reply.status == I2CReplyCode::Success;
  const bool oneByte = reply.readCount == 1;

  // A failed exchange has always been traced as a bad length.
  if (!exchanged) debugPrintf("Bad return packet length: %i\n", reply.readCount);
  if (!accepted) debugPrintf("Error received in return packet: %i\n", codeOf(reply));
  if (!oneByte) debugPrintf("Bad return packet length: %i\n", reply.readCount);
  if (!exchanged || !accepted || !oneByte) return std::nullopt;
  return reply.data[0];
}

void WendleInterface::OneWireReset(uint8_t bus, uint8_t address) {
  I2cCommand(bus, address, std::array{kBridgeReset});
}

void WendleInterface::OneWireSkipRom(uint8_t bus, uint8_t address) {
  OneWireWriteByte(bus, address, kSkipRom);
}

void WendleInterface::OneWireReadMemory(uint8_t bus, uint8_t address) {
  OneWireWriteByte(bus, address, kReadMemory);
}

void WendleInterface::OneWireWriteByte(uint8_t bus, uint8_t address, uint8_t value) {
  I2cCommand(bus, address, std::array{kBridgeWriteByte, value});
}

void WendleInterface::OneWireReadByte(uint8_t bus, uint8_t address) {
  I2cCommand(bus, address, std::array{kBridgeReadByte});
}

uint8_t WendleInterface::ReadBridgeData(uint8_t bus, uint8_t address) {
  return I2cCommand(bus, address, std::array{kBridgeSetReadPointer, kBridgeDataRegister})
      .value_or(0);
}

}  // namespace comprobe
