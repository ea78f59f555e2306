#pragma once

#include <cstdint>
#include <string>

#include "common/threads/mutex.h"
#include "hardware/health/eventlog/quillclass.h"
#include "hardware/health/eventlog/quillrecord.h"
#include "hardware/health/model/enumeration.h"
#include "hardware/health/sensors/fanslot.h"
#include "hardware/health/sensors/powerslot.h"
#include "hardware/health/sensors/resilientmemory.h"
#include "hardware/health/sensors/temp.h"

namespace comprobe {

enum class QuillSeverity : uint8_t {
  Ok = 0,
  Info = 2,
  Popup = 3,
  Repaired = 6,
  Caution = 9,
  Failed = 15,
};

/// The server's event log and sensors, behind the system health driver.
///
/// Each operation opens the driver's device for itself. When that or a request fails, it answers 0,
/// false or null, or changes nothing. What it hands out stays the facade's. Components share one
/// facade through the data repository, so the order of the operations is part of the interface.
class HealthDriverFacade {
 public:
  /// Replaces the records by those of the log, up to the first entry that cannot be read. They stay
  /// when the device does not open.
  virtual void ReadLog() = 0;

  /// `position` counts ids from that of the log's first entry. An "Info" entry is left alone, and
  /// nothing changes when no entry has the id.
  virtual void SetEntrySeverity(int32_t position, QuillSeverity severity) = 0;

  /// The records of the last `ReadLog`, in log order. Null for an index beyond them.
  virtual uint32_t GetRecordCount() = 0;
  virtual QuillRecord* GetRecord(uint32_t index) = 0;

  /// The classes of the record catalogue, in ascending order of their numbers.
  virtual uint32_t GetClassCount() = 0;
  virtual Enumeration<QuillClass*> GetClasses() = 0;

  /// Null for a number without a class, and for any until another operation has built the
  /// catalogue.
  virtual QuillClass* GetClass(int32_t number) = 0;

  /// The types of the type library.
  virtual uint32_t GetTypeCount() = 0;
  virtual Enumeration<MetaData*> GetTypes() = 0;

  /// A count asks the driver each time. A sensor is refreshed as it is handed out; it is null for
  /// an index that no count has ever covered.
  virtual uint32_t GetFanCount() = 0;
  virtual FanSlot* GetFanSlot(uint32_t index) = 0;
  virtual uint32_t GetTempCount() = 0;
  virtual Temp* GetTemp(uint32_t index) = 0;
  virtual bool GetPowerSlotStatusBit(uint32_t slotNumber) = 0;
  virtual uint32_t GetPowerSlotCount() = 0;
  virtual PowerSlot* GetPowerSlot(uint32_t index) = 0;

  /// Appends an entry, if `dvmIsHealthDriverAvailable`. A text of more than 193 characters is cut
  /// to 192. Failures are only traced.
  virtual void AddEntry(uint16_t classNumber, uint16_t code, std::string text,
                        QuillSeverity severity) = 0;

  /// Counts one more occurrence in the entry with that id, if there is one.
  virtual void IncrementEntryCount(uint32_t number) = 0;

  /// Always the same object, refreshed.
  virtual ResilientMemory* GetResilientMemory() = 0;

  /// For callers that share the facade between threads. No operation takes it.
  virtual Mutex& GetMutex() = 0;

  virtual ~HealthDriverFacade() = default;
};

/// The facade that the data repository holds, made on first use and never deleted. Null without a
/// repository or when memory is short.
HealthDriverFacade* getHealthDriverFacade();

/// Builds the `Deleter`, which leaves the facade alone at unload. A row of the load-time list.
void createHealthDriverDeleter();

}  // namespace comprobe
