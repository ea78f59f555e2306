#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes/byteview.h"
#include "hardware/health/connection.h"
#include "hardware/health/eventlog/typelibrary.h"
#include "hardware/health/facade.h"
#include "vm/osi/osdevice.h"

namespace comprobe {

/// All of the facade that does not depend on the operating system. It builds its type library at
/// once and its record catalogue on first need; `std::bad_alloc` from that passes to the caller,
/// and the next operation tries again.
class HealthDriverFacadeImpl : public HealthDriverFacade {
 public:
  /// Points `theQuillTypeLibrary` at this facade's library.
  HealthDriverFacadeImpl();
  ~HealthDriverFacadeImpl() override;

  void ReadLog() override;
  void SetEntrySeverity(int32_t position, QuillSeverity severity) override;
  uint32_t GetRecordCount() override;
  QuillRecord* GetRecord(uint32_t index) override;
  uint32_t GetClassCount() override;
  Enumeration<QuillClass*> GetClasses() override;
  QuillClass* GetClass(int32_t number) override;
  uint32_t GetTypeCount() override;
  Enumeration<MetaData*> GetTypes() override;
  uint32_t GetFanCount() override;
  FanSlot* GetFanSlot(uint32_t index) override;
  uint32_t GetTempCount() override;
  Temp* GetTemp(uint32_t index) override;
  bool GetPowerSlotStatusBit(uint32_t slotNumber) override;
  uint32_t GetPowerSlotCount() override;
  PowerSlot* GetPowerSlot(uint32_t index) override;
  void AddEntry(uint16_t classNumber, uint16_t code, std::string text,
                QuillSeverity severity) override;
  void IncrementEntryCount(uint32_t number) override;
  ResilientMemory* GetResilientMemory() override;
  Mutex& GetMutex() override { return mutex_; }

  /// New drivers give the fan count in another byte of their reply.
  virtual bool IsNewDriver() = 0;
  virtual void EmptyHook() {}

  /// A record with id 0 and empty values, or null for a record type that the catalogue lacks. It
  /// must not be used once the facade is gone.
  virtual std::unique_ptr<QuillRecord> CreateRecord(int32_t classNumber, uint32_t code);

  /// Null when the device does not open. `HealthConnection` pairs these two.
  virtual std::unique_ptr<OsDevice> OpenDevice(DeviceHint /*hint*/) { return nullptr; }
  virtual void CloseDevice(std::unique_ptr<OsDevice> device) = 0;

  /// A class replaces and deletes an earlier one of its number, whose records must not be used
  /// afterwards. `AddClasses` answers how many it was given.
  virtual uint32_t AddClasses(std::vector<std::unique_ptr<QuillClass>> classes);
  virtual void AddClass(std::unique_ptr<QuillClass> quillClass);

  /// The record for any bytes of a `QuillEntry`; those that are missing read 0. An unknown class or
  /// code gives the record type "Unknown".
  std::unique_ptr<QuillRecord> decodeEntry(ByteView entry);

 private:
  void buildRecordTypes();
  const QuillRecordType* FindRecordType(int32_t classNumber, uint32_t code);
  void ReadRecords(OsDevice& device);
  std::optional<uint32_t> firstEntryId();

  // First, because all the rest refers to its types.
  QuillTypeLibrary types_;

  std::map<int32_t, std::unique_ptr<QuillClass>> classes_;
  std::unique_ptr<QuillClass> defaultClass_;
  const QuillRecordType* defaultRecordType_ = nullptr;  // Set once the catalogue is complete.
  std::vector<std::unique_ptr<QuillRecord>> records_;
  std::vector<std::unique_ptr<FanSlotImpl>> fans_;
  std::vector<std::unique_ptr<TempImpl>> temperatures_;
  std::vector<std::unique_ptr<PowerSlotImpl>> powerSlots_;
  std::unique_ptr<ResilientMemoryImpl> resilientMemory_;
  Mutex mutex_;
};

}  // namespace comprobe
