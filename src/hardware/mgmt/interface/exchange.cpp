// The channel of `WendleInterface`: probing, opening and closing it, and exchanging one packet.

#include "common/debug/debuglog.h"
#include "common/memory/owner.h"
#include "common/time/clock.h"
#include "hardware/mgmt/channellock.h"
#include "hardware/mgmt/retries.h"
#include "hardware/mgmt/wendleinterface.h"

namespace comprobe {
namespace {

constexpr int kProbeAttempts = 5;
constexpr int kOpenRetries = 5;
constexpr int kSendAttempts = 15;
constexpr int kRecreationFailures = 10;
constexpr int kReceiveRetries = 10;

constexpr uint32_t kProbeWaitMs = 5000;
constexpr uint32_t kOpenWaitMs = 10;
constexpr uint32_t kTransferWaitMs = 1000;
constexpr int16_t kProbeClosedPauseMs = 100;

ChannelStatus createForProbe(Channel& channel) {
  uint32_t waitMs = kProbeWaitMs;
  ChannelStatus status = kChannelUnavailable;
  attemptUpTo(kProbeAttempts, [&](int attempt) {
    status = channel.Create(&waitMs);
    debugPrintf("**** DarAdCreate Handle Inside WendleInterface::checkxmcdriver: %x\n",
                channel.id());
    if (status == kChannelOk) return true;
    sleepMilliseconds(kRetryPauseMs);
    debugPrintf("  In WendleInterface::checkxmcdriver, DarAdCreate() failed, retrying %d\n",
                attempt);
    sleepMilliseconds(kCreatePauseMs);
    return false;
  });
  return status;
}

// Only a retry that fails is followed by the long pause.
ChannelStatus createForExchange(Channel& channel, uint32_t& waitMs) {
  ChannelStatus status = kChannelUnavailable;
  attemptUpTo(1 + kOpenRetries, [&](int attempt) {
    status = channel.Create(&waitMs);
    debugPrintf("**** DarAdCreate Handle Inside WendleInterface::OpenChannel %s: %x\n",
                attempt == 1 ? "Attempt1" : "Attempt2", channel.id());
    sleepMilliseconds(kCallPauseMs);
    if (status == kChannelOk) return true;
    if (attempt > 1) sleepMilliseconds(kCreatePauseMs);
    return false;
  });
  return status;
}

/// Replaces a broken channel, as long as `failuresLeft` lasts.
ChannelStatus recreate(Channel& channel, int& failuresLeft) {
  debugPrintf("**** DarAdClose Handle Inside WendleInterface::SendPacket: %x\n", channel.id());
  channel.Close();
  sleepMilliseconds(kRetryPauseMs);

  ChannelStatus status = kChannelUnavailable;
  while (failuresLeft > 0) {
    uint32_t waitMs = kTransferWaitMs;
    status = channel.Create(&waitMs);
    debugPrintf("**** DarAdCreate Handle Inside WendleInterface::SendPacket: %x\n", channel.id());
    sleepMilliseconds(kCallPauseMs);
    if (status == kChannelOk) break;
    sleepMilliseconds(kCreatePauseMs);
    --failuresLeft;
  }
  return status;
}

/// Sends until the request is taken or the queue is full, with a new channel after each other
/// failure. Answers the last send's status, or that of the channel that could not be replaced.
ChannelStatus sendRequest(Channel& channel, ByteView request) {
  int failuresLeft = kRecreationFailures;
  ChannelTransfer sent;
  for (int attempt = 0; attempt < kSendAttempts; ++attempt) {
    sent = channel.Send(request);
    debugPrintf("  numByteSend = %d\n", sent.byteCount);
    if (sent.status == kChannelOk || sent.status == kSendQueueFull) break;
    if (const ChannelStatus status = recreate(channel, failuresLeft); status != kChannelOk) {
      return status;
    }
  }
  return sent.status;
}

/// Fills `reply` from `packet` if that answers `request`. Any other packet is as good as none.
ChannelStatus takeReply(ByteView packet, const ChannelPacketHeader& request,
                        std::span<uint8_t> reply) {
  const ChannelPacketHeader header = headerOf(packet);
  traceHeaders(request, header);
  const bool sameCommand =
      header.command == request.command || header.command == (request.command | kReplyFlag);
  if (header.sequence != request.sequence || !sameCommand) return kReceiveQueueEmpty;
  packet.CopyTo(reply);
  return kChannelOk;
}

ChannelStatus receiveReply(Channel& channel, const ChannelPacketHeader& request,
                           std::span<uint8_t> reply) {
  // Each packet lands on a copy, so that none of another exchange's bytes reach the caller.
  std::vector<uint8_t> packet;
  const auto receive = [&] {
    packet.assign(reply.begin(), reply.end());
    return channel.Receive(packet, kTransferWaitMs);
  };

  const ChannelTransfer first = receive();
  debugPrintf("  numByteReceive = %d\n", first.byteCount);
  ChannelStatus status = first.status;
  if (status == kChannelOk) status = takeReply(packet, request, reply);
  if (status != kReceiveQueueEmpty) return status;

  debugPrintf("  Recv error was FIFOEMPTY, retrying recv... ");
  attemptUpTo(kReceiveRetries, [&](int retry) {
    debugPrintf(" %d", retry);
    sleepMilliseconds(kRetryPauseMs);
    status = receive().status;
    if (status == kChannelOk) status = takeReply(packet, request, reply);
    return status == kChannelOk;
  });
  debugPrintf("\n");
  if (status != kChannelOk) debugPrintf("  All recv retries failed - sending error! \n");
  return status;
}

/// Traces the status of a step that failed.
bool stepFailed(const char* step, ChannelStatus status) {
  if (status == kChannelOk) return false;
  debugPrintf("%s: error=%u, \"%s\".\n", step, status, WendleInterface::StatusText(status).c_str());
  return true;
}

}  // namespace

std::string WendleInterface::StatusText(ChannelStatus status) {
  const char* text = library().DarAdStatusMessage(status);
  return text != nullptr ? text : "";
}

bool WendleInterface::checkxmcdriver() {
  const ChannelLock lock;
  if (!library().LoadDaradLib()) return false;
  debugPrintf("  In WendleInterface::checkxmcdriver, LoadDaradLib() passed!\n");

  const ChannelStatus initialized = library().DarAdInitialize();
  sleepMilliseconds(kStepPauseMs);
  if (initialized != kChannelOk) {
    debugPrintf("  In WendleInterface::checkxmcdriver, DarAdInitialize() error: %d\n", initialized);
    return false;
  }

  Channel channel(library());
  if (const ChannelStatus status = createForProbe(channel); status != kChannelOk) {
    debugPrintf("  In WendleInterface::checkxmcdriver, DarAdCreate() error: %d\n", status);
    return false;
  }
  debugPrintf("  In WendleInterface::checkxmcdriver, DarAdCreate() passed!\n");
  sleepMilliseconds(kStepPauseMs);
  debugPrintf("**** DarAdClose Handle Inside WendleInterface::checkxmcdriver: %x\n", channel.id());
  channel.Close();
  sleepMilliseconds(kProbeClosedPauseMs);
  return true;
}

// The "/n" that ends two of these lines is how they have always read.
ChannelStatus WendleInterface::OpenChannel() {
  if (channel_.isOpen()) CloseChannel();

  ChannelStatus status = library().InitializeWithRetries();
  if (status != kChannelOk) {
    debugPrintf("  In WendleInterface::OpenChannel, DarAdInitialize failed!/n");
    return status;
  }

  uint32_t waitMs = kOpenWaitMs;
  status = createForExchange(channel_, waitMs);
  if (status != kChannelOk) {
    debugPrintf("  In WendleInterface::OpenChannel, DarAdCreate failed! status:%x waitTime:%d/n",
                status, waitMs);
    return status;
  }
  sleepMilliseconds(kChannelPauseMs);
  return kChannelOk;
}

ChannelStatus WendleInterface::CloseChannel() {
  debugPrintf("**** DarAdClose Handle Inside WendleInterface::CloseChannel: %x\n", channel_.id());
  if (!channel_.isOpen()) return kChannelOk;
  const ChannelStatus status = channel_.Close();
  sleepMilliseconds(kChannelPauseMs);
  return status;
}

ChannelStatus WendleInterface::RunExchange(const StepNames& names,
                                           const std::function<ChannelStatus()>& transfer) {
  const ChannelLock lock;
  if (const ChannelStatus status = OpenChannel(); stepFailed(names.open, status)) return status;

  ScopeExit closeOnFailure([this] { CloseChannel(); });
  if (const ChannelStatus status = transfer(); stepFailed(names.transfer, status)) return status;
  closeOnFailure.Dismiss();

  const ChannelStatus status = CloseChannel();
  sleepMilliseconds(kStepPauseMs);
  return stepFailed(names.close, status) ? status : kChannelOk;
}

ChannelStatus WendleInterface::SendMPIFPacket(std::span<uint8_t> reply, ByteView request) {
  return RunExchange({"OpenChannel() DarAdCM", "SendCommand() DarAdCM", "CloseChannel() DarAdCM"},
                     [&] { return SendPacket(reply, request); });
}

ChannelStatus WendleInterface::SendPacket(std::span<uint8_t> reply, ByteView request) {
  const ChannelPacketHeader header = headerOf(request);
  debugPrintf("In WendleInterface::SendPacket() function \n");
  debugPrintf("  Send command: 0x%02x \n", header.command);
  const ChannelStatus status = sendRequest(channel_, request);
  return status == kChannelOk ? receiveReply(channel_, header, reply) : status;
}

}  // namespace comprobe
