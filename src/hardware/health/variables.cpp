#include "hardware/health/variables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "common/debug/debuglog.h"
#include "hardware/health/availability.h"
#include "hardware/health/connection.h"

namespace comprobe {
namespace {

std::optional<uint32_t> variableSize(std::string_view name) {
  constexpr size_t kProbeSize = 16;
  std::array<uint8_t, kProbeSize> scratch{};
  uint32_t size = scratch.size();
  if (!dvmReadEv(name, scratch, &size)) return std::nullopt;
  return size;
}

}  // namespace

bool dvmReadEv(std::string_view name, std::span<uint8_t> destination, uint32_t* size) {
  if (size == nullptr) {
    debugPrintf("pointer length is NULL, return false status\n");
    return false;
  }
  const HealthConnection connection(DeviceHint::Variable);
  if (!connection) return false;

  destination = destination.first(std::min<size_t>(*size, destination.size()));
  std::ranges::fill(destination, 0);
  auto wanted = static_cast<int32_t>(destination.size());
  EvRequest request{
      .operation = EvOperation::Read, .name = name, .size = &wanted, .destination = destination};
  return connection.device().submit(request, size);
}

bool dvmWriteEv(std::string_view name, ByteView data, int32_t* size) {
  if (size == nullptr) return false;
  const int32_t count = std::exchange(*size, 0);
  const std::optional<uint32_t> oldSize = variableSize(name);
  if (!oldSize) return false;
  if (*oldSize == 0 && count == 0) return true;
  if (count < 0 || std::cmp_greater(count, data.size())) return false;

  const HealthConnection connection(DeviceHint::Variable);
  if (!connection) return false;
  *size = count;
  EvRequest request{
      .operation = EvOperation::Write, .name = name, .size = size, .source = data.Clip(0, count)};
  const bool written = connection.device().submit(request);
  *size = std::min(*size, count);
  return written;
}

std::optional<TrsbktSettings> readTrsbktSettings() {
  constexpr size_t kWantedSize = 10;
  constexpr size_t kApicModeByte = 1;
  constexpr int kApicModeShift = 2;
  constexpr uint8_t kApicModeMask = 0x03;
  constexpr size_t kFlagByte = 7;
  constexpr uint8_t kFlagMask = 0x80;

  std::array<uint8_t, kWantedSize> bytes{};
  uint32_t size = bytes.size();
  if (!dvmReadEv(kTrsbktVariable, bytes, &size)) return std::nullopt;
  const int apicMode = (bytes[kApicModeByte] >> kApicModeShift) & kApicModeMask;
  return TrsbktSettings{.apicMode = static_cast<ApicMode>(apicMode),
                        .flag = (bytes[kFlagByte] & kFlagMask) != 0};
}

bool dvmTrsbktFlagClear() {
  if (!dvmIsHealthDriverAvailable()) return false;
  const std::optional<TrsbktSettings> settings = readTrsbktSettings();
  return !settings || !settings->flag;
}

}  // namespace comprobe
