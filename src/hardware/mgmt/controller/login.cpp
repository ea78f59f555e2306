#include "common/debug/debuglog.h"
#include "hardware/mgmt/controller/sessions.h"
#include "hardware/mgmt/wendlecontroller.h"

namespace comprobe {

bool WendleController::LoginLogoutWithPassword(uint8_t selector, std::string_view userName,
                                               std::string_view password) {
  constexpr size_t kMaxCredentialLength = 24;

  debugPrintf("\n In WendleController::LoginLogoutWithPassword\n");
  const ChannelLock lock;
  DiagnosisSession session(*this, lock);

  // Not built in the send buffer, which ends up in the state file.
  auto request = makeRequest<LoginPacket>(nextSequence());
  request.selector = selector;
  userName.copy(request.userName.data(), kMaxCredentialLength);
  password.copy(request.password.data(), kMaxCredentialLength);

  auto reply = makeSizedReply<LoginReply>();
  ChannelStatus sendStatus = kChannelOk;
  ChannelStatus receiveStatus = kChannelOk;
  PowerSupplyDiagnosisSendReceivePacket(writableBytesOf(request), sendStatus,
                                        writableBytesOf(reply), receiveStatus);
  session.Finish();

  debugPrintf("pkt_0078 Return Payload: \n");
  debugPrintf("  error_code    : 0x%02x\n", reply.errorCode);
  debugPrintf("  handle        : 0x%02x\n", reply.handle);
  debugPrintf("  type          : 0x%02x\n", reply.type);
  debugPrintf("  privelage mask: 0x%02x\n", reply.privilegeMask);
  if (reply.errorCode != 0) debugPrintf("Error code found in return packet!\n");
  return reply.errorCode == 0;
}

}  // namespace comprobe
