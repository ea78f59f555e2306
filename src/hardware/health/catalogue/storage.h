#pragma once

#include "hardware/health/catalogue/classlayout.h"

// Events of storage controllers, drives and drive carriers.

namespace comprobe::catalogue {

// clang-format off

inline constexpr ClassLayout kScsi = {18, "SCSI", {
    {1, "Control Failed", {}},
    {2, "Device Failed", {}},
    {3, "Control Not Redundant", {}},
}};

inline constexpr ClassLayout kDriveArray = {19, "Drive Array", {
    {1, "Control Failed", {
        {"struct:1538", &Types::chassisStruct, 40},
        {"Slot", &Types::byteType, 43},
        {"Chassis Name", &Types::stringType, 44},
    }},
    {2, "Device Failed", {
        {"struct:1543", &Types::chassisStruct, 40},
        {"Bay", &Types::byteType, 43},
        {"Chassis Name", &Types::stringType, 44},
    }},
    {3, "Accel Failed", {}},
    {4, "Controllers No Longer Redundant", {
        {"struct:1572", &Types::chassisStruct, 40},
        {"Chassis Name", &Types::stringType, 43},
    }},
    {7, "SAS Array Device Failed", {
        {"struct:1555", &Types::chassisStruct, 40},
        {"Bay", &Types::byteType, 43},
        {"Port Id", &Types::stringType, 44},
        {"Box", &Types::byteType, 46},
        {"Chassis Name", &Types::stringType, 47},
    }},
    {8, "SAS Array Physical Error", {
        {"struct:1562", &Types::chassisStruct, 40},
        {"Port Id", &Types::stringType, 43},
        {"Box", &Types::byteType, 45},
        {"Expander Number", &Types::byteType, 46},
        {"Expander Physical Number", &Types::byteType, 47},
        {"Chassis Name", &Types::stringType, 48},
    }},
    {9, "Controllers No Longer Redundant (plus SUN)", {
        {"struct:1549", &Types::chassisStruct, 40},
        {"Chassis Name", &Types::stringType, 43},
    }},
    {10, "SAS Array PHY Error (Extended)", {
        {"struct:1577", &Types::chassisStruct, 40},
        {"Port Id", &Types::stringType, 43},
        {"Box Number", &Types::byteType, 45},
        {"Error Path", &Types::errorPathId, 46},
        {"Chassis Name", &Types::stringType, 47},
    }},
    {11, "SAS Storage Enclosure Processor Failure", {
        {"struct:1588", &Types::chassisStruct, 40},
        {"Port Id", &Types::stringType, 43},
        {"Box", &Types::byteType, 45},
        {"Chassis Name", &Types::stringType, 46},
    }},
    {12, "Storage Enclosure Device SMART Wear Error", {
        {"struct:1595", &Types::chassisStruct, 40},
        {"Bay", &Types::byteType, 43},
        {"Port Id", &Types::stringType, 44},
        {"Box", &Types::byteType, 46},
        {"Chassis Name", &Types::stringType, 47},
    }},
    {13, "Storage Enclosure Device Failure", {
        {"struct:1602", &Types::chassisStruct, 40},
        {"Bay", &Types::byteType, 43},
        {"Port Id", &Types::stringType, 44},
        {"Box", &Types::byteType, 46},
        {"Chassis Name", &Types::stringType, 47},
    }},
    {14, "Drive Array Controller Cache Module Not Installed", {
        {"struct:1609", &Types::chassisStruct, 40},
        {"Slot", &Types::byteType, 43},
        {"Chassis Name", &Types::stringType, 44},
    }},
    {15, "SAS Physically Disabled", {
        {"struct:1614", &Types::chassisStruct, 40},
        {"Port Id", &Types::stringType, 43},
        {"Chassis Name", &Types::stringType, 45},
    }},
}};

inline constexpr ClassLayout kPrellCarrier = {38, "Prell Carrier", {
    {1, "Storage Enclosure Device Not Authenticated As Genuine", {
        {"struct:1884", &Types::chassisStruct, 40},
        {"Bay", &Types::byteType, 43},
        {"Port Id", &Types::stringType, 44},
        {"Box", &Types::byteType, 46},
        {"Chassis Name", &Types::stringType, 47},
    }},
}};

// clang-format on

}  // namespace comprobe::catalogue
