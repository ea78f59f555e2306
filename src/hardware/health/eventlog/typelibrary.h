#pragma once

#include <map>
#include <memory>
#include <vector>

#include "hardware/health/model/metadata.h"

namespace comprobe {

struct StructLayout;

/// The types from which every record type and every sensor is composed. Each facade has one. The
/// public members are set by the constructor and only read afterwards. Three names belong to two
/// types each, so a type is identified by its member.
class QuillTypeLibrary {
 public:
  QuillTypeLibrary();
  QuillTypeLibrary(const QuillTypeLibrary&) = delete;
  QuillTypeLibrary& operator=(const QuillTypeLibrary&) = delete;

  /// The one structure type that this library has for the constant table `layout`, built on first
  /// need and deleted with the library. It is not among `ownedTypes`. Takes no lock.
  const StructMetaData& SharedStruct(const StructLayout& layout) const;

  const EnumMetaData* chassisType = nullptr;
  const EnumMetaData* qbtBoardType = nullptr;
  const EnumMetaData* zoneType = nullptr;
  const EnumMetaData* actionType = nullptr;
  const EnumMetaData* statusType = nullptr;
  const EnumMetaData* configChangeType = nullptr;
  const EnumMetaData* cpuCorrectableType = nullptr;
  const EnumMetaData* cpuCorrectableTrayType = nullptr;
  const EnumMetaData* cpuNonCorrectableType = nullptr;
  const EnumMetaData* expansionSlotErrorType = nullptr;
  const EnumMetaData* powerSupplyErrorType = nullptr;
  const EnumMetaData* powerModuleErrorType = nullptr;
  const EnumMetaData* converterType = nullptr;
  const EnumMetaData* acVoltageType = nullptr;
  const EnumMetaData* shutdownCauseType = nullptr;
  const EnumMetaData* yesNoType = nullptr;
  const EnumMetaData* fanSpeedType = nullptr;
  const EnumMetaData* inadequatePowerReason = nullptr;
  const EnumMetaData* rackInfrastructureChangeType = nullptr;
  const EnumMetaData* dcPowerProblemSide = nullptr;
  const EnumMetaData* powerLoadBalancingSide = nullptr;
  const EnumMetaData* powerSubsystemMisconfiguredType = nullptr;
  const EnumMetaData* locationTypes = nullptr;
  const EnumMetaData* blowerProblem = nullptr;
  const EnumMetaData* ethernetSwitchProblemType = nullptr;
  const EnumMetaData* powerBusBarSide = nullptr;
  const EnumMetaData* powerRequestDeniedReason = nullptr;
  const EnumMetaData* socketDisableCause = nullptr;
  const EnumMetaData* socketIoError = nullptr;
  const EnumMetaData* powerFault = nullptr;
  const EnumMetaData* cpuSkuUnsupportedMap = nullptr;
  const EnumMetaData* resetErrorType = nullptr;
  const EnumMetaData* qpiLinkStatus = nullptr;
  const EnumMetaData* zltLinkStatus = nullptr;
  const EnumMetaData* errorPathId = nullptr;
  const EnumMetaData* networkSlotType = nullptr;
  const EnumMetaData* bladeZoneType = nullptr;
  const EnumMetaData* rackTopologyErrorType = nullptr;
  const StringMetaData* stringType = nullptr;
  const IntegerMetaData* byteType = nullptr;
  const IntegerMetaData* wordType = nullptr;
  const IntegerMetaData* doubleWordType = nullptr;
  const EnumMetaData* severityType = nullptr;
  const TimeStampMetaData* timeStampType = nullptr;
  const StructMetaData* chassisStruct = nullptr;
  const StructMetaData* qbtBoardStruct = nullptr;
  const StructMetaData* memorySingleEntryStruct = nullptr;

  /// The header that every record type lists, at its offsets in the event-log request.
  std::unique_ptr<PropertyMetaDataInternal> severityProperty;
  std::unique_ptr<PropertyMetaDataInternal> countProperty;
  std::unique_ptr<PropertyMetaDataInternal> initialUpdateProperty;
  std::unique_ptr<PropertyMetaDataInternal> lastUpdateProperty;

  /// Every type above: integers, enumerations, string, time stamp, structures.
  std::vector<std::unique_ptr<MetaData>> ownedTypes;

 private:
  template <typename Type>
  const Type* Own(std::unique_ptr<Type> type);

  mutable std::map<const StructLayout*, std::unique_ptr<StructMetaData>> sharedStructs_;
};

/// The library of the facade that was made last, which owns it; null once that one is gone.
QuillTypeLibrary* theQuillTypeLibrary();
/// For the facade alone: its library when it is made, and null when it goes.
void setTheQuillTypeLibrary(QuillTypeLibrary* library);

}  // namespace comprobe
