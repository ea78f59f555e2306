#include "vm/osi/osdevice.h"

#include <variant>

#include "common/threads/mutex.h"

namespace comprobe {
namespace {

constexpr uint32_t kDeviceTimeoutMs = 99999;
constexpr uint16_t kFlaggedCommand = 3001;

template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

Mutex& deviceMutex() {
  static Mutex mutex;
  return mutex;
}

// An absent field is sent too, as FFh; the driver goes by the presence bits.
std::array<uint8_t, 8> flaggedArguments(const FlaggedCommandRequest& request) {
  const auto lowByte = [](auto value) { return static_cast<uint8_t>(value); };
  const auto& fields = request.optionalFields;
  unsigned presence = 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i] != FlaggedCommandRequest::kAbsent) presence |= 1U << i;
  }
  return {lowByte(presence),
          lowByte((request.first & 0x0F) | (request.second << 4)),
          lowByte(request.third),
          lowByte(fields[0]),
          lowByte(request.operation == FlaggedOperation::Write ? request.value : 0),
          lowByte(fields[1]),
          lowByte(fields[2]),
          lowByte(fields[3])};
}

}  // namespace

bool BaseOsDevice::submit(HealthDriverRequest request, uint32_t* actualSize) {
  const MutexLock lock(deviceMutex(), kDeviceTimeoutMs);
  const Overloaded handlers{
      [&](QuillRequest& entry) { return submitQuillRequest(entry); },
      [&](CommandRequest& command) { return submitDtRequest(command); },
      [&](EvRequest& variable) { return submitEvRequest(variable, actualSize); },
      [&](ReservedRequest& reserved) { return submitReservedRequest(reserved); },
      [&](ModeRequest& mode) { return submitModeRequest(mode); },
      [&](FlaggedCommandRequest& command) { return submitFlaggedCommand(command); },
      [&](TempLimitRequest& limit) { return submitTempLimitRequest(limit); },
      [&](SdrInfoRequest& information) { return submitTempReadRequest(information); },
      [&](SdrExtensionRequest& extension) { return submitKind8Request(extension); },
  };
  return std::visit(handlers, request);
}

bool BaseOsDevice::submitFlaggedCommand(FlaggedCommandRequest& request) {
  constexpr size_t kPrefixSize = HealthCommandHeader::kReplyPrefixSize;
  const uint16_t replySize = request.operation == FlaggedOperation::Write ? 0 : 1;
  const HealthCommandHeader header{
      .command = kFlaggedCommand, .replySize = replySize, .arguments = flaggedArguments(request)};

  std::array<uint8_t, kPrefixSize + 1> reply{};
  const bool sent = sendCommand(header, std::span(reply).first(kPrefixSize + replySize));
  if (request.operation == FlaggedOperation::Read) request.value = reply[kPrefixSize];
  return sent;
}

}  // namespace comprobe
