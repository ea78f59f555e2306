/*
 * Lays out the events of main memory, class 3, and of caches, class 4, as constant tables for
 * `buildCatalogue`. No chassis structure comes first here, so fields start at 40. Codes 3, 20, 23,
 * 24 and 25 share one form: a resolution byte at 40, four two-byte entries at 41, 43, 45 and 47,
 * and the serial number at 49. The byte at 40 is called "Slot" in some record types and "Board" in
 * others, so a lookup by name has to fit the code. Codes 10, 19 and 26 to 31 have no row.
 */
#pragma once

#include "hardware/health/catalogue/classlayout.h"

// Events of main memory and caches.

namespace comprobe::catalogue {

// clang-format off

inline constexpr ClassLayout kMainMemory = {3, "Main Memory", {
    {1, "Corrected", {
        {"Slot", &Types::byteType, 40},
        {"Module", &Types::byteType, 41},
        {"Serial Number", &Types::stringType, 42},
    }},
    {2, "Non-Corrected", {
        {"Slot", &Types::byteType, 40},
        {"Module", &Types::byteType, 41},
        {"Serial Number", &Types::stringType, 42},
    }},
    {3, "Uncorrectable Multiple Error", {
        {"Resolution", &Types::byteType, 40},
        {"struct:1006", &Types::memorySingleEntryStruct, 41},
        {"struct:1007", &Types::memorySingleEntryStruct, 43},
        {"struct:1008", &Types::memorySingleEntryStruct, 45},
        {"struct:1009", &Types::memorySingleEntryStruct, 47},
        {"Serial Number", &Types::stringType, 49},
    }},
    {4, "User Action", {
        {"Slot", &Types::byteType, 40},
        {"Action", &Types::actionType, 41},
    }},
    // "Slot" is read as a chassis type.
    {5, "Hardware Stat", {
        {"Slot", &Types::chassisType, 40},
        {"Status", &Types::statusType, 41},
    }},
    {6, "Config Error", {
        {"Slot", &Types::byteType, 40},
        {"Module", &Types::byteType, 41},
    }},
    // "Action" is also the low byte of "Size".
    {7, "Config Change", {
        {"Slot", &Types::byteType, 40},
        {"Action", &Types::configChangeType, 41},
        {"Size", &Types::wordType, 41},
    }},
    {8, "Spare Engaged", {
        {"Slot", &Types::byteType, 40},
        {"Module", &Types::byteType, 41},
    }},
    {9, "Mirror Engaged", {{"Socket", &Types::byteType, 41}}},
    {11, "Online Spare Memory Engaged. Module Unknown", {
        {"Board", &Types::byteType, 40},
        {"Bank", &Types::byteType, 41},
    }},
    {12, "Mirrored Memory Engaged. Module Unknown", {
        {"Board", &Types::byteType, 40},
        {"Bank", &Types::byteType, 41},
    }},
    {13, "Memory Subsystem No Longer Mirrored", {}},
    {14, "Online Spare Memory Disabled", {}},
    {15, "Memory Subsystem Not In RAID Mode", {}},
    {16, "Online Spare Memory Switchover Complete", {}},
    {17, "Memory Board Failure", {{"Slot", &Types::byteType, 40}}},
    {18, "Uncorrectable Memory Error detected by ROM-based memory validation", {
        {"Board", &Types::byteType, 40},
        {"Module", &Types::byteType, 41},
        {"Bank", &Types::byteType, 42},
        {"Serial Number", &Types::stringType, 44},
    }},
    {20, "Correctable Error Threshold Exceeded (processor-based numbering)", {
        {"Resolution", &Types::byteType, 40},
        {"struct:1068", &Types::memorySingleEntryStruct, 41},
        {"struct:1069", &Types::memorySingleEntryStruct, 43},
        {"struct:1070", &Types::memorySingleEntryStruct, 45},
        {"struct:1071", &Types::memorySingleEntryStruct, 47},
        {"Serial Number", &Types::stringType, 49},
    }},
    {21, "Online Spare Memory Engaged (processor-based numbering)", {
        {"Slot", &Types::byteType, 40},
        {"Module", &Types::byteType, 41},
        {"Serial Number", &Types::stringType, 42},
    }},
    {22, "Mirrored Memory Engaged (processor-based numbering)", {
        {"Slot", &Types::byteType, 40},
        {"Module", &Types::byteType, 41},
        {"Serial Number", &Types::stringType, 42},
    }},
    {23, "Uncorrectable Multiple Error (processor-based numbering)", {
        {"Resolution", &Types::byteType, 40},
        {"struct:1077", &Types::memorySingleEntryStruct, 41},
        {"struct:1078", &Types::memorySingleEntryStruct, 43},
        {"struct:1079", &Types::memorySingleEntryStruct, 45},
        {"struct:1080", &Types::memorySingleEntryStruct, 47},
        {"Serial Number", &Types::stringType, 49},
    }},
    {24, "Mirrored Memory Engaged. Uncorrectable Multiple Error (board-based numbering)", {
        {"Resolution", &Types::byteType, 40},
        {"struct:1085", &Types::memorySingleEntryStruct, 41},
        {"struct:1086", &Types::memorySingleEntryStruct, 43},
        {"struct:1087", &Types::memorySingleEntryStruct, 45},
        {"struct:1088", &Types::memorySingleEntryStruct, 47},
        {"Serial Number", &Types::stringType, 49},
    }},
    {25, "Mirrored Memory Engaged. Uncorrectable Multiple Error (processor-based numbering)", {
        {"Resolution", &Types::byteType, 40},
        {"struct:1093", &Types::memorySingleEntryStruct, 41},
        {"struct:1094", &Types::memorySingleEntryStruct, 43},
        {"struct:1095", &Types::memorySingleEntryStruct, 45},
        {"struct:1096", &Types::memorySingleEntryStruct, 47},
        {"Serial Number", &Types::stringType, 49},
    }},
    {32, "No Memory", {}},
    {33, "DIMM Not Compatible", {
        {"Board", &Types::byteType, 40},
        {"Module", &Types::byteType, 41},
    }},
    {34, "DIMM Pair Mismatch", {
        {"Board", &Types::byteType, 40},
        {"Module", &Types::byteType, 41},
    }},
    {35, "DIMM Rank Disabled", {
        {"Board", &Types::byteType, 40},
        {"Module", &Types::byteType, 41},
    }},
    {36, "DDR Bus Training Warning", {
        {"Board", &Types::byteType, 40},
        {"Module", &Types::byteType, 41},
    }},
    {37, "Unsupported DIMM", {
        {"Board", &Types::byteType, 40},
        {"Module", &Types::byteType, 41},
    }},
    {38, "DIMM Population Rule Violation", {
        {"Board", &Types::byteType, 40},
        {"Module", &Types::byteType, 41},
    }},
    {39, "DIMM Calibration Failure", {
        {"Board", &Types::byteType, 40},
        {"Module", &Types::byteType, 41},
    }},
    {40, "DIMM Distribution Violation", {{"Board", &Types::byteType, 40}}},
    {41, "Hemi Mode Violation", {{"Board", &Types::byteType, 40}}},
    {42, "DIMM Temperature Feature is Disabled", {
        {"Board", &Types::byteType, 40},
        {"Module", &Types::byteType, 41},
    }},
    {43, "SMI Lane Failover", {{"Board", &Types::byteType, 40}}},
    {44, "DIMM Termination Warning", {{"Board", &Types::byteType, 40}}},
    {45, "Unknown Memory Warning", {}},
    {46, "SMI Link Training Failure", {{"Board", &Types::byteType, 40}}},
    {47, "Memory BIST Failure", {{"Board", &Types::byteType, 40}}},
    {48, "Rank Not Found", {{"Board", &Types::byteType, 40}}},
    {49, "SMBus Failure", {{"Board", &Types::byteType, 40}}},
    {50, "Inband Config Failure", {{"Board", &Types::byteType, 40}}},
    {51, "DDR Bus Training Failure", {{"Board", &Types::byteType, 40}}},
    {52, "Memory Board Reset Failure", {{"Board", &Types::byteType, 40}}},
    {53, "Memory SPD CRC failure", {{"Board", &Types::byteType, 40}}},
    {54, "ICH chip initialization failure", {}},
    {55, "Memory board mixing found", {{"Board", &Types::byteType, 40}}},
    {56, "Early memory test failure", {}},
    {57, "Memory data calibration failure", {{"Board", &Types::byteType, 40}}},
    {58, "Memory data structure failure", {}},
    {59, "Inband configuration access timeout", {{"Board", &Types::byteType, 40}}},
    {60, "DIMM not found on memory board", {{"Board", &Types::byteType, 40}}},
    {61, "Memory board not present", {{"Board", &Types::byteType, 40}}},
    {62, "Memory board initialization failure", {{"Board", &Types::byteType, 40}}},
    {63, "DIMM low voltage failure", {{"Board", &Types::byteType, 40}}},
    {64, "DIMM clock ratio not found", {{"Board", &Types::byteType, 40}}},
}};

// "Socket" is the first byte of the body here, at 40, whereas "Mirror Engaged" of main memory has
// a property of the same name at 41. Record codes count within their class, so code 1 here has
// nothing to do with code 1 of `kMainMemory`.
inline constexpr ClassLayout kCacheMemory = {4, "Cache Memory", {
    {1, "Accel Error", {{"Socket", &Types::byteType, 40}}},
}};

// clang-format on

}  // namespace comprobe::catalogue
