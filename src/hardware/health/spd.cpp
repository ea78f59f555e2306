#include "hardware/health/spd.h"

#include <optional>

#include "hardware/health/connection.h"

namespace comprobe {
namespace {

// All three operations trace under this name.
constexpr const char* kTracedName = "dvmGetSPDInfo";

constexpr uint32_t joinWords(uint32_t high, uint32_t low) { return high << 16 | low; }

std::optional<uint8_t> accessSpd(const SpdAddress& address, uint8_t value) {
  const HealthConnection connection(DeviceHint::Command);
  if (!connection.IsOpenElseTrace(kTracedName)) return std::nullopt;
  return connection.Access(joinWords(address[2], address[3]), joinWords(address[1], address[0]),
                           value);
}

}  // namespace

bool dvmGetSPDInfo(uint32_t index, uint32_t selector, SpdInfo& destination) {
  const HealthConnection connection(DeviceHint::Command);
  if (!connection.IsOpenElseTrace(kTracedName)) return false;
  const std::optional<SpdInfo> reply = connection.Ask(command::kSpdInfo, index, selector);
  if (reply) destination = *reply;
  return reply.has_value();
}

bool dvmSpdWrite(const SpdAddress& address) { return accessSpd(address, 1).has_value(); }

bool dvmSpdRead(SpdAddress& address) {
  const std::optional<uint8_t> byte = accessSpd(address, 0);
  if (byte) address[0] = *byte;
  return byte.has_value();
}

}  // namespace comprobe
