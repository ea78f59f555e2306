#pragma once

#include "hardware/health/catalogue/classlayout.h"

// Events of the processors and of the node controller that links them.

namespace comprobe::catalogue {

// clang-format off

inline constexpr ClassLayout kCpu = {5, "CPU", {
    {1, "Corrected", {
        {"Socket", &Types::byteType, 40},
        {"Slot", &Types::byteType, 41},
        {"Type", &Types::cpuCorrectableType, 42},
    }},
    {2, "Non-Corrected", {
        {"Socket", &Types::byteType, 40},
        {"Slot", &Types::byteType, 41},
        {"Type", &Types::cpuNonCorrectableType, 42},
    }},
    // Here and in code 6, only the low byte of each four-byte register is shown.
    {3, "Uncorrectable Machine Check Exception", {
        {"Board", &Types::byteType, 40},
        {"Processor", &Types::byteType, 41},
        {"APIC ID", &Types::byteType, 42},
        {"Bank", &Types::byteType, 46},
        {"Status Low", &Types::byteType, 50},
        {"Status High", &Types::byteType, 54},
        {"Address Low", &Types::byteType, 58},
        {"Address High", &Types::byteType, 62},
        {"Misc Low", &Types::byteType, 66},
        {"Misc High", &Types::byteType, 70},
    }},
    {4, "Corrected Tray", {
        {"Physical Processor", &Types::byteType, 40},
        {"Tray", &Types::byteType, 41},
        {"Type", &Types::cpuCorrectableTrayType, 42},
        {"Logical Processor", &Types::byteType, 43},
    }},
    {5, "Non-Corrected Tray", {
        {"Physical Processor", &Types::byteType, 40},
        {"Tray", &Types::byteType, 41},
        {"Type", &Types::cpuNonCorrectableType, 42},
        {"Logical Processor", &Types::byteType, 43},
    }},
    {6, "Uncorrectable Machine Check Exception (Tray-based numbering)", {
        {"Tray", &Types::byteType, 40},
        {"Physical Processor", &Types::byteType, 41},
        {"APIC ID", &Types::byteType, 42},
        {"Bank", &Types::byteType, 46},
        {"Status Low", &Types::byteType, 50},
        {"Status High", &Types::byteType, 54},
        {"Address Low", &Types::byteType, 58},
        {"Address High", &Types::byteType, 62},
        {"Misc Low", &Types::byteType, 66},
        {"Misc High", &Types::byteType, 70},
        {"Logical Processor", &Types::byteType, 74},
    }},
}};

inline constexpr ClassLayout kQbt = {37, "QBT", {
    {1, "PECI Access Error", {
        {"struct:1788", &Types::qbtBoardStruct, 40},
        {"PECI Interface", &Types::byteType, 41},
        {"PECI Target", &Types::byteType, 42},
    }},
    {2, "DS2 Access Error", {
        {"struct:1802", &Types::qbtBoardStruct, 40},
        {"DS2 Port Write Op", &Types::byteType, 41},
        {"Source Mode ID", &Types::byteType, 51},
    }},
    {4, "CPU SKU Error", {
        {"struct:1814", &Types::qbtBoardStruct, 40},
        {"Unsupported CPU Map", &Types::cpuSkuUnsupportedMap, 41},
    }},
    {6, "On Die Boot Rom Handshake Timeout Error", {
        {"struct:1830", &Types::qbtBoardStruct, 40},
        {"CPU Index on QBT", &Types::byteType, 41},
    }},
    {7, "QPI Link Training Error", {
        {"struct:1833", &Types::qbtBoardStruct, 40},
        {"CPU Index on QBT", &Types::byteType, 41},
        {"QPI Port Number", &Types::byteType, 42},
        {"Link Status", &Types::qpiLinkStatus, 43},
    }},
    {8, "ZLT Link Training Error", {
        {"struct:1838", &Types::qbtBoardStruct, 40},
        {"CPU Index on QBT", &Types::byteType, 41},
        {"QPI Port Number", &Types::byteType, 42},
        {"Link Status", &Types::zltLinkStatus, 43},
    }},
    {9, "CSL Handshake Timeout", {{"struct:1844", &Types::qbtBoardStruct, 40}}},
    {10, "CSL Partner Board Not Present", {{"struct:1846", &Types::qbtBoardStruct, 40}}},
    {52, "System Initialization Failed", {{"struct:1848", &Types::qbtBoardStruct, 40}}},
    {53, "System Initialization Socket Configuration", {
        {"struct:1850", &Types::qbtBoardStruct, 40},
        {"Data Item", &Types::byteType, 41},
    }},
    {57, "Socket Disablement", {
        {"struct:1818", &Types::qbtBoardStruct, 40},
        {"Error Socket", &Types::byteType, 41},
        {"Error Cause", &Types::socketDisableCause, 42},
    }},
    {64, "IO Disablement", {
        {"struct:1824", &Types::qbtBoardStruct, 40},
        {"IO Board Disabled", &Types::socketIoError, 41},
        {"Error Cause", &Types::socketDisableCause, 42},
    }},
    {81, "Events Dropped", {{"struct:1853", &Types::qbtBoardStruct, 40}}},
    {128, "FMP Power Fault", {
        {"struct:1855", &Types::qbtBoardStruct, 40},
        {"Fault", &Types::powerFault, 41},
    }},
    {129, "FMP Reset Error", {
        {"struct:1858", &Types::qbtBoardStruct, 40},
        {"Fault", &Types::resetErrorType, 41},
    }},
    {130, "FMP POST Fault", {
        {"struct:1861", &Types::qbtBoardStruct, 40},
        {"Fault", &Types::byteType, 41},
    }},
    {131, "Unexpected QBT board service processor FPGA Reconfiguration", {}},
    {132, "QBT board service processor is not available", {}},
    {192, "Uncorrectable QBT Error", {
        {"Byte Count", &Types::byteType, 40},
        {"QBT Number", &Types::byteType, 41},
        {"Data", &Types::byteType, 42},
    }},
    {193, "Correctable QBT Error", {
        {"Byte Count", &Types::byteType, 40},
        {"QBT Number", &Types::byteType, 41},
        {"Data", &Types::byteType, 42},
    }},
    {196, "Uncorrectable QBT Fabric Error", {
        {"Byte Count", &Types::byteType, 40},
        {"QBT Number", &Types::byteType, 41},
        {"Data", &Types::byteType, 42},
    }},
    {197, "Correctable QBT Fabric Error", {
        {"Byte Count", &Types::byteType, 40},
        {"QBT Number", &Types::byteType, 41},
        {"Data", &Types::byteType, 42},
    }},
}};

// clang-format on

}  // namespace comprobe::catalogue
