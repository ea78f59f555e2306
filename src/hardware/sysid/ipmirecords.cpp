#include "hardware/sysid/ipmirecords.h"

namespace comprobe {
namespace {

// The data follows each header.

struct RequestHeader {
  uint16_t dataLength;
  uint8_t networkFunction;
  uint8_t command;
};
static_assert(sizeof(RequestHeader) == 4);

struct ReplyHeader {
  uint16_t dataLength;
  uint8_t networkFunction;
  uint8_t completionCode;
};
static_assert(sizeof(ReplyHeader) == 4);

}  // namespace

std::vector<uint8_t> encodeHealthIpmiRequest(const IpmiRequest& request) {
  const RequestHeader header{request.dataLength, request.networkFunction, request.command};
  const ByteView data(request.data, request.dataLength);
  std::vector<uint8_t> record(sizeof header + data.size());
  bytesOf(header).CopyTo(record);
  data.CopyTo(std::span(record).subspan(sizeof header));
  return record;
}

bool decodeHealthIpmiReply(ByteView buffer, const IpmiRequest& request, IpmiReply& reply) {
  const auto header = buffer.Read<ReplyHeader>();
  // IPMI answers an even network function with the odd one after it.
  if (!header || header->networkFunction != request.networkFunction + 1) return false;
  const auto data = buffer.Field(sizeof(ReplyHeader), header->dataLength);
  if (!data) return false;

  reply.completionCode = header->completionCode;
  reply.dataLength = static_cast<int32_t>(data->CopyTo(reply.data));
  return true;
}

}  // namespace comprobe
