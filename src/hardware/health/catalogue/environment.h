/*
 * Lays out the events of two classes, 2 for the machine and 34 for the enclosure, as constant
 * tables that `buildCatalogue` reads through `kClasses`. Each record type opens with the chassis
 * structure at 40, and its own fields begin at 43. What follows shifts with the fields before it:
 * "Fan Failed" has the fan at 43, the zone at 44 and the chassis name at 45, while "Extended Fan
 * Failure on SAS" puts a module byte at 44 and so moves the zone to 45. "Fan Failed Partitioned"
 * leaves 43 without a property but keeps the zone at 44.
 */
#pragma once

#include "hardware/health/catalogue/classlayout.h"

// Events of the chassis and the rack: fans, doors, temperatures, enclosures and blades.

namespace comprobe::catalogue {

// clang-format off

inline constexpr ClassLayout kMachineEnvironment = {2, "Machine Environment", {
    {1, "Overheat", {
        {"struct:894", &Types::chassisStruct, 40},
        {"Zone Id", &Types::byteType, 43},
        {"Fan Zone Type", &Types::zoneType, 44},
        {"Temp", &Types::byteType, 45},
        {"Chassis Name", &Types::stringType, 46},
    }},
    {2, "Fan Failed", {
        {"struct:901", &Types::chassisStruct, 40},
        {"Fan Id", &Types::byteType, 43},
        {"Fan Zone Type", &Types::zoneType, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {3, "Door Opened", {
        {"struct:906", &Types::chassisStruct, 40},
        {"Door Id", &Types::byteType, 43},
        {"Fan Zone Type", &Types::zoneType, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {4, "Fan Removed", {
        {"struct:911", &Types::chassisStruct, 40},
        {"Fan Id", &Types::byteType, 43},
        {"Fan Zone Type", &Types::zoneType, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {5, "Fan Inserted", {
        {"struct:917", &Types::chassisStruct, 40},
        {"Fan Id", &Types::byteType, 43},
        {"Fan Zone Type", &Types::zoneType, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    // Reports carry this spelling.
    {6, "Fans Not Reduntant", {
        {"struct:923", &Types::chassisStruct, 40},
        {"Fan Zone Type", &Types::zoneType, 43},
        {"Chassis Name", &Types::stringType, 44},
    }},
    {7, "Fans Not Reduntant Shared", {
        {"struct:931", &Types::chassisStruct, 40},
        {"Fan Zone Type", &Types::zoneType, 43},
        {"Shared Fan Zone Type", &Types::byteType, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {8, "Fan Failed Partitioned", {
        {"struct:939", &Types::chassisStruct, 40},
        {"Fan Zone Type", &Types::zoneType, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {9, "Door Opened Partitioned", {
        {"struct:945", &Types::chassisStruct, 40},
        {"Door Id", &Types::byteType, 43},
        {"Fan Zone Type", &Types::zoneType, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {10, "Overheat Partitioned", {{"struct:950", &Types::chassisStruct, 40}}},
    {11, "Fan Failed SAS", {
        {"struct:952", &Types::chassisStruct, 40},
        {"Fan Id", &Types::byteType, 43},
        {"Fan Zone Type", &Types::zoneType, 44},
        {"Port Id", &Types::stringType, 45},
        {"Box", &Types::byteType, 47},
        {"Chassis Name", &Types::stringType, 48},
    }},
    {12, "Overheat SAS", {
        {"struct:960", &Types::chassisStruct, 40},
        {"Sensor Id", &Types::byteType, 43},
        {"Zone Type", &Types::zoneType, 44},
        {"Port Id", &Types::stringType, 45},
        {"Box", &Types::byteType, 47},
        {"Chassis Name", &Types::stringType, 48},
    }},
    {13, "Extended Fan Failure on SAS", {
        {"struct:968", &Types::chassisStruct, 40},
        {"Fan Id", &Types::byteType, 43},
        {"Fan Module", &Types::byteType, 44},
        {"Fan Zone Type", &Types::zoneType, 45},
        {"Port Id", &Types::stringType, 46},
        {"Box", &Types::byteType, 48},
        {"Chassis Name", &Types::stringType, 49},
    }},
    {14, "Critical Temperature Threshold Exceeded", {
        {"struct:979", &Types::chassisStruct, 40},
        {"Zone Id", &Types::byteType, 43},
        {"Zone Type", &Types::zoneType, 44},
        {"Temp", &Types::byteType, 45},
        {"Chassis Name", &Types::stringType, 46},
    }},
    {15, "Storage Controller Overheating", {
        {"struct:986", &Types::chassisStruct, 40},
        {"Sensor Id", &Types::byteType, 43},
        {"Zone Type", &Types::zoneType, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
}};

// Codes 5, 22 and 23 have no row, so the codes cannot serve as indexes. The chassis name comes
// last where there is one, and its offset follows from the fields before it: in "Power Load
// Balancing" a side byte at 43 and a word at 44 put it at 46. In code 25 four version bytes take
// 43 to 46 and a word 47 and 48, hence 49. Codes 21 and 24 have no chassis name. Equal names may
// differ in type: "Zone Id" is a plain byte in code 3 but a network slot in codes 19 and 20.
inline constexpr ClassLayout kInfrastructureEnvironment = {34, "Infrastructure Environment", {
    {1, "Inadequate Power to Power On", {
        {"struct:1647", &Types::chassisStruct, 40},
        {"Blade Number", &Types::byteType, 43},
        {"Reason", &Types::inadequatePowerReason, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {2, "Manual Override Error", {
        {"struct:1654", &Types::chassisStruct, 40},
        {"Blade Number", &Types::byteType, 43},
        {"Chassis Name", &Types::stringType, 44},
    }},
    {3, "Fuse Open", {
        {"struct:1660", &Types::chassisStruct, 40},
        {"Zone Id", &Types::byteType, 43},
        {"Zone Type", &Types::zoneType, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {4, "I2C Fault Detected", {
        {"struct:1666", &Types::chassisStruct, 40},
        {"Bus", &Types::byteType, 43},
        {"Chassis Name", &Types::stringType, 44},
    }},
    {6, "Power Load Balancing", {
        {"struct:1671", &Types::chassisStruct, 40},
        {"Side", &Types::powerLoadBalancingSide, 43},
        {"Address", &Types::wordType, 44},
        {"Chassis Name", &Types::stringType, 46},
    }},
    {7, "DC Power Problem", {
        {"struct:1677", &Types::chassisStruct, 40},
        {"Side", &Types::dcPowerProblemSide, 43},
        {"Voltage", &Types::wordType, 44},
        {"Chassis Name", &Types::stringType, 46},
    }},
    {8, "AC Facility Input Power Exceeded", {
        {"struct:1684", &Types::chassisStruct, 40},
        {"Chassis Name", &Types::stringType, 43},
    }},
    // The blank at the end is part of the name.
    {9, "Loss of Chassis Connectivity ", {
        {"struct:1688", &Types::chassisStruct, 40},
        {"Address", &Types::wordType, 43},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {10, "New Chassis Connectivity", {
        {"struct:1693", &Types::chassisStruct, 40},
        {"Address", &Types::wordType, 43},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {11, "Rack Infrastructure Change", {
        {"struct:1698", &Types::chassisStruct, 40},
        {"Type", &Types::rackInfrastructureChangeType, 43},
        {"Chassis Name", &Types::stringType, 44},
    }},
    {12, "Unknown Power Consumption", {
        {"struct:1704", &Types::chassisStruct, 40},
        {"Chassis Name", &Types::stringType, 43},
    }},
    {13, "Power Subsystem Misconfigured", {
        {"struct:1708", &Types::chassisStruct, 40},
        {"Error", &Types::powerSubsystemMisconfiguredType, 43},
        {"Location", &Types::locationTypes, 44},
        {"Address", &Types::wordType, 45},
        {"Chassis Name", &Types::stringType, 47},
    }},
    {14, "Enclosure Manager Status", {
        {"struct:1715", &Types::chassisStruct, 40},
        {"Chassis Name", &Types::stringType, 43},
    }},
    {15, "Enclosure Blower Fault", {
        {"struct:1719", &Types::chassisStruct, 40},
        {"Problem", &Types::blowerProblem, 43},
        {"Side", &Types::powerLoadBalancingSide, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {16, "Enclosure Blower Removed", {
        {"struct:1725", &Types::chassisStruct, 40},
        {"Problem", &Types::blowerProblem, 43},
        {"Side", &Types::powerLoadBalancingSide, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {17, "Ethernet Switch Fault", {
        {"struct:1731", &Types::chassisStruct, 40},
        {"Problem", &Types::ethernetSwitchProblemType, 43},
        {"Side", &Types::powerLoadBalancingSide, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {18, "Input Power Sense Error", {
        {"struct:1738", &Types::chassisStruct, 40},
        {"Side", &Types::powerBusBarSide, 43},
        {"Chassis Name", &Types::stringType, 44},
    }},
    {19, "Blade Inserted", {
        {"struct:1743", &Types::chassisStruct, 40},
        {"Zone Id", &Types::networkSlotType, 43},
        {"Zone Type", &Types::bladeZoneType, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {20, "Blade Removed", {
        {"struct:1749", &Types::chassisStruct, 40},
        {"Zone Id", &Types::networkSlotType, 43},
        {"Zone Type", &Types::bladeZoneType, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {21, "Rack Topology Error", {
        {"struct:1755", &Types::chassisStruct, 40},
        {"Reason", &Types::rackTopologyErrorType, 43},
    }},
    {24, "Enclosure Chassis Error", {
        {"struct:1758", &Types::chassisStruct, 40},
        {"Location", &Types::byteType, 43},
        {"Sub Location", &Types::byteType, 44},
        {"Error", &Types::byteType, 45},
    }},
    {25, "Enclosure Infrastructure Firmware Mismatch", {
        {"struct:1764", &Types::chassisStruct, 40},
        {"Current Major", &Types::byteType, 43},
        {"Current Minor", &Types::byteType, 44},
        {"Required Major", &Types::byteType, 45},
        {"Required Minor", &Types::byteType, 46},
        {"ICMB Number", &Types::wordType, 47},
        {"Chassis Name", &Types::stringType, 49},
    }},
    {26, "Power Request Denied", {
        {"struct:1778", &Types::chassisStruct, 40},
        {"Blade", &Types::byteType, 43},
        {"Reason", &Types::powerRequestDeniedReason, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
}};

// clang-format on

}  // namespace comprobe::catalogue
