/*
 * Models three I2C devices, each answering one write-then-read transaction per call and returning
 * false when it does not acknowledge. The EEPROM and the bridge keep state between calls, so the
 * order of transactions matters to them. A 1-Wire read takes several: reset, four written bytes,
 * then a read command and a pointer command for each byte.
 */
#include "sim/i2cdevices.h"

#include <algorithm>

namespace sim {

bool I2cEeprom::Transfer(std::span<const uint8_t> written, std::span<uint8_t> read) {
  // The delay counts transactions, not time: with a writeCycle of 2, the two calls after a write
  // fail and the third works.
  if (busyFor_ > 0) {
    --busyFor_;
    return false;
  }
  const size_t offsetSize = offset_ == Offset::OneByte ? 1 : 2;
  // A write too short to hold the offset leaves the position alone, so a bare read goes on from
  // the last one.
  if (written.size() >= offsetSize) {
    position_ = offset_ == Offset::HighByteFirst ? written[0] * 256 + written[1]
                                                 : get<uint16_t>(written.first(offsetSize), 0);
  }
  if (written.size() > offsetSize && !writeProtected) {
    for (const uint8_t byte : written.subspan(offsetSize)) NextByte() = byte;
    busyFor_ = writeCycle;
  }
  for (uint8_t& byte : read) byte = NextByte();
  return true;
}

bool Pic::Transfer(std::span<const uint8_t> written, std::span<uint8_t> read) {
  // The command and its check byte must sum to 0 modulo 256, as 0x21 and 0xDF do.
  if (written.size() != 2 || (written[0] + written[1]) % 256 != 0) return false;
  const auto entry = values.find(written[0]);
  if (entry == values.end()) return false;
  const uint16_t value = entry->second;
  put(read, 0, value);
  // For 0x1234 the reply is 34 12 BA, since 0x34 + 0x12 + 0xBA = 0x100.
  put(read, 2, static_cast<uint8_t>(-(value + (value >> 8))));
  return true;
}

bool OneWireBridge::Transfer(std::span<const uint8_t> written, std::span<uint8_t> read) {
  constexpr uint8_t kStatusWithPresencePulse = 0x02;
  const Bytes command(written.begin(), written.end());
  uint8_t answer = kStatusWithPresencePulse;

  if (command == Bytes{0xB4}) {  // Reset the 1-Wire bus.
    wasReset_ = true;
    sent_.clear();
    bytesRead_ = 0;
  } else if (command.size() == 2 && command[0] == 0xA5) {  // Write a byte to it.
    sent_.push_back(command[1]);
  } else if (command == Bytes{0x96}) {  // Read a byte from it.
    dataRegister_ = ReadFromWire();
  } else if (command == Bytes{0xE1, 0xE1}) {  // Point at the data register.
    answer = dataRegister_;
  } else if (!command.empty()) {
    return false;
  }
  std::ranges::fill(read, answer);
  return true;
}

uint8_t OneWireBridge::ReadFromWire() {
  constexpr uint8_t kIdleBus = 0xFF;
  // "Skip ROM", "read memory", and the address with its low byte first.
  if (!wasReset_ || sent_.size() != 4 || sent_[0] != 0xCC || sent_[1] != 0xF0) return kIdleBus;
  // Successive reads walk upwards: after CC F0 10 00 they take bytes 0x10, 0x11 and so on, until a
  // reset clears the count.
  const size_t address = get<uint16_t>(sent_, 2) + bytesRead_++;
  return address < memory.size() ? memory[address] : kIdleBus;
}

}  // namespace sim
