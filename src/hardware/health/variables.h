#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/bytes/byteview.h"

// Firmware variables, read and written through the health driver. Only the first 16 characters of a
// name count.

namespace comprobe {

/// The variable of platform settings: the APIC mode in byte 1, a flag in byte 7, and the management
/// processor's virtual serial port in byte 10.
inline constexpr const char* kTrsbktVariable = "TRSBKT";

/// Reads the `*size` first bytes of a variable, or as many as `destination` holds; those that the
/// driver does not supply read 0. On success `*size` becomes the variable's own size, which may be
/// larger. When no device opens, neither is touched.
bool dvmReadEv(std::string_view name, std::span<uint8_t> destination, uint32_t* size);

/// Writes the `*size` first bytes of `data` to a variable that exists. `*size` becomes 0 when the
/// driver could not be asked to write.
bool dvmWriteEv(std::string_view name, ByteView data, int32_t* size);

enum class ApicMode : uint8_t { Undefined, Mapped, FullTable, Disabled };

struct TrsbktSettings {
  ApicMode apicMode;
  bool flag;
};

/// The settings in the first ten bytes of "TRSBKT", if it can be read.
std::optional<TrsbktSettings> readTrsbktSettings();

/// False when the health driver is not available or the flag is set. A variable that cannot be read
/// counts as clear.
bool dvmTrsbktFlagClear();

}  // namespace comprobe
