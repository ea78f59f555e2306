/*
 * Builds the types that record layouts refer to and keeps them alive. The constructor works in
 * dependency order: integers, enumerations, string and time stamp first, then the structures and
 * header properties, whose layouts dereference those members. Structures for other tables are made
 * on demand by `SharedStruct`.
 */
#include "hardware/health/eventlog/typelibrary.h"

#include <cstdint>
#include <utility>

#include "hardware/health/eventlog/enumtypes.h"
#include "hardware/health/eventlog/layout.h"
#include "hardware/health/model/metadataimpl.h"

namespace comprobe {
namespace {

// clang-format off

constexpr StructLayout kChassis = {"Chassis", {
    {"Chassis Type", &Types::chassisType, 0},
    {"Chassis Id", &Types::byteType, 1},
    {"Chassis Port", &Types::byteType, 2},
}};

constexpr StructLayout kQbtBoard = {"QBT Board", {
    {"QBT Board", &Types::qbtBoardType, 0},
}};

constexpr StructLayout kMemorySingleEntry = {"Memory Single Entry", {
    {"Module", &Types::byteType, 0},
    {"Slot", &Types::byteType, 1},
}};

// clang-format on

constexpr PropertyLayout kSeverity = {"Severity", &Types::severityType, 19};
constexpr PropertyLayout kInitialUpdate = {"InitialUpdate", &Types::timeStampType, 24};
constexpr PropertyLayout kLastUpdate = {"LastUpdate", &Types::timeStampType, 30};
constexpr PropertyLayout kCount = {"Count", &Types::doubleWordType, 36};

// The maximum is kept as a signed number, so `UINT32_MAX` is stored as -1. Readers must cast it
// back to unsigned before comparing, as `mapperFor` does.
std::unique_ptr<IntegerMetaData> buildUnsigned(const char* name, uint32_t maximum) {
  return std::make_unique<IntegerMetaDataImpl>(name, 0, static_cast<int32_t>(maximum));
}

std::unique_ptr<EnumMetaData> buildEnum(const EnumLayout& layout) {
  std::vector<EnumValue> values;
  values.reserve(layout.values.size());
  for (const auto& [number, name] : layout.values) values.push_back({name, number});
  return std::make_unique<EnumMetaDataImpl>(layout.name, std::move(values));
}

// Returns a reference so that the getter and the setter share one variable. Constant
// initialization makes it null even for code that runs during static initialization.
QuillTypeLibrary*& currentTypeLibrary() {
  static constinit QuillTypeLibrary* library = nullptr;
  return library;
}

}  // namespace

template <typename Type>
const Type* QuillTypeLibrary::Own(std::unique_ptr<Type> type) {
  // Taken before the move empties `type`. The address stays valid when the vector grows, since
  // only the owning pointers move.
  const Type* owned = type.get();
  ownedTypes.push_back(std::move(type));
  return owned;
}

QuillTypeLibrary::QuillTypeLibrary() {
  byteType = Own(buildUnsigned("Byte", UINT8_MAX));
  wordType = Own(buildUnsigned("Word", UINT16_MAX));
  doubleWordType = Own(buildUnsigned("DoubleWord", UINT32_MAX));
  for (const EnumLayout& layout : kEnumTypes) this->*layout.member = Own(buildEnum(layout));
  stringType = Own(std::make_unique<StringMetaDataImpl>());
  timeStampType = Own(std::make_unique<TimeStampMetaDataImpl>());

  chassisStruct = Own(buildStruct(kChassis, *this));
  qbtBoardStruct = Own(buildStruct(kQbtBoard, *this));
  memorySingleEntryStruct = Own(buildStruct(kMemorySingleEntry, *this));

  severityProperty = buildProperty(kSeverity, *this);
  countProperty = buildProperty(kCount, *this);
  initialUpdateProperty = buildProperty(kInitialUpdate, *this);
  lastUpdateProperty = buildProperty(kLastUpdate, *this);
}

QuillTypeLibrary* theQuillTypeLibrary() { return currentTypeLibrary(); }

void setTheQuillTypeLibrary(QuillTypeLibrary* library) { currentTypeLibrary() = library; }

const StructMetaData& QuillTypeLibrary::SharedStruct(const StructLayout& layout) const {
  // The key is the table's address, not its content, so two equal tables give two structures, and
  // a table must outlive the library. If building throws, the entry stays null and the next call
  // tries again.
  std::unique_ptr<StructMetaData>& shared = sharedStructs_[&layout];
  if (shared == nullptr) shared = buildStruct(layout, *this);
  return *shared;
}

}  // namespace comprobe
