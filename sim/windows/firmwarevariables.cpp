#include "sim/windows/firmwarevariables.h"

namespace sim {
namespace {

constexpr const char* kSettings = "TRSBKT";
constexpr size_t kSettingsSize = 16;
constexpr size_t kVirtualPortByte = 10;

// The reply to a read.
constexpr size_t kReplyLength = 4;
constexpr size_t kReplyData = 8;

// The request to write.
constexpr size_t kWriteName = 4;
constexpr size_t kWriteData = 260;

}  // namespace

FirmwareVariables::FirmwareVariables(Driver& healthDriver)
    : values{{kSettings, Bytes(kSettingsSize)}} {
  healthDriver.Answer(kReadCode, [this](auto input, auto output) { return Read(input, output); });
  healthDriver.Answer(kWriteCode, [this](auto input, auto /*output*/) { return Write(input); });
}

void FirmwareVariables::SetVirtualSerialPort(uint8_t number) {
  put(values[kSettings], kVirtualPortByte, number);
}

IoResult FirmwareVariables::Read(Driver::Input input, Driver::Output output) const {
  const std::string name = getText(input, 0);
  if (input.size() != name.size() + 1) return kBadRequest;
  const auto variable = values.find(name);
  if (variable == values.end()) return {ERROR_NOT_FOUND};

  const Bytes& data = variable->second;
  Bytes reply(kReplyData + data.size());
  put(reply, kReplyLength, static_cast<uint32_t>(data.size()));
  putBytes(reply, kReplyData, data);
  return replyWith(output, reply);
}

IoResult FirmwareVariables::Write(Driver::Input input) {
  const size_t size = get<uint32_t>(input, 0);
  if (input.size() != kWriteData + size + 1) return kBadRequest;
  values[getText(input, kWriteName)] = getBytes(input, kWriteData, size);
  return {};
}

}  // namespace sim
