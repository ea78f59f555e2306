#include "hardware/mgmt/interface/failures.h"

#include "common/debug/debuglog.h"
#include "common/errors/korerror.h"
#include "common/text/translator.h"

namespace comprobe {

bool commandSucceeded(const char* heading, ChannelStatus status, uint32_t errorCode) {
  if (status != kChannelOk) {
    debugPrintf("%s - MPIFF transaction failed status = %x \n", heading, status);
    return false;
  }
  if (errorCode != 0) {
    debugPrintf("%s - Error code received in return packet = %x \n", heading, errorCode);
    return false;
  }
  return true;
}

void raiseInterfaceError(const char* message) { throw KorError(message, translate(message)); }

void requireExchanged(ChannelStatus status) {
  if (status != kChannelOk) raiseInterfaceError("MPIF Packet Send Failed Status");
}

}  // namespace comprobe
