#include "hardware/health/logentries.h"

#include <utility>

#include "hardware/health/availability.h"
#include "hardware/health/connection.h"
#include "hardware/health/logrequests.h"

namespace comprobe {
namespace {

constexpr uint16_t kMainMemoryClass = 3;
constexpr uint16_t kCorrectedCode = 1;
constexpr uint16_t kDiagsClass = 15;
constexpr uint16_t kMaintenanceClass = 33;
constexpr uint16_t kNoteCode = 2;

bool isUnrepairedCorrectedMemoryError(const QuillRecord& record) {
  const QuillRecordType* type = record.GetRecordType();
  if (type == nullptr || type->GetClass() == nullptr) return false;
  if (type->GetClass()->GetNumber() != kMainMemoryClass || type->GetCode() != kCorrectedCode) {
    return false;
  }
  const auto severity = static_cast<QuillSeverity>(numberOf(*record.GetData(), "Severity"));
  return severity == QuillSeverity::Failed || severity == QuillSeverity::Caution;
}

bool namesModule(const CorrectedMemoryError& error) {
  constexpr int32_t kAnywhere = -1;
  return (error.module == kAnywhere && error.slot == kAnywhere) ||
         (error.module > 0 && error.slot >= 0);
}

}  // namespace

void dvmSetEntrySeverity(int32_t position, QuillSeverity severity) {
  if (auto* facade = getHealthDriverFacade()) facade->SetEntrySeverity(position, severity);
}

void dvmIncrementEntryCount(uint32_t number) {
  if (auto* facade = getHealthDriverFacade()) facade->IncrementEntryCount(number);
}

void dvmAddMaintenanceNote(std::string text) {
  if (auto* facade = getHealthDriverFacade()) {
    facade->AddEntry(kMaintenanceClass, kNoteCode, std::move(text), QuillSeverity::Info);
  }
}

void dvmAddDiagsEntry(uint16_t deviceCode, std::string text, int32_t outcome) {
  constexpr int32_t kFailedOutcome = 1;
  if (auto* facade = getHealthDriverFacade()) {
    facade->AddEntry(kDiagsClass, deviceCode, std::move(text),
                     outcome == kFailedOutcome ? QuillSeverity::Failed : QuillSeverity::Info);
  }
}

bool dvmFindCorrectedMemoryError(CorrectedMemoryError& result) {
  HealthDriverFacade* facade = dvmIsHealthDriverAvailable() ? getHealthDriverFacade() : nullptr;
  result.driverAvailable = facade != nullptr;
  if (facade == nullptr) return false;

  facade->ReadLog();
  const uint32_t count = facade->GetRecordCount();
  for (uint32_t index = 0; index < count; ++index) {
    const QuillRecord* record = facade->GetRecord(index);
    if (record == nullptr || !isUnrepairedCorrectedMemoryError(*record)) continue;
    result.module = numberOf(*record->GetData(), "Module");
    result.slot = numberOf(*record->GetData(), "Slot");
    if (namesModule(result)) return true;
  }
  return false;
}

void dvmSendQuillFunction2() {
  constexpr uint16_t kLength = 63;
  sendToLog(HealthConnection(DeviceHint::EventLog), QuillFunction::Function2, {.length = kLength});
}

}  // namespace comprobe
