// The facade's reading and writing of the event log.

#include <cstddef>
#include <new>
#include <utility>

#include "hardware/health/availability.h"
#include "hardware/health/facadeimpl.h"
#include "hardware/health/logrequests.h"
#include "hardware/health/model/dataimpl.h"
#include "hardware/health/model/mapper.h"

namespace comprobe {
namespace {

// The bytes of entries that are read when the driver does not tell the size of the log.
constexpr int32_t kUsualLogSize = 31500;

// An entry that claims no length is charged its header, or a log of such entries would never end.
int32_t chargeFor(const QuillEntry& entry) {
  constexpr int32_t kHeaderSize = offsetof(QuillEntry, body);
  return entry.length != 0 ? entry.length : kHeaderSize;
}

// A log may have gaps, and the entry above a gap must not be stored under an id that is not its
// own.
std::optional<QuillEntry> readEntryToChange(OsDevice& device, uint32_t id) {
  const std::optional<QuillEntry> entry = readEntry(device, id);
  return entry && entry->id == id ? entry : std::nullopt;
}

std::unique_ptr<QuillRecord> emptyRecord(const QuillRecordType& type, uint32_t id) {
  return std::make_unique<QuillRecordImpl>(type, createStructData(*type.GetBody()),
                                           static_cast<int32_t>(id));
}

}  // namespace

void HealthDriverFacadeImpl::ReadLog() {
  buildRecordTypes();
  HealthConnection connection(this, DeviceHint::EventLog);
  if (!connection) return;
  records_.clear();
  try {
    ReadRecords(connection.device());
  } catch (const std::bad_alloc&) {
    // As after a read that fails, the records so far stay.
  }
}

void HealthDriverFacadeImpl::ReadRecords(OsDevice& device) {
  int32_t budget = getLogSize(device).value_or(kUsualLogSize);
  uint32_t number = 0;
  while (budget > 0) {
    const std::optional<QuillEntry> entry = readEntry(device, number);
    if (!entry) return;
    records_.push_back(decodeEntry(bytesOf(*entry)));
    number = entry->id + 1;
    budget -= chargeFor(*entry);
  }
}

std::unique_ptr<QuillRecord> HealthDriverFacadeImpl::decodeEntry(ByteView entry) {
  // The catalogue's offsets count from the start of the request that carries an entry.
  QuillRequest request;
  entry.CopyTo(writableBytesOf(request.entry));

  const QuillRecordType* type = FindRecordType(request.entry.classNumber, request.entry.code);
  if (type == nullptr) type = defaultRecordType_;
  std::unique_ptr<QuillRecord> record = emptyRecord(*type, request.entry.id);
  decodeStruct(bytesOf(request), *record->GetData());
  return record;
}

std::unique_ptr<QuillRecord> HealthDriverFacadeImpl::CreateRecord(int32_t classNumber,
                                                                  uint32_t code) {
  const QuillRecordType* type = FindRecordType(classNumber, code);
  return type != nullptr ? emptyRecord(*type, 0) : nullptr;
}

uint32_t HealthDriverFacadeImpl::GetRecordCount() {
  buildRecordTypes();
  return static_cast<uint32_t>(records_.size());
}

QuillRecord* HealthDriverFacadeImpl::GetRecord(uint32_t index) {
  buildRecordTypes();
  return index < records_.size() ? records_[index].get() : nullptr;
}

std::optional<uint32_t> HealthDriverFacadeImpl::firstEntryId() {
  HealthConnection connection(this, DeviceHint::EventLog);
  if (!connection) return std::nullopt;
  const std::optional<QuillEntry> first = readEntry(connection.device(), 0);
  if (!first) return std::nullopt;
  return uint32_t{first->id};
}

void HealthDriverFacadeImpl::SetEntrySeverity(int32_t position, QuillSeverity severity) {
  HealthConnection connection(this, DeviceHint::EventLog);
  if (!connection) return;
  const std::optional<uint32_t> firstId = firstEntryId();
  if (!firstId) return;

  const uint32_t number = *firstId + static_cast<uint32_t>(position);
  std::optional<QuillEntry> entry = readEntryToChange(connection.device(), number);
  if (!entry || QuillSeverity{entry->severity} == QuillSeverity::Info) return;
  entry->severity = static_cast<uint8_t>(severity);
  rewriteEntry(connection.device(), *entry, number);
}

void HealthDriverFacadeImpl::IncrementEntryCount(uint32_t number) {
  HealthConnection connection(this, DeviceHint::EventLog);
  if (!connection) return;
  std::optional<QuillEntry> entry = readEntryToChange(connection.device(), number);
  if (!entry) return;
  ++entry->count;
  rewriteEntry(connection.device(), *entry, number);
}

void HealthDriverFacadeImpl::AddEntry(uint16_t classNumber, uint16_t code, std::string text,
                                      QuillSeverity severity) {
  if (!dvmIsHealthDriverAvailable()) return;
  QuillEntry entry = newTextEntry(text);
  entry.classNumber = classNumber;
  entry.code = code;
  entry.severity = static_cast<uint8_t>(severity);
  sendToLog(HealthConnection(this, DeviceHint::EventLog), QuillFunction::Add, entry);
}

}  // namespace comprobe
