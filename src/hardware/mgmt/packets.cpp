#include "hardware/mgmt/packets.h"

#include <cstdlib>

#include "common/debug/debuglog.h"

namespace comprobe {

uint16_t nextSequence() { return static_cast<uint16_t>(std::rand()); }

I2CTransactionPacket makeI2CRequest(uint8_t engine, uint8_t address, ByteView written,
                                    size_t readCount) {
  auto request = makeRequest<I2CTransactionPacket>();
  request.guardWord = TransactionGuardWord;
  request.address = address;
  request.engine = engine;
  request.writeCount = static_cast<uint8_t>(written.CopyTo(request.data));
  request.readCount = static_cast<uint8_t>(readCount);
  return request;
}

ChannelPacketHeader headerOf(ByteView area) {
  return area.Read<ChannelPacketHeader>().value_or(ChannelPacketHeader{});
}

std::optional<ByteView> packetIn(ByteView area) {
  const auto header = area.Read<ChannelPacketHeader>();
  return header ? area.Field(0, header->size) : std::nullopt;
}

void renewSequence(std::span<uint8_t> packet) {
  if (auto header = ByteView(packet).Read<ChannelPacketHeader>()) {
    header->sequence = nextSequence();
    bytesOf(*header).CopyTo(packet);
  }
}

void traceHeaders(const ChannelPacketHeader& request, const ChannelPacketHeader& reply) {
  debugPrintf("    Send seq: 0x%02x, Recv seq: 0x%02x\n", request.sequence, reply.sequence);
  debugPrintf("    Send command: 0x%02x, Recv command: 0x%02x\n", request.command, reply.command);
}

std::string_view xmlPieceOf(ByteView reply) {
  return reply.Clip(0, headerOf(reply).size).Clip(offsetof(XmlPassThroughReply, text)).Chars();
}

}  // namespace comprobe
