#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace comprobe {

template <size_t Size>
using CommandReply = std::array<uint8_t, Size>;

/// A numbered command of the health driver, and the size of its reply.
template <size_t ReplySize>
struct HealthCommand {
  using Reply = CommandReply<ReplySize>;
  uint32_t number;
};

/// Every command that is sent, but for the access command. The index of a sensor's command is the
/// sensor's number, counted from 1.
namespace command {

inline constexpr HealthCommand<5> kPowerSlotCount{151};
inline constexpr HealthCommand<136> kPowerSlot{156};
inline constexpr HealthCommand<3> kPowerSlotStatus{159};
inline constexpr HealthCommand<13> kPowerSlotCommon{162};
inline constexpr HealthCommand<3> kTempCount{251};
inline constexpr HealthCommand<7> kTemp{254};
inline constexpr HealthCommand<13> kTempCommon{256};
inline constexpr HealthCommand<4> kFanCount{351};
inline constexpr HealthCommand<11> kFanBasic{353};
inline constexpr HealthCommand<13> kFanCommon{356};
inline constexpr HealthCommand<5> kIndicator{1501};
inline constexpr HealthCommand<3> k1503{1503};
inline constexpr HealthCommand<116> kMemoryConfiguration{1700};
inline constexpr HealthCommand<24> kMemoryStatus{1701};
inline constexpr HealthCommand<152> kMemoryState{1702};
inline constexpr HealthCommand<60> kCartridgeStatus{1705};
inline constexpr HealthCommand<382> kSpdInfo{1706};
inline constexpr HealthCommand<56> kModuleStatus{1707};
inline constexpr HealthCommand<6> kMemoryAvailability{1711};

}  // namespace command
}  // namespace comprobe
