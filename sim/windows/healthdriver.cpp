#include "sim/windows/healthdriver.h"

namespace sim {

HealthDriver::HealthDriver(Devices& devices, PortSpace& ports, PhysicalMemory& memory)
    : Driver(devices, kName), ports_(ports), memory_(memory) {
  Answer(0x720C8, [this](Input, Output output) { return TellVersion(output); });
  Answer(0x720D0, [this](Input input, Output output) { return AccessPort(false, input, output); });
  Answer(0x720D4, [this](Input input, Output output) { return AccessPort(true, input, output); });
  Answer(0x72154, [this](Input input, Output output) { return ReadMemory(input, output); });
  Answer(0x721F8, [this](Input input, Output output) { return QueryPci(input, output); });
}

IoResult HealthDriver::TellVersion(Output output) const {
  Bytes reply(79);
  put(reply, 0, version.major);
  put(reply, 2, version.minor);
  put(reply, 4, version.build);
  return replyWith(output, reply);
}

IoResult HealthDriver::AccessPort(bool write, Input input, Output output) {
  constexpr size_t kRecordSize = 17;
  constexpr size_t kValue = 5;
  const auto width = get<uint8_t>(input, 0);
  const auto port = get<uint32_t>(input, 1);
  if (input.size() != kRecordSize || !isAccessWidth(width)) return kBadRequest;

  Bytes record(input.begin(), input.end());
  if (write) {
    ports_.Write(port, get<uint32_t>(record, kValue), width);
  } else {
    put(record, kValue, ports_.Read(port, width));
  }
  return replyWith(output, record);
}

IoResult HealthDriver::ReadMemory(Input input, Output output) const {
  if (input.size() != sizeof(uint32_t)) return kBadRequest;
  return replyWith(output, memory_.Read(get<uint32_t>(input, 0), output.size()));
}

IoResult HealthDriver::QueryPci(Input input, Output output) const {
  if (input.size() != 4) return kBadRequest;
  const auto device = static_cast<uint8_t>(input[1] >> 3);
  const auto function = static_cast<uint8_t>(input[1] & 7);
  const auto known = pciAnswers.find({input[0], device, function});
  const uint8_t answer = known != pciAnswers.end() ? known->second : 0xFF;
  return replyWith(output, Bytes{input[0], input[1], answer, 0});
}

}  // namespace sim
