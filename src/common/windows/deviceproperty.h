#pragma once

#include "common/windows/win32.h"

#include <setupapi.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace comprobe {

/// `SetupDiGetDeviceRegistryPropertyA` with texts in UTF-8, which needs both `type` and
/// `requiredSize`; the required size is then that of the UTF-8 form. True when the property is in
/// `buffer`; else `error` says why.
bool getDeviceRegistryProperty(HDEVINFO devices, SP_DEVINFO_DATA* device, DWORD property,
                               DWORD* type, std::span<uint8_t> buffer, DWORD* requiredSize,
                               DWORD& error);

/// A whole property in a zero-filled buffer of at least 1024 bytes, with a list of texts as lines.
std::optional<std::vector<uint8_t>> readDeviceRegistryProperty(HDEVINFO devices,
                                                               SP_DEVINFO_DATA* device,
                                                               DWORD property);

}  // namespace comprobe
