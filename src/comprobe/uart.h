#pragma once

#include <cstdint>

// The registers of a 16550 UART, and those of their bits that the tests use.

namespace comprobe {

/// Offsets from the port's base address.
enum class UartRegister : uint8_t {
  Data = 0,
  InterruptEnable = 1,
  FifoControl = 2,
  LineControl = 3,
  ModemControl = 4,
  LineStatus = 5,
  ModemStatus = 6,

  // These take the place of the first two while `lcr::kDivisorLatch` is set.
  DivisorLow = 0,
  DivisorHigh = 1,
};

/// The rate at the divisor 1.
inline constexpr int32_t kTopBaudRate = 115'200;

namespace fcr {
inline constexpr uint8_t kClearBoth = 0x06;
}  // namespace fcr

namespace lcr {
inline constexpr uint8_t kEightNoneOne = 0x03;
inline constexpr uint8_t kDivisorLatch = 0x80;
}  // namespace lcr

namespace mcr {
inline constexpr uint8_t kLoopback = 0x10;
}  // namespace mcr

namespace lsr {
inline constexpr uint8_t kDataReady = 0x01;
inline constexpr uint8_t kTransmitterEmpty = 0x20;
}  // namespace lsr

namespace msr {
inline constexpr uint8_t kClearToSend = 0x10;
inline constexpr uint8_t kDataSetReady = 0x20;
inline constexpr uint8_t kRingIndicator = 0x40;
inline constexpr uint8_t kCarrierDetect = 0x80;
inline constexpr uint8_t kInputs = 0xF0;
}  // namespace msr

}  // namespace comprobe
