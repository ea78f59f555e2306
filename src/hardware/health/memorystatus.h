#pragma once

#include <cstdint>

#include "hardware/health/command.h"

// The state of resilient memory, that is of advanced memory protection (AMP), in the driver's own
// layouts. A null destination gives false; one whose command is refused is zeroed.

namespace comprobe {

using AmpConfiguration = decltype(command::kMemoryConfiguration)::Reply;
using ResMemStatus = decltype(command::kMemoryStatus)::Reply;
using ResMemCartStatus = decltype(command::kCartridgeStatus)::Reply;
using ResMemDimmStatus = decltype(command::kModuleStatus)::Reply;

/// The bytes that `ResilientMemory` decodes.
bool dvmGetAmpConfiguration(AmpConfiguration* destination);
bool dvmGetResMemStatus(ResMemStatus* destination);

/// False for a number above the configuration's count of cartridges.
bool dvmGetResMemCartStatus(ResMemCartStatus* destination, uint8_t cartridge);
bool dvmGetResMemDimmStatus(ResMemDimmStatus* destination, uint8_t cartridge, uint8_t module);

/// The configuration's counts, and a state of 0 or -1; what cannot be had is 0. The answer says
/// only whether the driver's availability reply settled the state: the outputs are filled either
/// way.
bool dvmGetResMemState(int32_t& cartridges, int32_t& modules, int32_t& state);

/// Whether the driver has data on the memory. True also when there is no driver to ask.
bool dvmIsResidentMemoryAvailable();

}  // namespace comprobe
