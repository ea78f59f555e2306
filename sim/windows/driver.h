#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "sim/bytes.h"
#include "sim/windows/devices.h"

namespace sim {

/// A device that answers control codes, and remembers what it was asked. A code that nobody answers
/// fails with ERROR_INVALID_FUNCTION.
class Driver {
 public:
  using Input = std::span<const uint8_t>;
  using Output = std::span<uint8_t>;

  /// As with buffered I/O, `output` is the system's buffer: the caller gets only the bytes that the
  /// result counts, and none after an error.
  using Handler = std::function<IoResult(Input input, Output output)>;

  struct Call {
    DWORD code;
    Bytes input;
    size_t outputSize;
  };

  /// The ledger counts the open handles by `name`.
  Driver(Devices& devices, const std::string& name);
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  /// Each of these replaces the code's handler.
  void Answer(DWORD code, Handler handler);
  void AnswerWith(DWORD code, Bytes bytes);
  void Refuse(DWORD code, DWORD error = ERROR_GEN_FAILURE);

  /// Clear it, and the device no longer opens; handles that are open go on working.
  bool present = true;

  /// Set it, and every request fails with ERROR_GEN_FAILURE.
  bool failing = false;

  /// Every attempt to open the device and every request, in order.
  std::vector<OpenRequest> opens;
  std::vector<Call> calls;

 private:
  class Connection;

  IoResult Control(DWORD code, Input input, Output output);

  std::map<DWORD, Handler> handlers_;
};

/// A handler's success, with as many of `bytes` as `output` holds.
IoResult replyWith(Driver::Output output, Driver::Input bytes);

/// A handler's answer to a request that is malformed.
inline constexpr IoResult kBadRequest{ERROR_INVALID_PARAMETER};

}  // namespace sim
