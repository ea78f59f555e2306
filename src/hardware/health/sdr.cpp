#include "hardware/health/sdr.h"

#include "hardware/health/connection.h"

namespace comprobe {
namespace {

template <typename Request>
bool fetchSdr(const char* operation, Request request, std::span<uint8_t> destination) {
  const HealthConnection connection(DeviceHint::Command);
  if (!connection.IsOpenElseTrace(operation)) return false;
  if (!connection.device().submit(request) || !request.reply) return false;
  const auto length = static_cast<uint8_t>(destination.size());
  ByteView(request.reply->bytes).CopyTo(destination.first(length));
  return true;
}

}  // namespace

bool dvmGetSdrInfo(std::span<uint8_t> destination) {
  return fetchSdr("dvmGetSdrInfo", SdrInfoRequest{}, destination);
}

bool dvmGetSdrExtension(ByteView input, std::span<uint8_t> destination) {
  const SdrExtensionRequest request{.input = input.Clip(0, static_cast<uint8_t>(input.size()))};
  return fetchSdr("dvmGetSdrExtension", request, destination);
}

}  // namespace comprobe
