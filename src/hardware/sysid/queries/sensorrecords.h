#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Questions that the extension of a sensor data record (SDR) answers. The health driver reads it;
// without that driver, or without the record, every answer is false.

namespace comprobe {

using SdrExtension = std::array<uint8_t, 64>;

enum class SdrRecordKind : uint8_t { PowerSupply = 3, FirstLed = 5, LastLed = 7 };

/// Reads the record of the first device with exactly that name in the IPMI summary. `extension`
/// changes only on success. The errors of getting and parsing the summary pass through.
bool dvmGetIpmiDeviceSdrExtension(std::string_view deviceName, SdrExtension& extension);

/// Whether the record's status bits are set: those of a power supply, or that of an LED. Any other
/// kind is false.
bool GetSdrDeviceStatus(uint8_t recordId, SdrRecordKind kind);

/// `flag` is 80h or 0. Both outputs are 0 after a failure.
bool GetSdrStatusBytes(uint8_t recordId, uint8_t& status, uint8_t& flag);

/// Always false on a system that has a UID light, in the factory, and without IPMI.
bool IsSdrLedOn(uint8_t recordId);

}  // namespace comprobe
