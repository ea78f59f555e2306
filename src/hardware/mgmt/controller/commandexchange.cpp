// The I2C channel: opening and closing it, and exchanging one packet on it.

#include <algorithm>

#include "common/debug/debuglog.h"
#include "common/time/clock.h"
#include "hardware/mgmt/controller/errors.h"
#include "hardware/mgmt/controller/sessions.h"
#include "hardware/mgmt/retries.h"
#include "hardware/mgmt/wendlecontroller.h"

namespace comprobe {
namespace {

constexpr const char* kCreateFailed = "MPIF Driver failed to create channel";

constexpr int kOpenAttempts = 7;
constexpr int kRestartPasses = 3;
constexpr int kExchangePasses = 2;
constexpr int kRetries = 5;

constexpr uint32_t kOpenTimeout = 5;
constexpr uint32_t kRecreateTimeout = 5000;
constexpr uint32_t kReceiveWaitMs = 5000;

// A restarting processor is given 40 seconds before each pass, in pieces that the trace counts.
constexpr int kRestartPauses = 4;
constexpr int16_t kRestartPauseMs = 10'000;

bool initializeLibrary(ChannelLibrary& library) {
  return attemptUpTo(kOpenAttempts, [&](int) {
    const ChannelStatus status = library.DarAdInitialize();
    sleepMilliseconds(kStepPauseMs);
    return status == kChannelOk;
  });
}

bool createChannel(Channel& channel) {
  uint32_t timeout = kOpenTimeout;
  return attemptUpTo(kOpenAttempts, [&](int) {
    const ChannelStatus status = channel.Create(&timeout);
    debugPrintf("**** DarAdCreate Handle Inside XmcInitialize: %x\n", channel.id());
    sleepMilliseconds(kCallPauseMs);
    if (status == kChannelOk) return true;
    sleepMilliseconds(kCreatePauseMs);
    return false;
  });
}

void waitForRestart() {
  for (int i = 0; i < kRestartPauses; ++i) {
    debugPrintf("Starting 10,000 MS sleep %i\n", i);
    sleepMilliseconds(kRestartPauseMs);
  }
}

bool initializeAfterRestart(ChannelLibrary& library) {
  debugPrintf("  In WendleController::XmcOpen, DarAdInitialize about to call \n");
  const bool initialized = library.DarAdInitialize() == kChannelOk;
  debugPrintf("  In WendleController::XmcOpen, DarAdInitialize %s \n",
              initialized ? "OK" : "Failed!");
  return initialized;
}

bool createAfterRestart(Channel& channel) {
  uint32_t timeout = kOpenTimeout;
  const bool created = channel.Create(&timeout) == kChannelOk;
  debugPrintf("**** DarAdCreate Handle Inside XmcOpen: %x\n", channel.id());
  debugPrintf("  In WendleController::XmcOpen, DarAdCreate %s\n",
              created ? "DONE! XMC has awoken" : "failed! XMC is not ready yet");
  return created;
}

}  // namespace

/// One request on its way to its reply, through the controller's staging areas. It has two passes:
/// a broken channel or the reply of another exchange costs one, and a queue that stays full or
/// empty ends it at once.
class WendleController::CommandExchange {
 public:
  CommandExchange(WendleController& controller, std::span<uint8_t> request,
                  std::span<uint8_t> reply)
      : channel_(controller.i2cChannel_),
        sendStaging_(controller.state_.sendStaging),
        receiveStaging_(controller.state_.receiveStaging),
        request_(request),
        reply_(reply) {}

  void Run() {
    debugPrintf("In WendleController::SendCommand() function \n");
    if (!packetIn(ByteView(request_).Clip(0, kMaxPacketSize))) raiseControllerError(kCommandFailed);
    sendStaging_ = {};
    receiveStaging_ = {};
    Stage();

    // The last pass raises where an earlier one answers false.
    do {
      --passesLeft_;
      debugPrintf("OVERALL RETRIES: %d\n", passesLeft_);
    } while (!(Send() && Receive() && Accept()));
  }

 private:
  void Stage() {
    header_ = headerOf(request_);
    header_.sequence = nextSequence();
    header_.reserved = 0;
    bytesOf(header_).CopyTo(request_);
    ByteView(request_).Clip(0, header_.size).CopyTo(sendStaging_);
  }

  bool Send() {
    const ChannelStatus status = SendOnce();
    sleepMilliseconds(kCallPauseMs);
    debugPrintf("  At trysend: DarAdSend sendErrStatus = %x\n", status);
    if (status == kSendQueueFull) {
      RetrySend();
    } else if (status != kChannelOk) {
      Recreate("Attempt1", "In send create retries");
      return false;
    }
    return true;
  }

  ChannelStatus SendOnce() {
    return channel_.Send(ByteView(sendStaging_).Clip(0, header_.size)).status;
  }

  void RetrySend() {
    debugPrintf("    Send error was FIFOFULL, retrying send... ");
    const bool sent = attemptUpTo(kRetries, [&](int retry) {
      debugPrintf(" %d", retry);
      sleepMilliseconds(kRetryPauseMs);
      return SendOnce() == kChannelOk;
    });
    debugPrintf("\n");
    if (sent) return;
    debugPrintf("    All send retries failed - throwing! \n");
    raiseControllerError("MPIF Packet Send Failed Status", "In send retries");
  }

  bool Receive() {
    debugPrintf("  DarAdSend passed, now trying DarAdRecv \n");
    const ChannelStatus status = ReceiveOnce();
    sleepMilliseconds(kCallPauseMs);
    debugPrintf("  DarAdRecv recvErrStatus=%x\n", status);
    if (status == kChannelOk) {
      TakeReply();
    } else if (status != kReceiveQueueEmpty) {
      Recreate("Attempt2", "In recv create retries");
      return false;
    }
    if (!matched_) RetryReceive();
    return true;
  }

  ChannelStatus ReceiveOnce() {
    matched_ = false;
    return channel_.Receive(receiveStaging_, kReceiveWaitMs).status;
  }

  void RetryReceive() {
    debugPrintf("    Recv error was FIFOEMPTY/SeqMismatch, retrying recv... ");
    // It ends at the right reply, and fails only when the last receive brought none at all.
    bool received = false;
    for (int retry = 1; retry <= kRetries; ++retry) {
      debugPrintf(" %d", retry);
      sleepMilliseconds(kRetryPauseMs);
      received = ReceiveOnce() == kChannelOk;
      if (!received) continue;
      sleepMilliseconds(kCallPauseMs);
      TakeReply();
      if (matched_) break;
    }
    debugPrintf("\n");
    if (received) return;
    debugPrintf("    All recv retries failed - throwing! \n");
    raiseControllerError("MPIF Packet Receive Failed Status", "In recv retries");
  }

  void TakeReply() {
    const ByteView staged(receiveStaging_);
    staged.CopyTo(reply_);
    const ErrorCodeReply reply = staged.Read<ErrorCodeReply>().value();
    debugPrintf("    error code: 0x%02x\n", reply.errorCode);
    traceHeaders(header_, reply.header);

    matched_ = reply.header.sequence == header_.sequence &&
               (reply.header.command | kReplyFlag) == (header_.command | kReplyFlag);
    // The right reply may be shorter, and must not end in this one's bytes.
    if (!matched_) receiveStaging_ = {};
  }

  bool Accept() {
    debugPrintf("  DarAdRecv passed, now checking return packet \n");
    if (matched_) {
      debugPrintf("SendCommand passed!\n");
      return true;
    }
    debugPrintf("    ERROR: send/recv sequence mismatch");
    if (passesLeft_ == 0) {
      debugPrintf(" - throwing!\n");
      raiseControllerError(kCommandFailed, "Sequence Mismatch");
    }
    debugPrintf(" \n");
    sleepMilliseconds(kCallPauseMs);
    Stage();
    return false;
  }

  /// In the last pass this raises even when the new channel came.
  void Recreate(const char* place, const char* details) {
    debugPrintf("  CLOSING & RECREATING CHANNEL... \n");
    debugPrintf("**** DarAdClose Handle Inside SendCommand %s: %x\n", place, channel_.id());
    channel_.Close();

    attemptUpTo(kRetries, [&](int) {
      uint32_t timeout = kRecreateTimeout;
      sleepMilliseconds(kRetryPauseMs);
      const bool created = channel_.Create(&timeout) == kChannelOk;
      debugPrintf("**** DarAdCreate Handle Inside SendCommand %s: %x\n", place, channel_.id());
      sleepMilliseconds(kCreatePauseMs);
      return created;
    });
    if (passesLeft_ > 0) return;
    debugPrintf("    All create retries in Send failed - throwing! \n");
    raiseControllerError(kCreateFailed, details);
  }

  Channel& channel_;
  StagingArea& sendStaging_;
  StagingArea& receiveStaging_;
  std::span<uint8_t> request_;
  std::span<uint8_t> reply_;
  ChannelPacketHeader header_;  ///< Of the request, as it was staged.
  int passesLeft_ = kExchangePasses;
  bool matched_ = false;  ///< Whether the last receive brought this request's reply.
};

void WendleController::XmcInitialize() {
  debugPrintf("\nIn XMCInitialize \n");
  PrepareToOpen();
  if (!initializeLibrary(library())) {
    debugPrintf("  In WendleController::XmcInitialize, DarAdInitialize failed!\n");
    raiseControllerError(kCommandFailed);
  }
  if (!createChannel(i2cChannel_)) {
    debugPrintf("  In WendleController::XmcInitialize, DarAdCreate failed!\n");
    raiseControllerError(kCreateFailed, "In WendleController::XmcInitialize");
  }
  sleepMilliseconds(kChannelPauseMs);
}

void WendleController::XmcOpen() {
  debugPrintf("\nIn WendleController::XmcOpen  \n");
  PrepareToOpen();
  bool initialized = false;
  const bool opened = attemptUpTo(kRestartPasses, [&](int) {
    waitForRestart();
    initialized = initialized || initializeAfterRestart(library());
    return initialized && createAfterRestart(i2cChannel_);
  });
  if (opened) {
    debugPrintf(" Success: In WendleController::XmcOpen, DarAdCreate DONE!\n");
    return;
  }
  debugPrintf(" Failure or time out: In WendleController::XmcOpen, DarAdCreate DONE!\n");
  raiseControllerError("XMC Restart Timeout reached", "In WendleController::XmcOpen");
}

void WendleController::PrepareToOpen() {
  if (i2cChannel_.isOpen()) Close();
  state_.reservedWord2 = 0;
}

void WendleController::Close() {
  debugPrintf("**** DarAdClose Handle Inside Close: %x\n", i2cChannel_.id());
  if (!i2cChannel_.isOpen()) return;
  i2cChannel_.Close();
  sleepMilliseconds(kCallPauseMs);
}

void WendleController::SendCommand() {
  CommandExchange(*this, state_.sendBuffer, state_.replyBuffer).Run();
}

void WendleController::SendRawPacket(std::span<uint8_t> request, std::span<uint8_t> reply) {
  const ChannelLock lock;
  const I2CSession session(*this, lock);
  CommandExchange(*this, request, reply).Run();
}

int32_t WendleController::ClearPacket() {
  const auto rest = std::span(state_.sendBuffer).subspan(offsetof(ChannelPacketHeader, reserved));
  const size_t count = headerOf(state_.sendBuffer).size + kClearMargin;
  std::fill_n(rest.begin(), std::min(count, rest.size()), 0);
  return 0;
}

}  // namespace comprobe
