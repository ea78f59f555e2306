// The Ventrum command set. Its exchange never replaces the channel, and matches no reply.

#include "common/debug/debuglog.h"
#include "common/time/clock.h"
#include "hardware/mgmt/retries.h"
#include "hardware/mgmt/wendleinterface.h"

namespace comprobe {
namespace {

constexpr int kAttempts = 5;
constexpr uint32_t kReceiveWaitMs = 2000;
constexpr int16_t kReceivePauseMs = 100;

/// Traces a transfer of `packet` and answers its status.
ChannelStatus traced(const char* function, const ChannelTransfer& transfer, ByteView packet) {
  const ChannelPacketHeader header = headerOf(packet);
  debugPrintf("\n status from %s: %x", function, transfer.status);
  debugPrintf("\n   length: %x  seq: %x  com: %x", transfer.byteCount, header.sequence,
              header.command);
  return transfer.status;
}

}  // namespace

ChannelStatus WendleInterface::VentrumCommand(std::span<uint8_t> request,
                                              std::span<uint8_t> reply) {
  return RunExchange({"Ventrum OpenChannel()", "Ventrum SendCommand()", "Ventrum CloseChannel()"},
                     [&] { return SendAndReceive(request, reply); });
}

ChannelStatus WendleInterface::SendAndReceive(std::span<uint8_t> request,
                                              std::span<uint8_t> reply) {
  const std::optional<ByteView> packet = packetIn(request);
  const std::optional<ByteView> expected = packetIn(reply);
  if (!packet || !expected) return kChannelUnavailable;
  renewSequence(request);

  ChannelStatus status = kChannelOk;
  attemptUpTo(kAttempts, [&](int) {
    status = traced("DarAdSend", channel_.Send(*packet), request);
    return status != kSendQueueFull;
  });
  if (status != kChannelOk) return status;

  const std::span<uint8_t> area = reply.first(expected->size());
  attemptUpTo(kAttempts, [&](int) {
    sleepMilliseconds(kReceivePauseMs);
    status = traced("DarAdRecv", channel_.Receive(area, kReceiveWaitMs), reply);
    return status != kReceiveQueueEmpty;
  });
  return status;
}

}  // namespace comprobe
