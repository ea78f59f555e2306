// The diagnosis channel: opening and closing it, and moving packets on it.

#include "common/debug/debuglog.h"
#include "common/text/format.h"
#include "common/time/clock.h"
#include "hardware/mgmt/controller/errors.h"
#include "hardware/mgmt/retries.h"
#include "hardware/mgmt/wendlecontroller.h"

namespace comprobe {
namespace {

constexpr const char* kInitializeFailed = "TRVCIINIT function status returned an error";
constexpr const char* kCreateFailed = "TRVCICREATE function status returned an error";
constexpr const char* kCloseFailed = "TRVCICLOSE function status returned an error";
constexpr const char* kSendFailed = "TRVCISEND function status returned an error";
constexpr const char* kReceiveFailed = "TRVCIRECV function status returned an error";

constexpr int kAttempts = 5;
constexpr uint32_t kReplyWaitMs = 5000;
constexpr uint32_t kLongWaitMs = 30'000;
constexpr int16_t kFailedTransferPauseMs = 10;

void traceFailure(const char* operation, const char* function, ChannelStatus status) {
  debugPrintf("Error in %s, %s() error status = 0x%02x\n", operation, function, status);
}

[[noreturn]] void failToOpen(const char* function, const char* message, ChannelStatus status) {
  traceFailure("PowerSupplyDiagnosisChannelOpen", function, status);
  raiseControllerError(stringPrintf("%s : %d", message, status));
}

ChannelStatus createChannel(Channel& channel) {
  ChannelStatus status = kChannelUnavailable;
  attemptUpTo(kAttempts, [&](int) {
    status = channel.Create(nullptr);
    debugPrintf("**** DarAdCreate Handle Inside PowerSupplyDiagnosisChannelOpen: %x\n",
                channel.id());
    sleepMilliseconds(kCallPauseMs);
    if (status == kChannelOk) return true;
    sleepMilliseconds(kCreatePauseMs);
    return false;
  });
  return status;
}

/// The attempts that an operation has for its sends, or for its receives.
class Attempts {
 public:
  Attempts(const char* operation, const char* function)
      : operation_(operation), function_(function) {}

  /// Makes one attempt in any case, and more while they fail and some are left.
  template <typename Attempt>
  ChannelTransfer Spend(Attempt attempt) {
    ChannelTransfer outcome;
    do {
      --left_;
      outcome = attempt();
      if (outcome.status == kChannelOk) break;
      traceFailure(operation_, function_, outcome.status);
      sleepMilliseconds(kFailedTransferPauseMs);
    } while (left_ > 0);
    return outcome;
  }

 private:
  const char* operation_;
  const char* function_;
  int left_ = kAttempts;
};

bool isReplyTo(const ChannelPacketHeader& request, const ChannelPacketHeader& reply) {
  return reply.sequence == request.sequence && reply.command == (request.command | kReplyFlag);
}

void tracePacket(const char* direction, int32_t length, const ChannelPacketHeader& header) {
  debugPrintf("    %s length: 0x%02x, seq: 0x%02x, com: 0x%02x\n", direction, length,
              header.sequence, header.command);
}

void traceMismatch(const ChannelPacketHeader& request, const ChannelPacketHeader& reply) {
  debugPrintf("  Sequence or command numbers didn't match, retrying from create!\n");
  debugPrintf("    send seq: 0x%02x, Recv seq: 0x%02x\n", request.sequence, reply.sequence);
  debugPrintf("    send command: 0x%02x, Recv command: 0x%02x\n", request.command, reply.command);
}

}  // namespace

void WendleController::PowerSupplyDiagnosisChannelOpen() {
  if (diagnosisChannel_.isOpen()) CloseDiagnosisQuietly();
  if (const ChannelStatus status = library().InitializeWithRetries(); status != kChannelOk) {
    failToOpen("DarAdInitialize", kInitializeFailed, status);
  }
  if (const ChannelStatus status = createChannel(diagnosisChannel_); status != kChannelOk) {
    failToOpen("DarAdCreate", kCreateFailed, status);
  }
}

void WendleController::PowerSupplyDiagnosisChannelClose() {
  debugPrintf("**** DarAdClose Handle Inside PowerSupplyDiagnosisChannelClose: %x\n",
              diagnosisChannel_.id());
  if (!diagnosisChannel_.isOpen()) return;
  const ChannelStatus status = diagnosisChannel_.TryClose();
  sleepMilliseconds(kCallPauseMs);
  if (status == kChannelOk) return;
  debugPrintf("Error in PowerSupplyDiagnosisChannelClose, DarAdClose() error status = %x\n",
              status);
  raiseControllerError(kCloseFailed);
}

void WendleController::CloseDiagnosisQuietly() noexcept {
  try {
    PowerSupplyDiagnosisChannelClose();
  } catch (...) {
    // It has been traced, and the caller has something else to report.
  }
}

void WendleController::CloseAndRaise(const std::string& message, const std::string& details) {
  CloseDiagnosisQuietly();
  raiseControllerError(message, details);
}

void WendleController::PowerSupplyDiagnosisSendReceivePacket(std::span<uint8_t> request,
                                                             ChannelStatus& sendStatus,
                                                             std::span<uint8_t> reply,
                                                             ChannelStatus& receiveStatus) {
  constexpr const char* kOperation = "PowerSupplyDiagnosisSendReceivePacket";
  Attempts sends(kOperation, "DarAdSend");
  Attempts receives(kOperation, "DarAdRecv");

  const bool answered = attemptUpTo(kAttempts, [&](int pass) {
    if (pass > 1) renewSequence(request);
    const ChannelTransfer sent = sends.Spend([&] { return diagnosisChannel_.Send(request); });
    sendStatus = sent.status;
    if (sendStatus != kChannelOk) {
      debugPrintf("All DarAdSend() retries failed! - throwing\n");
      raiseControllerError(stringPrintf("%s 0x%02x", kSendFailed, sendStatus));
    }
    sleepMilliseconds(kStepPauseMs);

    const ChannelTransfer received =
        receives.Spend([&] { return diagnosisChannel_.Receive(reply, kReplyWaitMs); });
    receiveStatus = received.status;
    if (receiveStatus == kChannelOk && isReplyTo(headerOf(request), headerOf(reply))) {
      tracePacket("send", sent.byteCount, headerOf(request));
      tracePacket("recv", received.byteCount, headerOf(reply));
      return true;
    }
    traceMismatch(headerOf(request), headerOf(reply));
    return false;
  });
  if (answered) return;
  debugPrintf("  All overall send/recv retries failed - throwing!\n");
  raiseControllerError(kCommandFailed, "Sequence Mismatch");
}

void WendleController::PowerSupplyDiagnosisSendOnly(ByteView request) {
  const std::optional<ByteView> packet = packetIn(request);
  if (!packet) raiseControllerError(kCommandFailed);

  Attempts sends("PowerSupplyDiagnosisSendOnly", "DarAdSend");
  const ChannelStatus status = sends.Spend([&] { return diagnosisChannel_.Send(*packet); }).status;
  if (status == kChannelOk) return;
  debugPrintf("In PowerSupplyDiagnosisSendOnly, all DarAdSend() retries failed! - throwing\n");
  raiseControllerError(kSendFailed, stringPrintf("send status: 0x%02x", status));
}

int32_t WendleController::PowerSupplyDiagnosisReceiveOnly(std::span<uint8_t> reply) {
  const ChannelTransfer received = diagnosisChannel_.Receive(reply, kLongWaitMs);
  if (received.status == kChannelOk) return received.byteCount;
  debugPrintf("In PowerSupplyDiagnosisReceiveOnly, all DarAdRecv() retries failed! - throwing\n");
  CloseAndRaise(kReceiveFailed, stringPrintf("receive status: 0x%02x", received.status));
}

}  // namespace comprobe
