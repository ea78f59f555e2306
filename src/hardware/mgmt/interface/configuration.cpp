// What the management processor stores: its command-line settings, its EEPROM and its users.

#include <stdexcept>

#include "common/debug/debuglog.h"
#include "hardware/mgmt/interface/failures.h"
#include "hardware/mgmt/wendleinterface.h"

namespace comprobe {

bool WendleInterface::SetCLI_Configuration(uint8_t setting1, uint8_t setting2, uint8_t setting3,
                                           uint8_t setting4) {
  auto request = makeRequest<CliConfigurationRequest>(nextSequence());
  request.settings = {setting1, setting2, setting3, setting4};
  auto reply = makeSizedReply<ErrorCodeReply>();
  if (SendMPIFPacket(reply, request) != kChannelOk) {
    debugPrintf(" WendleInterface::SetCLI_Configuration, error in SendMPIFPacket!\n");
    return false;
  }

  debugPrintf("SetCLI_Configuration receivePacket:\n");
  debugPrintf("  size : 0x%02x\n", reply.header.size);
  debugPrintf("  seq  : 0x%02x\n", reply.header.sequence);
  debugPrintf("  com  : 0x%02x\n", reply.header.command);
  debugPrintf("  err  : 0x%02x\n", reply.errorCode);
  if (reply.errorCode == 0) return true;
  debugPrintf("SetCLI_Configuration failed, error_code: %d\n", reply.errorCode);
  return false;
}

bool WendleInterface::ReadXmcEeprom(std::vector<uint8_t>& bytes) {
  auto request = makeRequest<EepromAccessRequest>(nextSequence());
  request.operation = EepromAccessRequest::Operation::Read;
  auto reply = makeSizedReply<EepromAccessReply>();
  const ChannelStatus status = SendMPIFPacket(reply, request);
  if (!commandSucceeded("\n WendleInterface::ReadXmcEeprom", status, reply.errorCode)) return false;
  bytes.insert(bytes.end(), reply.data.begin(), reply.data.end());
  return true;
}

bool WendleInterface::WriteXmcEeprom(ByteView bytes) {
  constexpr const char* kHeading = "\n WendleInterface::WriteXmcEeprom";
  if (bytes.size() < kXmcEepromSize) {
    throw std::out_of_range("WendleInterface::WriteXmcEeprom - too few bytes");
  }
  auto request = makeRequest<EepromAccessRequest>(nextSequence());
  request.operation = EepromAccessRequest::Operation::Write;
  bytes.CopyTo(request.data);
  auto reply = makeSizedReply<EepromAccessReply>();
  const ChannelStatus status = SendMPIFPacket(reply, request);
  if (!commandSucceeded(kHeading, status, reply.errorCode)) return false;
  debugPrintf("%s - EEPROM updated sucessfully \n", kHeading);
  return true;
}

bool WendleInterface::ResetFactoryDefaultsUsers() {
  constexpr const char* kHeading = "\n WendleInterface::ResetFactoryDefaultsUsers";
  auto reply = makeSizedReply<ErrorCodeReply>();
  const ChannelStatus status = SendMPIFPacket(reply, makeRequest<UserResetRequest>(nextSequence()));
  if (!commandSucceeded(kHeading, status, reply.errorCode)) return false;
  debugPrintf("%s - Users reset to the factory default \n", kHeading);
  return true;
}

}  // namespace comprobe
