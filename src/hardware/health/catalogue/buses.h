/*
 * Describes the bodies of bus, slot and network adapter events as constant tables, without code of
 * its own. Each class lists its record types by code, and each of those its properties with name,
 * type and offset. `buildCatalogue` reaches the classes through `kClasses` and turns every row
 * into an object, so a class added here has no effect until it is listed there. The host bus
 * records show the offsets at work: two double words of four bytes each stand at 40 and 44.
 */
#pragma once

#include "hardware/health/catalogue/classlayout.h"

// Events of the buses, their slots and the network adapters in them.

namespace comprobe::catalogue {

// clang-format off

inline constexpr ClassLayout kHostBus = {6, "Host Bus", {
    {1, "Non-Corrected", {{"Error", &Types::byteType, 40}}},
    {2, "Uncorrectable Intermodule Bus Error", {{"Error", &Types::doubleWordType, 40}}},
    {3, "QuickPath Interconnect Error", {
        {"Local Interface Error", &Types::doubleWordType, 40},
        {"Protocol Error", &Types::doubleWordType, 44},
    }},
    {4, "Alias to Uncorrectable Chipset Error class 0x14, code 0x04", {
        {"Error Status 1", &Types::doubleWordType, 40},
        {"Error Status 2", &Types::doubleWordType, 44},
    }},
}};

// An empty property list is a valid record type, not a gap: codes 2 and 4 carry nothing beyond the
// header properties. The other two name their slot in the first byte of the body.
inline constexpr ClassLayout kEisaBus = {7, "Eisa Bus", {
    {1, "Master Timeout", {{"Slot", &Types::byteType, 40}}},
    {2, "Slave Timeout", {}},
    {3, "Board Timeout", {{"Slot", &Types::byteType, 40}}},
    {4, "Refresh NMI", {}},
}};

// Both record types share the names "Slot", "Bus", "Device" and "Function", but not their places:
// code 1 has them at 43 to 46, code 2 at 40 to 43. Offset 43 is thus the slot in one and the
// function in the other, so an offset is only meaningful together with the code. Code 1 leaves 40
// to 42 without a property.
inline constexpr ClassLayout kPciBus = {8, "PCI Bus", {
    {1, "Bus Error", {
        {"Slot", &Types::byteType, 43},
        {"Bus", &Types::byteType, 44},
        {"Device", &Types::byteType, 45},
        {"Function", &Types::byteType, 46},
    }},
    {2, "Uncorrectable PCI Express Error", {
        {"Slot", &Types::byteType, 40},
        {"Bus", &Types::byteType, 41},
        {"Device", &Types::byteType, 42},
        {"Function", &Types::byteType, 43},
        {"Error Status", &Types::doubleWordType, 44},
    }},
}};

// Each record type opens with the chassis structure at 40 and has its slot at 43. Only "Cannot
// Config" goes on, with an error at 44. The number in the structure's name differs from row to
// row, so a new record type needs a name of its own, and existing names must stay as they are for
// lookups.
inline constexpr ClassLayout kExpansionSlot = {9, "Expansion Slot", {
    {1, "Switch Open", {
        {"struct:1252", &Types::chassisStruct, 40},
        {"Slot", &Types::byteType, 43},
    }},
    {2, "Switch Closed", {
        {"struct:1255", &Types::chassisStruct, 40},
        {"Slot", &Types::byteType, 43},
    }},
    {3, "Power On", {
        {"struct:1258", &Types::chassisStruct, 40},
        {"Slot", &Types::byteType, 43},
    }},
    {4, "Power Off", {
        {"struct:1261", &Types::chassisStruct, 40},
        {"Slot", &Types::byteType, 43},
    }},
    {5, "Fatal Power Fault", {
        {"struct:1264", &Types::chassisStruct, 40},
        {"Slot", &Types::byteType, 43},
    }},
    {6, "Power Up Fault", {
        {"struct:1267", &Types::chassisStruct, 40},
        {"Slot", &Types::byteType, 43},
    }},
    {7, "Power Loss", {
        {"struct:1270", &Types::chassisStruct, 40},
        {"Slot", &Types::byteType, 43},
    }},
    {8, "Cannot Config", {
        {"struct:1273", &Types::chassisStruct, 40},
        {"Slot", &Types::byteType, 43},
        {"Error", &Types::expansionSlotErrorType, 44},
    }},
    {9, "Board Failure", {
        {"struct:1277", &Types::chassisStruct, 40},
        {"Slot", &Types::byteType, 43},
    }},
}};

// All five record types have the same shape, with the chassis name last, directly after the slot
// byte: 43 + 1 = 44. The class number is 17, far from that of the expansion slots, so in
// `kClasses` this table stands after the diagnostics and not beside the other buses.
inline constexpr ClassLayout kNetworkAdapter = {17, "Network Adapter", {
    {1, "Adapter Check", {
        {"struct:1509", &Types::chassisStruct, 40},
        {"Slot", &Types::byteType, 43},
        {"Chassis Name", &Types::stringType, 44},
    }},
    {2, "Link Down", {
        {"struct:1513", &Types::chassisStruct, 40},
        {"Slot", &Types::byteType, 43},
        {"Chassis Name", &Types::stringType, 44},
    }},
    {3, "Transmit Timeout", {
        {"struct:1517", &Types::chassisStruct, 40},
        {"Slot", &Types::byteType, 43},
        {"Chassis Name", &Types::stringType, 44},
    }},
    {4, "Not Redundant", {
        {"struct:1521", &Types::chassisStruct, 40},
        {"Slot", &Types::byteType, 43},
        {"Chassis Name", &Types::stringType, 44},
    }},
    {5, "Network Adapters Redundancy Reduced", {
        {"struct:1526", &Types::chassisStruct, 40},
        {"Slot", &Types::byteType, 43},
        {"Chassis Name", &Types::stringType, 44},
    }},
}};

// clang-format on

}  // namespace comprobe::catalogue
