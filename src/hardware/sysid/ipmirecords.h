#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/bytes/byteview.h"

namespace comprobe {

#pragma pack(push, 1)

/// A request to the baseboard management controller. It does not own its data.
struct IpmiRequest {
  uint8_t networkFunction = 0;
  uint8_t command = 0;
  const uint8_t* data = nullptr;
  uint8_t dataLength = 0;
};
static_assert(sizeof(IpmiRequest) == 11);

struct IpmiReply {
  uint8_t completionCode = 0;
  std::array<uint8_t, 1024> data{};
  int32_t dataLength = 0;
};
static_assert(sizeof(IpmiReply) == 1029);

#pragma pack(pop)

/// The request as the health driver takes it.
std::vector<uint8_t> encodeHealthIpmiRequest(const IpmiRequest& request);

/// Fills `reply` from the health driver's buffer. False, with `reply` untouched, when that answers
/// another network function than the request's, or states more data than it holds.
bool decodeHealthIpmiReply(ByteView buffer, const IpmiRequest& request, IpmiReply& reply);

}  // namespace comprobe
