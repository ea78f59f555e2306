#include "hardware/health/sensors/resilientmemory.h"

#include "hardware/health/connection.h"
#include "hardware/health/model/mapper.h"

namespace comprobe {
namespace {

// clang-format off
constexpr StructLayout kResilientMemory = {"ResilientMemory", {
    {ResilientMemory::kModuleCount, &Types::doubleWordType, 0},
    {ResilientMemory::kCartridgeCount, &Types::doubleWordType, 4},
    {"Supports hotplug", &Types::doubleWordType, 8},
    {"Supports raid", &Types::doubleWordType, 12},
    {"Supports online spare", &Types::doubleWordType, 16},
    {"Supports single board mirrored", &Types::doubleWordType, 20},
    {"Configured for raid", &Types::doubleWordType, 24},
    {"Configured for online spare", &Types::doubleWordType, 28},
    {"Configured for single board mirrored", &Types::doubleWordType, 32},
    {"Supports hot add", &Types::doubleWordType, 36},
    {"Configured for hot add", &Types::doubleWordType, 40},
    {"Supports hot remove", &Types::doubleWordType, 44},
    {"Configured for hot remove", &Types::doubleWordType, 48},
    {"Supports verify", &Types::doubleWordType, 52},
    {"Configured for verify", &Types::doubleWordType, 56},
    {"Supports delay add", &Types::doubleWordType, 60},
    {"Configured for delay add", &Types::doubleWordType, 64},
    {"Supports RIV rate", &Types::doubleWordType, 68},
    {"Configured RIV rate", &Types::doubleWordType, 72},
    {"Supports alarm quiet", &Types::doubleWordType, 76},
    {"Configured for alarm quiet", &Types::doubleWordType, 80},
    {"Supports advanced ECC", &Types::doubleWordType, 84},
    {"Configured for advanced ecc", &Types::doubleWordType, 88},
    {"Supports dual board mirrored", &Types::doubleWordType, 92},
    {"Configured for dual board mirrored", &Types::doubleWordType, 96},
}};
// clang-format on

}  // namespace

ResilientMemoryImpl::ResilientMemoryImpl(const QuillTypeLibrary& types)
    : OwnTypeStructData(kResilientMemory, types) {}

void ResilientMemoryImpl::Update() {
  const HealthConnection connection(DeviceHint::Command);
  if (!connection.IsOpenElseTrace()) return;
  if (const auto reply = connection.Ask(command::kMemoryConfiguration)) decodeStruct(*reply, *this);
}

}  // namespace comprobe
