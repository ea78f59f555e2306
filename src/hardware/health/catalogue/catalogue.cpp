/*
 * Turns the constant class tables into the catalogue of the event log. Each table goes through
 * `addClass`, which hands its rows to a `MetaDataBuilder` from the outside in: class, record type,
 * properties. The class for unknown entries is built first and taken out of the builder, so that
 * it stays apart from the regular ones that follow.
 */
#include "hardware/health/catalogue/catalogue.h"

#include <utility>

#include "hardware/health/catalogue/buses.h"
#include "hardware/health/catalogue/classlayout.h"
#include "hardware/health/catalogue/environment.h"
#include "hardware/health/catalogue/memory.h"
#include "hardware/health/catalogue/power.h"
#include "hardware/health/catalogue/processors.h"
#include "hardware/health/catalogue/storage.h"
#include "hardware/health/catalogue/system.h"
#include "hardware/health/eventlog/builder.h"

namespace comprobe {
namespace {

using namespace catalogue;

// clang-format off

constexpr ClassLayout kUnknown = {0, "Unknown", {
    {0, "Unknown", {
        {"Class", &Types::wordType, 20},
        {"Code", &Types::wordType, 22},
    }},
}};

// The order here becomes the order of `Catalogue::classes`, which must ascend by class number. A
// new table goes where its number belongs, not beside its header's other tables: `kNetworkAdapter`
// is 17 and `kInfrastructureEnvironment` 34.
constexpr const ClassLayout* kClasses[] = {
    &kMachineEnvironment,
    &kMainMemory,
    &kCacheMemory,
    &kCpu,
    &kHostBus,
    &kEisaBus,
    &kPciBus,
    &kExpansionSlot,
    &kPost,
    &kPowerSupply,
    &kUps,
    &kAsr,
    &kOperatingSystem,
    &kDiags,
    &kNetworkAdapter,
    &kScsi,
    &kDriveArray,
    &kUnrecoverableSystemError,
    &kSystemRevision,
    &kMaintenance,
    &kInfrastructureEnvironment,
    &kQbt,
    &kPrellCarrier,
    &kPowerCapping,
};

// clang-format on

void addClass(MetaDataBuilder& builder, const ClassLayout& layout, const QuillTypeLibrary& types) {
  // The builder is never told a parent, so the order of calls alone ties a record type to its
  // class and a property to its record type.
  builder.AddClass(CreateQuillClass(layout.name, layout.number));
  for (const RecordTypeLayout& recordType : layout.recordTypes) {
    builder.AddRecordType(CreateQuillRecordType(recordType.name, recordType.code));
    for (const PropertyLayout& property : recordType.properties) {
      builder.AddProperty(buildProperty(property, types));
    }
  }
}

}  // namespace

Catalogue buildCatalogue(const QuillTypeLibrary& types) {
  Catalogue result;
  MetaDataBuilder builder(types);

  // The two properties of this class read the entry's own header: the entry begins at 12, so
  // offsets 20 and 22 are its bytes 8 and 10.
  addClass(builder, kUnknown, types);
  // Fetched while class 0 is still the latest addition. Moving the `unique_ptr` below hands over
  // ownership but leaves the class where it is in memory, so the pointer remains good.
  result.defaultRecordType = builder.recordType();
  // Exactly one class has been added so far, so `front` is that class. Taking it before the loop
  // keeps it out of `classes`.
  result.defaultClass = std::move(builder.TakeClasses().front());

  for (const ClassLayout* layout : kClasses) addClass(builder, *layout, types);
  result.classes = builder.TakeClasses();
  return result;
}

}  // namespace comprobe
