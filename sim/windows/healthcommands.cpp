#include "sim/windows/healthcommands.h"

#include <utility>

namespace sim {
namespace {

// The command's header.
constexpr size_t kHeaderSize = 16;
constexpr size_t kReplySize = 2;
constexpr size_t kIndex = 8;
constexpr size_t kSelector = 9;
constexpr size_t kInnerAddress = 8;

// What the driver puts before every reply.
constexpr size_t kReplyPrefix = 2;

// The access command, whose header holds the address of an inner command.
constexpr int kAccess = 1504;
constexpr size_t kInnerSize = 8;
constexpr size_t kInnerCell = 4;
constexpr size_t kInnerValue = 7;
constexpr uint32_t kInnerRead = 518;
constexpr uint32_t kInnerWrite = 519;

IoResult replyAfterPrefix(Driver::Output output, const Bytes& reply, size_t size) {
  Bytes all(kReplyPrefix + size);
  putBytes(all, kReplyPrefix, reply);
  return replyWith(output, all);
}

}  // namespace

HealthCommands::HealthCommands(Driver& healthDriver) {
  healthDriver.Answer(kCode, [this](auto input, auto output) { return Execute(input, output); });
  healthDriver.Answer(kModeCode, [this](Driver::Input input, Driver::Output /*output*/) {
    if (input.size() != 1) return kBadRequest;
    mode = input.front();
    return IoResult{};
  });

  for (const int number : {1501, 1503, 1701, 1702, 1705, 1706, 1707}) AnswerWith(number, {});
  AnswerWith(1700, {4, 0, 0, 0, 2, 0, 0, 0});
  AnswerWith(1711, {1, 0, 0, 0, 0, 2});
}

void HealthCommands::Answer(int number, Handler handler) { handlers_[number] = std::move(handler); }

void HealthCommands::AnswerWith(int number, Bytes reply) {
  Answer(number, [reply = std::move(reply)](uint8_t /*index*/) { return reply; });
}

IoResult HealthCommands::Execute(Driver::Input input, Driver::Output output) {
  if (input.size() != kHeaderSize) return kBadRequest;
  const int number = get<uint16_t>(input, 0);
  const auto size = get<uint16_t>(input, kReplySize);
  if (number != kAccess) received.push_back({number, size, input[kIndex], input[kSelector]});
  if (refused.contains(number)) return {ERROR_NOT_SUPPORTED};

  if (number == kAccess) {
    const auto* inner = reinterpret_cast<const uint8_t*>(get<uint64_t>(input, kInnerAddress));
    return replyAfterPrefix(output, Access({inner, kInnerSize}), size);
  }
  const auto handler = handlers_.find(number);
  if (handler == handlers_.end()) return {ERROR_NOT_SUPPORTED};
  const std::optional<Bytes> reply = handler->second(input[kIndex]);
  return reply ? replyAfterPrefix(output, *reply, size) : kBadRequest;
}

// The reply is a 32-bit status, which is 0 for success, and a 32-bit result.
Bytes HealthCommands::Access(Driver::Input innerCommand) {
  constexpr uint32_t kAddressMask = 0xFF'FFFF;
  const auto operation = get<uint32_t>(innerCommand, 0);
  const auto cell = cells.find(get<uint32_t>(innerCommand, kInnerCell) & kAddressMask);
  if (cell == cells.end() || (operation != kInnerRead && operation != kInnerWrite)) return {1};

  Bytes reply{0, 0, 0, 0, cell->second};
  if (operation == kInnerWrite) cell->second = innerCommand[kInnerValue];
  return reply;
}

}  // namespace sim
