#include "hardware/mgmt/channellibrary.h"

#include <exception>

#include "common/time/clock.h"
#include "hardware/mgmt/retries.h"
#include "hardware/sysid/lhwlibrary.h"

namespace comprobe {
namespace {

// The library's functions. Every argument without a name is always null or 0.
using InitializeFunction = ChannelStatus(void*);
using CreateFunction = ChannelStatus(void*, ChannelHandle* channel, uint32_t sendDepth,
                                     uint32_t sendSize, uint32_t receiveDepth, uint32_t receiveSize,
                                     uint32_t, uint32_t* timeout);
using OpenFunction = ChannelStatus(ChannelHandle channel, uint64_t value);
using CloseFunction = ChannelStatus(ChannelHandle channel);
using SendFunction = int32_t(ChannelHandle channel, const void* packet, uint32_t size,
                             ChannelStatus* status, uint32_t*);
using ReceiveFunction = int32_t(ChannelHandle channel, void* buffer, uint32_t size,
                                ChannelStatus* status, uint32_t* waitMs);
using StatusMessageFunction = const char*(ChannelStatus status);
using PrintBufferFunction = uint32_t(const void* buffer, uint32_t size);

// Every channel is created with this pair twice. The library does not document it; the names are
// what it appears to mean.
constexpr uint32_t kQueueDepth = 3;
constexpr uint32_t kQueueEntrySize = 4096;

// The library needs this after every create, whatever its outcome.
constexpr int16_t kCreateSettleMs = 10;

}  // namespace

ChannelLibraryHandles& channelLibraries() {
  static constinit ChannelLibraryHandles handles;
  return handles;
}

bool ChannelLibrary::LoadDaradLib() {
  try {
    if (module_ == nullptr) module_ = openLibrary("darad.dll");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

template <typename Signature>
Signature* ChannelLibrary::Find(const char* name) {
  Signature* function = nullptr;
  if (LoadDaradLib()) GetLibraryFunction(module_, function, name);
  return function;
}

ChannelStatus ChannelLibrary::DarAdInitialize() {
  auto* initialize = Find<InitializeFunction>("DarAdInitialize");
  return initialize != nullptr ? initialize(nullptr) : kChannelUnavailable;
}

ChannelStatus ChannelLibrary::InitializeWithRetries() {
  constexpr int kRetries = 5;
  ChannelStatus status = DarAdInitialize();
  sleepMilliseconds(kCallPauseMs);
  if (status == kChannelOk) return status;
  attemptUpTo(kRetries, [&](int) {
    status = DarAdInitialize();
    sleepMilliseconds(kStepPauseMs);
    return status == kChannelOk;
  });
  return status;
}

ChannelStatus ChannelLibrary::DarAdCreate(ChannelHandle& channel, uint32_t* timeout) {
  ChannelStatus status = kChannelUnavailable;
  if (auto* create = Find<CreateFunction>("DarAdCreate")) {
    status = create(nullptr, &channel, kQueueDepth, kQueueEntrySize, kQueueDepth, kQueueEntrySize,
                    0, timeout);
  }
  sleepMilliseconds(kCreateSettleMs);
  return status;
}

ChannelStatus ChannelLibrary::DarAdOpen(ChannelHandle channel, uint64_t value) {
  auto* open = Find<OpenFunction>("DarAdOpen");
  return open != nullptr ? open(channel, value) : kChannelUnavailable;
}

ChannelStatus ChannelLibrary::DarAdClose(ChannelHandle channel) {
  auto* close = Find<CloseFunction>("DarAdClose");
  return close != nullptr ? close(channel) : kChannelUnavailable;
}

ChannelTransfer ChannelLibrary::DarAdSend(ChannelHandle channel, ByteView packet) {
  auto* send = Find<SendFunction>("DarAdSend");
  if (send == nullptr) return {kChannelUnavailable};
  ChannelTransfer sent;
  sent.byteCount =
      send(channel, packet.data(), static_cast<uint32_t>(packet.size()), &sent.status, nullptr);
  return sent;
}

ChannelTransfer ChannelLibrary::DarAdRecv(ChannelHandle channel, std::span<uint8_t> buffer,
                                          uint32_t waitMs) {
  auto* receive = Find<ReceiveFunction>("DarAdRecv");
  if (receive == nullptr) return {kChannelUnavailable};
  ChannelTransfer received;
  received.byteCount = receive(channel, buffer.data(), static_cast<uint32_t>(buffer.size()),
                               &received.status, &waitMs);
  return received;
}

const char* ChannelLibrary::DarAdStatusMessage(ChannelStatus status) {
  auto* message = Find<StatusMessageFunction>("DarAdStatusMessage");
  return message != nullptr ? message(status) : nullptr;
}

uint32_t ChannelLibrary::DarAdPrintBuffer(const void* buffer, uint32_t size) {
  auto* print = Find<PrintBufferFunction>("DarAdPrintBuffer");
  return print != nullptr ? print(buffer, size) : 0;
}

}  // namespace comprobe
