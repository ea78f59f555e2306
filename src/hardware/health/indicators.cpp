#include "hardware/health/indicators.h"

#include <array>
#include <cstddef>
#include <optional>

#include "common/bytes/byteview.h"
#include "common/debug/debuglog.h"
#include "hardware/health/connection.h"

namespace comprobe {
namespace {

// The trace shows the bytes sign-extended.
void traceBytes(ByteView bytes) {
  for (const uint8_t byte : bytes) debugPrintf("0x%x ", static_cast<int8_t>(byte));
  debugPrintf("\n");
}

template <size_t ReplySize>
CommandReply<ReplySize> tracedReply(HealthCommand<ReplySize> command) {
  CommandReply<ReplySize> reply{};
  const HealthConnection connection(DeviceHint::Command);
  if (!connection.IsOpenElseTrace()) return reply;
  traceBytes(reply);
  connection.Send(command.number, reply);
  traceBytes(reply);
  return reply;
}

}  // namespace

bool dvmGetHealthLEDStatus(bool flag, uint8_t& status) {
  constexpr uint32_t kLedAddress = 6;
  constexpr uint32_t kSelectorWithFlag = 4;
  constexpr uint32_t kSelectorWithoutFlag = 8;
  constexpr uint8_t kWrittenByte = 40;  // Odd for a query, but it is what the driver is sent.

  const HealthConnection connection(DeviceHint::Command);
  if (!connection.IsOpenElseTrace("dvmGetHealthLEDStatus")) return false;
  const std::optional<uint8_t> answer =
      connection.Access(kLedAddress, flag ? kSelectorWithFlag : kSelectorWithoutFlag, kWrittenByte);
  if (answer) status = *answer;
  return answer.has_value();
}

bool dvmGetIndicatorInfo(std::span<uint8_t> destination) {
  constexpr uint32_t kBasicData = 1;
  debugPrintf("Inside dvmGetIndicatorInfo()\n");
  const HealthConnection connection(DeviceHint::Command);
  if (!connection.IsOpenElseTrace()) return false;

  std::array<uint8_t, UINT8_MAX> buffer{};
  const auto reply = std::span(buffer).first(static_cast<uint8_t>(destination.size()));
  if (!connection.Send(command::kIndicator.number, reply, kBasicData)) return false;
  debugPrintf("Retrieving Basic Indicator data\n");
  ByteView(reply).CopyTo(destination);
  return true;
}

uint8_t dvmReadIndicatorByte() { return tracedReply(command::kIndicator)[1]; }

uint8_t dvmReadCommand1503() { return tracedReply(command::k1503)[0]; }

}  // namespace comprobe
