// A command in the management processor's configuration language travels as four packets: the XML
// declaration, the language's header element, the command, and an empty one.

#include "common/debug/debuglog.h"
#include "common/text/strings.h"
#include "common/time/clock.h"
#include "hardware/mgmt/controller/errors.h"
#include "hardware/mgmt/controller/sessions.h"
#include "hardware/mgmt/retries.h"
#include "hardware/mgmt/wendlecontroller.h"

namespace comprobe {
namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\"?>\r\n";
constexpr std::string_view kLanguageHeader = "<QXCFG VERSION=\"2.24\"/>";

constexpr int kMaxBusyReplies = 5;
constexpr int16_t kBusyPauseMs = 1000;

// Far more than any answer needs. One that never ended would keep the lock from the whole system.
constexpr int kMaxPieces = 4096;

/// Refuses a text that does not fit, because a command that is cut may mean something else.
void checkLength(std::string_view text) {
  if (text.size() > kMaxXmlTextSize) raiseControllerError(kCommandFailed);
}

XmlPassThroughPacket makePacket(std::string_view text, uint16_t ordinal) {
  checkLength(text);
  auto packet = makeRequest<XmlPassThroughPacket>(ordinal);
  packet.header.size = static_cast<uint16_t>(sizeof packet.header + text.size());
  text.copy(packet.text.data(), packet.text.size());
  return packet;
}

void traceReply(const XmlPassThroughReply& reply, const std::string& piece) {
  debugPrintf("\nRESPONSE DATA:\n ");
  debugPrintf("  packet_size : %d\n", reply.header.size);
  debugPrintf("  errorCode : 0x%08x\n", reply.errorCode);
  debugPrintf("  command : 0x%x\n", reply.header.command);
  debugPrintf("  return xml : '%s'\n", piece.c_str());
}

bool reportsFailure(std::string_view piece) {
  return contains(piece, "STATUS=") && !contains(piece, "STATUS=\"0x0000\"");
}

}  // namespace

void WendleController::SendXmlPassThrough(std::string_view command, std::string& answer) {
  checkLength(command);
  const ChannelLock lock;
  debugPrintf("\n In WendleController::SendXmlPassThrough\n");
  DiagnosisSession session(*this, lock);

  uint16_t ordinal = 0;
  std::string ignored;
  debugPrintf("\nSENDING XML HEADER PACKET sequenceNumber: %d\n", ordinal);
  ParseXmlPassThroughReply(kDeclaration, ignored, ordinal++);
  debugPrintf("SENDING QXCFG PACKET..\n");
  ParseXmlPassThroughReply(kLanguageHeader, ignored, ordinal++);
  debugPrintf("SENDING ACTUAL XML COMMAND PACKET.. '%s'\n", std::string(command).c_str());
  ParseXmlPassThroughReply(command, answer, ordinal++);
  debugPrintf("SENDING BLANK END PACKET..\n");
  PowerSupplyDiagnosisSendOnly(bytesOf(makePacket("", ordinal)));
  session.Finish();
}

void WendleController::ParseXmlPassThroughReply(std::string_view text, std::string& answer,
                                                uint16_t ordinal) {
  const XmlPassThroughPacket packet = makePacket(text, ordinal);
  int piecesLeft = kMaxPieces;
  const bool answered = attemptUpTo(kMaxBusyReplies, [&](int) {
    PowerSupplyDiagnosisSendOnly(bytesOf(packet));
    if (ReceiveXmlAnswer(answer, piecesLeft) != XmlPassThroughReply::kBusy) return true;
    sleepMilliseconds(kBusyPauseMs);
    return false;
  });
  if (!answered) CloseAndRaise(kCommandFailed);
}

uint32_t WendleController::ReceiveXmlAnswer(std::string& answer, int& piecesLeft) {
  for (; piecesLeft > 0; --piecesLeft) {
    XmlPassThroughReply reply;
    PowerSupplyDiagnosisReceiveOnly(writableBytesOf(reply));
    const std::string piece(xmlPieceOf(bytesOf(reply)));
    traceReply(reply, piece);

    if (reportsFailure(piece)) {
      debugPrintf("\n Status error found in return message:\n %s\n", piece.c_str());
      CloseAndRaise("MPIF Packet XML passthrough status returned an error", piece);
    }
    if (reply.errorCode != XmlPassThroughReply::kMoreFollows) return reply.errorCode;
    answer += piece;
  }
  CloseAndRaise(kCommandFailed);
}

}  // namespace comprobe
