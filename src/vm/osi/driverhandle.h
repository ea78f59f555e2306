#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "common/bytes/byteview.h"

namespace comprobe {

inline constexpr const char* kIpmiDriverPath = R"(\\.\Imb)";

/// How a driver answered one request.
struct DriverAnswer {
  uint32_t error = 0;     ///< The system's error code; 0 is success.
  uint32_t returned = 0;  ///< Bytes of output, never more than the buffer holds.

  bool ok() const { return error == 0; }
};

/// An open driver, closed on destruction. Everything above it only builds and reads bytes.
class DriverHandle {
 public:
  virtual ~DriverHandle() = default;

  /// One synchronous, buffered request: `input` and `output` may be the same bytes.
  virtual DriverAnswer Control(uint32_t code, ByteView input, std::span<uint8_t> output) = 0;
};

/// Each answers null when the driver does not open, and `lastErrorCode` says why.
std::unique_ptr<DriverHandle> openKernelDriver();
std::unique_ptr<DriverHandle> openHealthDriver();
std::unique_ptr<DriverHandle> openHealthDriverForWriting();
std::unique_ptr<DriverHandle> openIpmiDriver();

/// Keeps bytes in physical memory while it lives, if the system allows.
class [[nodiscard]] PageLock {
 public:
  explicit PageLock(std::span<uint8_t> bytes);
  PageLock(const PageLock&) = delete;
  PageLock& operator=(const PageLock&) = delete;
  ~PageLock();

 private:
  std::span<uint8_t> bytes_;
};

}  // namespace comprobe
