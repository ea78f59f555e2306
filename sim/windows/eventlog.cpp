#include "sim/windows/eventlog.h"

#include <utility>

namespace sim {
namespace {

// The transfer buffer, the same in both directions.
constexpr size_t kTransferSize = 288;
constexpr size_t kTransferStatus = 1;
constexpr size_t kTransferLength = 8;
constexpr size_t kTransferId = 12;
constexpr size_t kTransferEntry = 32;

constexpr uint32_t kAdd = 0xE800;
constexpr uint32_t kRead = 0xE801;
constexpr uint32_t kUpdate = 0xE802;
constexpr uint32_t kFunction2 = 0xE803;
constexpr uint8_t kNoSuchEntry = 0x87;

// An entry.
constexpr size_t kEntrySize = 256;
constexpr size_t kLength = 0;
constexpr size_t kId = 2;
constexpr size_t kSeverity = 7;
constexpr size_t kClass = 8;
constexpr size_t kRecordCode = 10;
constexpr size_t kInitialUpdate = 12;
constexpr size_t kLastUpdate = 18;
constexpr size_t kCount = 24;
constexpr size_t kBody = 28;

constexpr uint8_t kEventTime[] = {20, 13, 1, 23, 14, 5};

}  // namespace

EventLog::EventLog(Driver& healthDriver) {
  healthDriver.Answer(kCode, [this](auto input, auto output) { return Transfer(input, output); });
}

uint32_t EventLog::Add(const Event& event) {
  Bytes entry(kEntrySize);
  put(entry, kLength, static_cast<uint16_t>(kBody + event.body.size()));
  put(entry, kSeverity, event.severity);
  put(entry, kClass, event.classNumber);
  put(entry, kRecordCode, event.code);
  putBytes(entry, kInitialUpdate, kEventTime);
  putBytes(entry, kLastUpdate, kEventTime);
  put<uint32_t>(entry, kCount, 1);
  putBytes(entry, kBody, event.body);
  return Append(std::move(entry));
}

IoResult EventLog::Transfer(Driver::Input input, Driver::Output output) {
  if (input.size() != kTransferSize || output.size() != kTransferSize) return kBadRequest;
  const auto id = get<uint32_t>(input, kTransferId);
  Bytes entry = getBytes(input, kTransferEntry, kEntrySize);
  switch (get<uint32_t>(input, 0)) {
    case kAdd:
      entry = Read(Append(entry));
      break;
    case kRead:
      entry = Read(id);
      break;
    case kUpdate:
      entry = Update(id, entry);
      break;
    case kFunction2:
      break;
    default:
      return kBadRequest;
  }

  Bytes reply(input.begin(), input.end());
  if (entry.empty()) put(reply, kTransferStatus, kNoSuchEntry);
  put<uint32_t>(reply, kTransferLength, kEntrySize);
  putBytes(reply, kTransferEntry, entry);
  return replyWith(output, reply);
}

uint32_t EventLog::Append(Bytes entry) {
  put(entry, kId, nextId);
  entries[nextId] = std::move(entry);
  return nextId++;
}

Bytes EventLog::Read(uint32_t id) const {
  if (const auto found = entries.lower_bound(id); found != entries.end()) return found->second;
  Bytes invented(endless ? kEntrySize : 0);
  put(invented, kId, id);
  return invented;
}

Bytes EventLog::Update(uint32_t id, Bytes entry) {
  if (!entries.contains(id)) return {};
  return entries[id] = std::move(entry);
}

}  // namespace sim
