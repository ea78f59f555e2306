#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "hardware/mgmt/fru/fruparser.h"

namespace comprobe {

/// Fills `chunk` from the EEPROM at `offset`, or raises.
using FruChunkReader = std::function<void(uint16_t offset, std::span<uint8_t> chunk)>;

/// Reads an EEPROM on from its common header, which `image` already holds, as far as the lengths in
/// it lead. Answers how much of `image` is to be parsed: nothing when the header names no area, and
/// only the header when that is not valid.
size_t readRestOfFru(VxFruParser& parser, std::span<uint8_t, FRU_MAX_SIZE> image,
                     const FruChunkReader& read);

}  // namespace comprobe
