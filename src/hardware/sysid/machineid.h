#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Who this machine is, by its SMBIOS table. Nothing is kept: every call reads the table again.

namespace comprobe {

/// Names the model of the system board; 0 is unknown.
using MachineId = uint16_t;

/// The base board's product read as a hexadecimal number, else the last four characters of the
/// server system id read so, else 0. A server system id shorter than that raises
/// `std::out_of_range`.
MachineId dvmGetMachineId();

/// True also when the id cannot be had. Never raises.
bool IsMachineIdUnknown();

/// Empty when the table has none.
std::string dvmGetProductName();

/// The key of this machine in the system configuration: the machine id in upper-case hexadecimal
/// without leading zeros, else the product name. Standard exceptions are only traced.
std::string GetSystemIdString();

bool IsAcpiSupported();

/// Stores the hexadecimal number that `text` starts with. `value` stays as it is when there is none
/// or it does not fit.
void HexTextToU16(std::string_view text, uint16_t& value);

}  // namespace comprobe
