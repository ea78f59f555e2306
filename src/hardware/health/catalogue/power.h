#pragma once

#include "hardware/health/catalogue/classlayout.h"

// Events of the power supplies and of power capping.

namespace comprobe::catalogue {

// clang-format off

inline constexpr ClassLayout kPowerSupply = {11, "Power Supply", {
    // One byte, shown both as a number and by name.
    {1, "Failure", {
        {"struct:1293", &Types::chassisStruct, 40},
        {"Error", &Types::byteType, 44},
        {"Message", &Types::powerSupplyErrorType, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {2, "Battery Low", {{"struct:1298", &Types::chassisStruct, 40}}},
    {3, "Module Failed", {
        {"struct:1300", &Types::chassisStruct, 40},
        {"Slot", &Types::byteType, 43},
        {"Converter", &Types::byteType, 44},
        {"ConverterType", &Types::converterType, 45},
    }},
    {4, "Removed", {
        {"struct:1306", &Types::chassisStruct, 40},
        {"ID", &Types::byteType, 43},
        {"Chassis Name", &Types::stringType, 44},
    }},
    {5, "Inserted", {
        {"struct:1310", &Types::chassisStruct, 40},
        {"ID", &Types::byteType, 43},
        {"Chassis Name", &Types::stringType, 44},
    }},
    {6, "Not Redundant", {
        {"struct:1314", &Types::chassisStruct, 40},
        {"Chassis Name", &Types::stringType, 43},
    }},
    {7, "Modules Not Redundant", {
        {"struct:1318", &Types::chassisStruct, 40},
        {"Slot", &Types::byteType, 43},
        {"Converter", &Types::byteType, 44},
        {"ConverterType", &Types::converterType, 45},
        {"Chassis Name", &Types::stringType, 46},
    }},
    {8, "AC Voltage Problem", {
        {"struct:1326", &Types::chassisStruct, 40},
        {"Error", &Types::acVoltageType, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {9, "AC Voltage Overload", {
        {"struct:1331", &Types::chassisStruct, 40},
        {"Voltage", &Types::byteType, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {10, "Powered", {
        {"struct:1336", &Types::chassisStruct, 40},
        {"Voltage", &Types::byteType, 43},
        {"Chassis Name", &Types::stringType, 44},
    }},
    {11, "Unpowered", {
        {"struct:1341", &Types::chassisStruct, 40},
        {"Voltage", &Types::byteType, 43},
        {"Chassis Name", &Types::stringType, 44},
    }},
    {12, "Module Failure", {
        {"struct:1346", &Types::chassisStruct, 40},
        {"ID", &Types::byteType, 43},
        {"Error", &Types::powerModuleErrorType, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {13, "Module Removed", {
        {"struct:1352", &Types::chassisStruct, 40},
        {"ID", &Types::byteType, 43},
        {"Chassis Name", &Types::stringType, 44},
    }},
    {14, "Module Inserted", {
        {"struct:1357", &Types::chassisStruct, 40},
        {"ID", &Types::byteType, 43},
        {"Chassis Name", &Types::stringType, 44},
    }},
    {15, "Module Not Redundant", {
        {"struct:1362", &Types::chassisStruct, 40},
        {"Chassis Name", &Types::stringType, 43},
    }},
    {16, "Module Overload", {
        {"struct:1366", &Types::chassisStruct, 40},
        {"ID", &Types::byteType, 43},
        {"Voltage", &Types::byteType, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {17, "AC Voltage Problem on Partitioned System", {
        {"struct:1380", &Types::chassisStruct, 40},
        {"Error", &Types::acVoltageType, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {19, "Power Supply Failure on Partitioned System", {
        {"struct:1376", &Types::chassisStruct, 40},
        {"Error", &Types::powerSupplyErrorType, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {20, "SAS Power Supply Failure", {
        {"struct:1386", &Types::chassisStruct, 40},
        {"ID", &Types::byteType, 43},
        {"Port Id", &Types::stringType, 44},
        {"Box", &Types::byteType, 46},
        {"Chassis Name", &Types::stringType, 47},
    }},
    {21, "Mismatched Power Supply Installed", {}},
    {22, "Server Powered On", {}},
    {23, "Server Powered Off", {}},
    {24, "Server Power Reset", {}},
    {25, "Server Power Brownout", {}},
    {26,
     "System Power Fault Detected. System Has Enabled Power Protection and Disabled Power Supplies",
     {}},
}};

/// Without record types: each of its entries decodes as "Unknown".
inline constexpr ClassLayout kUps = {12, "Ups", {}};

inline constexpr ClassLayout kPowerCapping = {39, "Power Capping", {
    {1, "Processor(s) Operating at Reduced Performance Level Due to a Low Power Cap", {}},
    {2, "Power Cap Cannot Be Reached With Current System Configuration", {}},
}};

// clang-format on

}  // namespace comprobe::catalogue
