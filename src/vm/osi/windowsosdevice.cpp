#include "vm/osi/windowsosdevice.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <utility>

#include "common/debug/debuglog.h"
#include "common/files/files.h"
#include "common/memory/allocation.h"
#include "common/time/clock.h"
#include "common/time/timeformat.h"

namespace comprobe {
namespace {

// The system's codes for what is refused here, before it reaches the driver.
constexpr DriverAnswer kClosed{.error = 6};       // ERROR_INVALID_HANDLE
constexpr DriverAnswer kBadRequest{.error = 87};  // ERROR_INVALID_PARAMETER

using ReplyArea = std::array<uint8_t, 1024>;

ByteView afterPrefix(const ReplyArea& area) {
  return ByteView(area).Clip(HealthCommandHeader::kReplyPrefixSize);
}

struct VersionReply {
  uint16_t major = 0;
  uint16_t minor = 0;
  uint16_t build = 0;
};
constexpr size_t kVersionReplySize = 79;

struct PciQuery {
  uint8_t bus = 0;
  uint8_t deviceAndFunction = 0;
  uint8_t answer = 0;
  uint8_t reserved = 0;
};
static_assert(sizeof(PciQuery) == 4);

// Event log.

struct EntryTransfer {
  uint32_t commandWord = 0;  // In a reply, its second byte is the status.
  uint32_t reserved = 0;
  uint32_t length = 0;
  uint32_t index = 0;
  std::array<uint8_t, 16> padding{};
  QuillEntry entry;
};
static_assert(sizeof(EntryTransfer) == 288);

constexpr uint8_t kEntryRefused = 0x87;

std::optional<uint32_t> commandWordOf(QuillFunction function) {
  switch (function) {
    case QuillFunction::Add:
      return 0xE800;
    case QuillFunction::Read:
      return 0xE801;
    case QuillFunction::Update:
      return 0xE802;
    case QuillFunction::Function2:
      return 0xE803;
    default:
      return std::nullopt;
  }
}

// The access command.

struct AccessCommand {
  static constexpr uint32_t kRead = 518;
  static constexpr uint32_t kWrite = 519;

  uint32_t command = 0;
  uint32_t addressAndValue = 0;  // A write adds its byte to the address's highest one.
  std::array<uint8_t, 24> padding{};
};
static_assert(sizeof(AccessCommand) == 32);

struct AccessReply {
  uint32_t status = 0;
  uint32_t result = 0;
};

// Firmware variables.

struct VariableReply {
  uint32_t reserved = 0;
  uint32_t length = 0;
  std::array<uint8_t, EvRequest::kMaxReadSize> data{};
};
static_assert(sizeof(VariableReply) == 264);

struct VariableWrite {
  uint32_t size = 0;
  std::array<uint8_t, 256> name{};
  std::array<uint8_t, EvRequest::kMaxWriteSize + 1> data{};  // A zero byte follows the data.
};
static_assert(sizeof(VariableWrite) == 1024);

void noteOversizedVariable(const std::string& name, uint32_t actualSize, uint32_t requestedSize) {
  const File file = openFile("EVactualsize.txt", "a");
  if (!file) return;
  std::fprintf(file.get(), "EV name = %s  Actual Size = %x  Requested Size =%x  at : %s\n\n",
               name.c_str(), actualSize, requestedSize, formatCTime(currentTime()).c_str());
}

// The record that `bytes` start with; what they lack of it is 0.
template <WireValue Record>
Record leadingRecord(ByteView bytes) {
  Record record{};
  bytes.CopyTo(writableBytesOf(record));
  return record;
}

bool checkSensorAnswer(DriverAnswer answer) {
  if (!answer.ok()) debugPrintf("DT_IOCTL Error for temp_tool (%d)!\n", answer.error);
  return answer.ok();
}

}  // namespace

WindowsOsDevice::WindowsOsDevice() : WindowsOsDevice(openHealthDriver()) {}

WindowsOsDevice::WindowsOsDevice(std::unique_ptr<DriverHandle> driver)
    : driver_(std::move(driver)) {
  if (!driver_) throw -1;
}

std::unique_ptr<WindowsOsDevice> WindowsOsDevice::TryOpen() {
  std::unique_ptr<DriverHandle> driver = openHealthDriver();
  return driver ? makeOrNull<WindowsOsDevice>(std::move(driver)) : nullptr;
}

DriverAnswer WindowsOsDevice::Send(HealthControlCode code, ByteView input,
                                   std::span<uint8_t> output) {
  return driver_ ? driver_->Control(static_cast<uint32_t>(code), input, output) : kClosed;
}

bool WindowsOsDevice::HealthDeviceIoControl(HealthControlCode code, ByteView input,
                                            std::span<uint8_t> output, uint32_t* returned) {
  const DriverAnswer answer = Send(code, input, output);
  if (!answer.ok()) {
    debugPrintf("WindowsOsDevice:: HealthDeviceIoControl IOCTL Error (%d)!\n", answer.error);
  }
  if (returned != nullptr) *returned = answer.returned;
  return answer.ok();
}

// Of a buffered request, the system hands over only the bytes that the driver counts.
bool WindowsOsDevice::ReadPhysicalMemory(uint32_t address, std::span<uint8_t> destination) {
  uint32_t returned = 0;
  return HealthDeviceIoControl(HealthControlCode::ReadPhysicalMemory, bytesOf(address), destination,
                               &returned) &&
         returned == destination.size();
}

bool WindowsOsDevice::WritePort(HealthPortRecord& record) {
  return HealthDeviceIoControl(HealthControlCode::WritePort, bytesOf(record),
                               writableBytesOf(record));
}

bool WindowsOsDevice::ReadPort(HealthPortRecord& record) {
  return HealthDeviceIoControl(HealthControlCode::ReadPort, bytesOf(record),
                               writableBytesOf(record));
}

void WindowsOsDevice::getWindowsHealthDriverVersion(uint16_t& major, uint16_t& minor,
                                                    uint16_t& build) {
  std::array<uint8_t, kVersionReplySize> reply{};
  if (const DriverAnswer answer = Send(HealthControlCode::Version, {}, reply); !answer.ok()) {
    debugPrintf("Health driver Vesion query failed(%d)!\n", answer.error);
    return;
  }
  const auto version = leadingRecord<VersionReply>(reply);
  major = version.major;
  minor = version.minor;
  build = version.build;
  debugPrintf("Inside getWindowsHealthDriverVersion:: Health driver version %d.%d.%d\n", major,
              minor, build);
}

bool WindowsOsDevice::submitQuillRequest(QuillRequest& request) {
  const std::optional<uint32_t> commandWord = commandWordOf(request.function);
  if (!commandWord) return false;

  EntryTransfer transfer{.commandWord = *commandWord,
                         .length = request.entry.length,
                         .index = request.index,
                         .entry = request.entry};
  EntryTransfer reply;
  const PageLock transferLock(writableBytesOf(transfer));
  const PageLock replyLock(writableBytesOf(reply));
  const bool sent =
      Send(HealthControlCode::EventLog, bytesOf(transfer), writableBytesOf(reply)).ok();

  request.entry = reply.entry;
  const auto status = static_cast<uint8_t>(reply.commandWord >> 8);
  return sent && status != kEntryRefused && reply.length > 0;
}

bool WindowsOsDevice::submitDtRequest(CommandRequest& request) {
  const auto command = static_cast<uint16_t>(request.command);
  if (command == CommandRequest::kAccess) return SendAccessCommand(request);
  if (request.reply.size() > CommandRequest::kMaxReplySize) return false;

  const HealthCommandHeader header{
      .command = command,
      .replySize = static_cast<uint16_t>(request.reply.size()),
      .arguments = {static_cast<uint8_t>(request.index), static_cast<uint8_t>(request.selector)}};
  ReplyArea area{};
  const bool sent = SendDtCommand(header, area);
  afterPrefix(area).CopyTo(request.reply);
  return sent;
}

bool WindowsOsDevice::SendAccessCommand(CommandRequest& request) {
  const AccessCommand access{
      .command = request.accessValue == 0 ? AccessCommand::kRead : AccessCommand::kWrite,
      .addressAndValue = request.index + (request.accessValue << 24)};

  // The driver fetches the inner command from this process's memory.
  HealthCommandHeader header{.command = CommandRequest::kAccess, .replySize = sizeof(access)};
  bytesOf(uint64_t{reinterpret_cast<uintptr_t>(&access)}).CopyTo(header.arguments);
  ReplyArea area{};
  const bool sent = SendDtCommand(header, area);

  const auto reply = leadingRecord<AccessReply>(afterPrefix(area));
  request.index = reply.result;
  return sent && reply.status == 0;
}

bool WindowsOsDevice::SendDtCommand(const HealthCommandHeader& header,
                                    std::span<uint8_t> replyArea) {
  const DriverAnswer answer = Send(HealthControlCode::Command, bytesOf(header), replyArea);
  if (!answer.ok()) debugPrintf("DT_IOCTL Error (%d)!\n", answer.error);
  return answer.ok();
}

bool WindowsOsDevice::sendCommand(const HealthCommandHeader& header, std::span<uint8_t> replyArea) {
  return HealthDeviceIoControl(HealthControlCode::Command, bytesOf(header), replyArea);
}

bool WindowsOsDevice::submitEvRequest(EvRequest& request, uint32_t* actualSize) {
  if (request.size == nullptr) {
    debugPrintf("BufferSize pointer is NULL, return a false status \n");
    return false;
  }
  const std::string name(ByteView::OfText(request.name).Clip(0, EvRequest::kMaxNameLength).Text());
  debugPrintf("requestedsize=%d\n", *request.size);

  DriverAnswer answer = kBadRequest;
  if (request.operation == EvOperation::Read) {
    if (actualSize == nullptr) {
      debugPrintf("actualSize is NULL, return a false status \n");
      return false;
    }
    answer = ReadVariable(name, request, *actualSize);
  } else if (request.operation == EvOperation::Write) {
    answer = WriteVariable(name, request);
  }
  if (!answer.ok()) {
    debugPrintf("WindowsOsDevice:: submitEvRequest IOCTL Error (%d)!\n", answer.error);
  }
  return answer.ok();
}

DriverAnswer WindowsOsDevice::ReadVariable(const std::string& name, EvRequest& request,
                                           uint32_t& actualSize) {
  if (*request.size < 0) return kBadRequest;
  const auto wanted = static_cast<uint32_t>(*request.size);

  VariableReply reply;
  const ByteView terminatedName = ByteView::OfText({name.c_str(), name.size() + 1});
  const DriverAnswer answer =
      Send(HealthControlCode::ReadVariable, terminatedName, writableBytesOf(reply));
  if (!answer.ok()) return answer;

  debugPrintf("IOCTL call is successful \n");
  debugPrintf("OutputBuffer->ulDataLen = %d\n", reply.length);
  actualSize = reply.length;
  debugPrintf("*actualSize = %d, requestedsize=%d\n", actualSize, wanted);
  if (reply.length > wanted) noteOversizedVariable(name, reply.length, wanted);

  const ByteView data = ByteView(reply.data).Clip(0, std::min(reply.length, wanted));
  *request.size = static_cast<int32_t>(data.CopyTo(request.destination));
  return answer;
}

DriverAnswer WindowsOsDevice::WriteVariable(const std::string& name, const EvRequest& request) {
  const auto size = static_cast<uint32_t>(*request.size);  // A negative size becomes too large.
  if (size > EvRequest::kMaxWriteSize || size > request.source.size()) return kBadRequest;

  VariableWrite record{.size = size};
  ByteView::OfText(name).CopyTo(record.name);
  request.source.Clip(0, size).CopyTo(record.data);
  const ByteView input = bytesOf(record).Clip(0, offsetof(VariableWrite, data) + size + 1);
  ReplyArea ignored{};
  return Send(HealthControlCode::WriteVariable, input, ignored);
}

bool WindowsOsDevice::submitReservedRequest(ReservedRequest& /*request*/) { return false; }

bool WindowsOsDevice::submitModeRequest(ModeRequest& request) {
  constexpr std::array<uint8_t, 2> kModeBytes{2, 1};
  if (request.operation >= kModeBytes.size()) return false;
  uint8_t ignored = 0;
  return Send(HealthControlCode::Mode, bytesOf(kModeBytes[request.operation]),
              writableBytesOf(ignored))
      .ok();
}

bool WindowsOsDevice::submitTempLimitRequest(TempLimitRequest& request) {
  if (request.record.size() > TempLimitRequest::kMaxRecordSize) return false;

  const auto asked = leadingRecord<TempLimitRecord>(request.record);
  debugPrintf("high limit for sensor %d in submitTs = %dd valid = %x\n", asked.sensor,
              asked.threshold, asked.valid);
  ReplyArea area{};
  const DriverAnswer answer = Send(HealthControlCode::TempLimit, request.record, area);
  const auto granted = leadingRecord<TempLimitRecord>(afterPrefix(area));
  debugPrintf("high temp sensor %x out submitTs = %dd valid = %x\n", granted.sensor,
              granted.threshold, granted.valid);
  if (!checkSensorAnswer(answer)) return false;

  bytesOf(granted).CopyTo(request.record);
  return granted.threshold == asked.threshold && granted.valid == asked.valid;
}

bool WindowsOsDevice::submitTempReadRequest(SdrInfoRequest& request) {
  request.reply = AskForSdr(HealthControlCode::SdrInfo, ReplyArea{});
  return request.reply.has_value();
}

bool WindowsOsDevice::submitKind8Request(SdrExtensionRequest& request) {
  request.reply = AskForSdr(HealthControlCode::SdrExtension, request.input);
  return request.reply.has_value();
}

std::optional<SdrReply> WindowsOsDevice::AskForSdr(HealthControlCode code, ByteView input) {
  SdrReply reply;
  const DriverAnswer answer = Send(code, input, reply.bytes);
  if (!checkSensorAnswer(answer)) return std::nullopt;
  reply.length = answer.returned;
  return reply;
}

bool IsHealthDeviceOpenable() {
  static const bool openable = openHealthDriver() != nullptr;
  return openable;
}

uint32_t dvmQueryHealthDriverPci(uint8_t bus, uint8_t device, uint8_t function) {
  constexpr uint8_t kNoAnswer = 0xFF;
  constexpr uint32_t kQueryFailed = 255;
  if (!IsHealthDeviceOpenable()) return 0;

  PciQuery query{bus, static_cast<uint8_t>((device << 3) | (function & 7))};
  if (!WindowsOsDevice().HealthDeviceIoControl(HealthControlCode::QueryPci, bytesOf(query),
                                               writableBytesOf(query))) {
    return kQueryFailed;
  }
  return query.answer != kNoAnswer ? query.answer : 0;
}

}  // namespace comprobe
