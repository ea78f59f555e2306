#include "sim/windows/ipmicontroller.h"

#include <algorithm>

namespace sim {

IpmiController::IpmiController(Devices& devices, Libraries& libraries, Driver& healthDriver)
    : driver(devices, "Imb"), library(libraries.Add("imbapi.dll")) {
  healthDriver.Answer(kHealthDriverCode, [this](Driver::Input input, Driver::Output output) {
    return PassThrough(input, output);
  });
  library.exports.Add<&IpmiController::SendTimedImbpRequest>("SendTimedImbpRequest", this);
}

// Both ways: the data's length, the network function, the command or completion code, the data.
IoResult IpmiController::PassThrough(Driver::Input input, Driver::Output output) {
  constexpr size_t kHeaderSize = 4;
  const size_t length = get<uint16_t>(input, 0);
  if (input.size() != kHeaderSize + length) return kBadRequest;
  requests.push_back({input[2], input[3], getBytes(input, kHeaderSize, length)});
  if (silent) return {ERROR_TIMEOUT};

  Bytes reply(kHeaderSize + replyData.size());
  put(reply, 0, static_cast<uint16_t>(replyData.size()));
  put(reply, 2, static_cast<uint8_t>(input[2] | 1));
  put(reply, 3, completionCode);
  putBytes(reply, kHeaderSize, replyData);
  return replyWith(output, reply);
}

// The record: command, slave address, bus type, network function, LUN, the data's address and
// length.
int32_t IpmiController::SendTimedImbpRequest(const uint8_t* record, int32_t timeoutMs,
                                             uint8_t* data, int32_t* length, uint8_t* code) {
  constexpr int32_t kFailure = 1;
  const std::span<const uint8_t> request(record, 17);
  lastTimeoutMs = timeoutMs;
  const bool addressedHere = request[1] == 0x20 && request[2] == 0 && request[4] == 0;
  if (!driver.present || !addressedHere) return kFailure;

  const auto* first = reinterpret_cast<const uint8_t*>(get<uintptr_t>(request, 5));
  requests.push_back({request[3], request[0], Bytes(first, first + get<int32_t>(request, 13))});
  if (silent) return kFailure;

  std::ranges::copy(replyData, data);
  *length = static_cast<int32_t>(replyData.size());
  *code = completionCode;
  return 0;
}

}  // namespace sim
