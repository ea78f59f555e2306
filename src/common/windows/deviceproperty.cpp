#include "common/windows/deviceproperty.h"

#include <algorithm>

#include "common/debug/debuglog.h"
#include "common/os/lasterror.h"
#include "common/windows/registry.h"

namespace comprobe {
namespace {

// Unlike a registry value, a property's empty list has two zero bytes.
std::vector<uint8_t> propertyToUtf8(ByteView data, DWORD type) {
  std::vector<uint8_t> bytes = registryTextToUtf8(data, type);
  if (type == REG_MULTI_SZ && bytes.size() < 2) bytes.resize(2);
  return bytes;
}

void traceUnconverted(const DWORD* type, const DWORD* requiredSize) {
  if (type == nullptr) {
    debugPrintf("PropertyRegDataType is NULL\n");
  } else if (*type == REG_SZ) {
    debugPrintf("PropertyRegDataType is REG_SZ\n");
  } else if (*type == REG_MULTI_SZ) {
    debugPrintf("PropertyRegDataType is REG_MULTI_SZ\n");
  } else if (*type == REG_EXPAND_SZ) {
    debugPrintf("PropertyRegDataType is REG_EXPAND_SZ\n");
  } else {
    debugPrintf("PropertyRegDataType is something else(%d)\n", static_cast<int>(*type));
  }
  if (requiredSize == nullptr) {
    debugPrintf("RequiredSize is NULL\n");
  } else {
    debugPrintf("RequiredSize is %u\n", static_cast<unsigned>(*requiredSize));
  }
}

}  // namespace

bool getDeviceRegistryProperty(HDEVINFO devices, SP_DEVINFO_DATA* device, DWORD property,
                               DWORD* type, std::span<uint8_t> buffer, DWORD* requiredSize,
                               DWORD& error) {
  const auto readInto = [&](std::span<uint8_t> bytes) {
    return SetupDiGetDeviceRegistryPropertyA(devices, device, property, type, bytes.data(),
                                             static_cast<DWORD>(bytes.size()),
                                             requiredSize) != FALSE;
  };
  const bool read = readInto(buffer);
  error = read ? ERROR_SUCCESS : GetLastError();
  const std::string errorText = read ? "" : lastErrorText();

  const bool present = read || error == ERROR_INSUFFICIENT_BUFFER || error == ERROR_MORE_DATA;
  if (!present || type == nullptr || !isRegistryText(*type) || requiredSize == nullptr ||
      *requiredSize == 0) {
    if (read) {
      traceUnconverted(type, requiredSize);
    } else {
      debugPrintf("SetupDiGetDeviceRegistryProperty for %x result is FALSE: (%s)\n",
                  static_cast<unsigned>(property), errorText.c_str());
    }
    return read;
  }

  const auto convert = [&](ByteView bytes) {
    std::vector<uint8_t> converted = propertyToUtf8(bytes.Clip(0, *requiredSize), *type);
    *requiredSize = static_cast<DWORD>(converted.size());
    return converted;
  };
  if (!read || buffer.empty()) {
    constexpr size_t kGrowth = 4;
    const DWORD rawSize = *requiredSize;
    std::vector<uint8_t> scratch(kGrowth * rawSize);
    if (readInto(scratch)) convert(scratch);
    // The caller's next buffer takes the unconverted form first, which may be the longer one.
    *requiredSize = std::max(*requiredSize, rawSize);
    return false;
  }

  const std::vector<uint8_t> converted = convert(buffer);
  if (converted.size() > buffer.size()) {
    error = ERROR_INSUFFICIENT_BUFFER;
    return false;
  }
  ByteView(converted).CopyTo(buffer);
  return true;
}

std::optional<std::vector<uint8_t>> readDeviceRegistryProperty(HDEVINFO devices,
                                                               SP_DEVINFO_DATA* device,
                                                               DWORD property) {
  constexpr size_t kFirstSize = 1024;
  std::vector<uint8_t> buffer(kFirstSize);
  DWORD type = REG_NONE;
  DWORD size = 0;
  DWORD error = ERROR_SUCCESS;
  const auto read = [&] {
    return getDeviceRegistryProperty(devices, device, property, &type, buffer, &size, error);
  };

  if (!read()) {
    if (size <= kFirstSize || error != ERROR_INSUFFICIENT_BUFFER) return std::nullopt;
    buffer.assign(size, 0);
    if (!read()) return std::nullopt;
  }
  if (type == REG_MULTI_SZ && size != 0) {
    std::ranges::replace(std::span(buffer).first(size - 1), uint8_t{0}, uint8_t{'\n'});
  }
  return buffer;
}

}  // namespace comprobe
