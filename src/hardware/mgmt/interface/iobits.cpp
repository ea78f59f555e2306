// The management processor's byte-wide IO bits: by command, or as I/O ports where the firmware is
// too old for that.

#include "common/debug/debuglog.h"
#include "hardware/mgmt/interface/failures.h"
#include "hardware/mgmt/wendleinterface.h"
#include "vm/osi/portio.h"

namespace comprobe {
namespace {

/// For the commands of operations 2, 4 and 10. Their ports are not masked.
constexpr int32_t kIndexMask = 0x0F;

const char* describe(IoBitsPacket::Error error) {
  switch (error) {
    case IoBitsPacket::Error::BadOperation:
      return "IO bits access : bad operation code";
    case IoBitsPacket::Error::BadIndex:
      return "IO bits access : bad index";
    case IoBitsPacket::Error::Failed:
      return "IO bits access : failed operation. Try again";
    default:
      return "IO bits access : unknown error";
  }
}

IoBitsPacket exchange(WendleInterface& client, int32_t operation, int32_t index, uint8_t value) {
  auto request = makeRequest<IoBitsPacket>();
  request.operation = operation;
  request.index = index;
  request.value = value;
  IoBitsPacket reply;
  requireExchanged(client.SendMPIFPacket(reply, request));
  return reply;
}

void raiseIfFailed(const char* caller, const IoBitsPacket& reply) {
  if (reply.error == IoBitsPacket::Error::None) return;
  debugPrintf("%s error = %s\n", caller, describe(reply.error));
  raiseInterfaceError(describe(reply.error));
}

uint32_t portAt(int32_t index, int32_t base) {
  return static_cast<uint32_t>(base) + static_cast<uint32_t>(index);
}

uint8_t readPort(int32_t index, int32_t base) {
  return static_cast<uint8_t>(IoportInBYTE(portAt(index, base)));
}

}  // namespace

uint8_t WendleInterface::ReadIOBitsAccessByte(int32_t operation, int32_t index) {
  const IoBitsPacket reply = exchange(*this, operation, index, 0);
  debugPrintf("ReadIOBitsAccessByte value = %x\n", reply.value);
  raiseIfFailed("ReadIOBitsAccessByte", reply);
  return reply.value;
}

void WendleInterface::WriteIOBitsAccessByte(int32_t operation, int32_t index, uint8_t value) {
  debugPrintf("WriteIOBitsAccessByte value = %x\n", value);
  raiseIfFailed("WriteIOBitsAccessByte", exchange(*this, operation, index, value));
}

uint8_t WendleInterface::ReadIOBitsOp1(int32_t index) { return ReadIOBitsAccessByte(1, index); }

uint8_t WendleInterface::ReadIOBitsOp2(int32_t index, int32_t base) {
  return usable_ ? ReadIOBitsAccessByte(2, index & kIndexMask) : readPort(index, base);
}

uint8_t WendleInterface::ReadIOBitsOp3(int32_t index, int32_t base) {
  return usable_ ? ReadIOBitsAccessByte(3, index) : readPort(index, base);
}

uint8_t WendleInterface::ReadIOBitsOp10(int32_t index, int32_t base) {
  return usable_ ? ReadIOBitsAccessByte(10, index & kIndexMask) : readPort(index, base);
}

void WendleInterface::WriteIOBitsOp4(int32_t index, int32_t base, uint8_t value) {
  if (usable_) return WriteIOBitsAccessByte(4, index & kIndexMask, value);
  IoportOutBYTE(portAt(index, base), value);
}

void WendleInterface::WriteIOBitsOp5(int32_t index, int32_t base, uint8_t value) {
  if (usable_) return WriteIOBitsAccessByte(5, index, value);
  IoportOutBYTE(portAt(index, base), value);
}

}  // namespace comprobe
