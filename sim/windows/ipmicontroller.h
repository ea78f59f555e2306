#pragma once

#include <cstdint>
#include <vector>

#include "sim/bytes.h"
#include "sim/windows/devices.h"
#include "sim/windows/driver.h"
#include "sim/windows/libraries.h"

namespace sim {

/// The baseboard management controller, with its two doors: the health driver's pass-through
/// request, and the IPMI driver "Imb" with its library "imbapi.dll".
class IpmiController {
 public:
  static constexpr DWORD kHealthDriverCode = 0x72270;

  struct Request {
    uint8_t networkFunction;
    uint8_t command;
    Bytes data;

    bool operator==(const Request&) const = default;
  };

  IpmiController(Devices& devices, Libraries& libraries, Driver& healthDriver);

  Driver driver;
  Library& library;

  /// What it answers to every request. While it is `silent`, both doors report a failure.
  uint8_t completionCode = 0;
  Bytes replyData;
  bool silent = false;

  /// Every request that reached it, in order.
  std::vector<Request> requests;

  /// How long the library's last caller was prepared to wait.
  int32_t lastTimeoutMs = 0;

 private:
  IoResult PassThrough(Driver::Input input, Driver::Output output);
  int32_t SendTimedImbpRequest(const uint8_t* record, int32_t timeoutMs, uint8_t* data,
                               int32_t* length, uint8_t* code);
};

}  // namespace sim
