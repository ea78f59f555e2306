#include "hardware/health/sensors/sensor.h"

namespace comprobe {
namespace {

constexpr const char* kDeviceState = "Device State";
constexpr const char* kLocationDesignator = "Location Designator";

// clang-format off
constexpr StructLayout kCommon = {"Common", {
    {kDeviceState, &Types::wordType, 1},
    {"ID", &Types::byteType, 5},
    {kLocationDesignator, &Types::wordType, 7},
}};
// clang-format on

}  // namespace

OwnTypeStructData::OwnTypeStructData(const StructLayout& layout, const QuillTypeLibrary& types)
    : ownType_(buildStruct(layout, types)) {
  SetType(*ownType_);
  CreateProperties(*ownType_);
}

SensorCommon::SensorCommon(const QuillTypeLibrary& types)
    : data_(createStructData(types.SharedStruct(kCommon))) {}

uint32_t SensorCommon::deviceState() const { return numberOf(*data_, kDeviceState); }

uint32_t SensorCommon::locationDesignator() const { return numberOf(*data_, kLocationDesignator); }

}  // namespace comprobe
