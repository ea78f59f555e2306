/*
 * Holds constant tables that turn numeric codes into readable names, written as data so that a new
 * code needs a new row and no new logic. The constructor of `QuillTypeLibrary` walks the rows from
 * top to bottom, has `buildEnum` make one enumeration type from each, and stores its address in
 * the library member that the row names. The types enter `ownedTypes` in that same order, behind
 * the three integer types, so the first row ends up at index 3. A row inserted in the middle moves
 * the types after it.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

#include "hardware/health/eventlog/layout.h"

namespace comprobe {

// One row of the table: where the finished type goes, what it is called and which values it has.
// The row owns nothing. It holds a pointer to member, a pointer to text and a view of an array,
// which lets the whole table be a compile-time constant. An enumeration member of the library
// without a row stays null, and `buildProperty` dereferences the member it is given, so a member
// that a property layout uses needs its row here.
struct EnumLayout {
  // A code and its text, in the order in which the tables are easiest to read. `buildEnum` unpacks
  // the pair and fills an `EnumValue` the other way round, name first, so a change to the order of
  // these fields must be matched by its structured binding.
  struct Value {
    // Property layouts read an enumeration from a single byte, so a number has to lie between 0
    // and 255 to match a field; 255, as in the "Unknown" zone, is the highest used here. Gaps are
    // normal, and the numbers need not ascend: the power supply errors start with 255 and go on
    // with 0. The severity numbers agree with `QuillSeverity` in the facade, where 9 is also the
    // caution level, so the two have to change together.
    int32_t number;
    // Does not identify a number within its type. Among the socket disable causes, 3 and 5 share
    // one text, and so do 4 and 6, so going back from the text to the code can be ambiguous. The
    // pointer must stay valid until `buildEnum` has run, which a string literal guarantees.
    const char* name;
  };

  // Says which member of a library receives the type, without needing a library to exist yet: the
  // constructor applies it to itself with `this->*layout.member`. For the first row, that sets
  // `chassisType` to a type with five values. Each row needs a member of its own. If two rows
  // named the same one, the later type would replace the earlier in the member, while both stayed
  // in `ownedTypes`.
  const EnumMetaData* Types::*member;
  // The name given to the type itself, which is separate from the member and may occur twice.
  // `zoneType` and `bladeZoneType` are both called "Zone Type", yet 13 reads "Network Slot" in the
  // first and "Network switch" in the second. Code that needs a certain type must therefore go
  // through the member.
  const char* name;
  // Only a view: copying a row does not copy the values. The arrays behind `kEnumTypes` last as
  // long as the program because the table is a constant at namespace scope, and a row built
  // elsewhere must keep its array alive until `buildEnum` has copied it. The values are passed on
  // in the order written, neither sorted nor stripped of repeated numbers.
  std::initializer_list<Value> values;
};

// clang-format off

/// The names of the codes in event-log entries and sensor replies. Callers see the order of the
/// types and of their values.
inline constexpr EnumLayout kEnumTypes[] = {
    {&Types::chassisType, "Chassis Type", {
        {1, "Main system or external slots"},
        {2, "External storage"},
        {3, "Internal storage"},
        {4, "Blade Chassis"},
        {5, "Distributive Power System"},
    }},
    {&Types::qbtBoardType, "QBT Board Type", {
        {138, "QBT Upper"},
        {140, "QBT Lower"},
    }},
    {&Types::severityType, "Severity Type", {
        {0, "OK"},
        {2, "Info"},
        {3, "Popup"},
        {6, "Repaired"},
        {9, "Caution"},
        {15, "Failed"},
    }},
    {&Types::zoneType, "Zone Type", {
        {0, "System"},
        {1, "System Board"},
        {2, "I/O board"},
        {3, "CPU"},
        {4, "Memory"},
        {5, "Storage"},
        {6, "Removable Media Bay"},
        {7, "Power Supply Bay"},
        {8, "Ambient"},
        {9, "Chassis"},
        {10, "Bridge Board"},
        {11, "Management Board"},
        {12, "Backplane"},
        {13, "Network Slot"},
        {14, "Blade Slot"},
        {15, "Virtual Slot"},
        {255, "Unknown"},
    }},
    {&Types::actionType, "Action Type", {
        {0, "Remove"},
        {1, "Insert"},
        {2, "Unlock"},
        {3, "Lock"},
    }},
    // The numbers are the firmware's: there is no 1, and 2 always reads "Power Fault".
    {&Types::statusType, "Status Type", {
        {0, "Bus Fault"},
        {2, "Power Fault"},
        {2, "Non-Redundant"},
        {3, "Online"},
    }},
    {&Types::configChangeType, "Config Change Type", {
        {0, "Add"},
        {1, "Remove"},
    }},
    {&Types::inadequatePowerReason, "Inadequate Power Reason", {
        {0, "Lost redundant power"},
        {1, "Not enough power"},
        {2, "Management Board"},
        {3, "No power management board (No Vimba found)"},
    }},
    {&Types::rackInfrastructureChangeType, "Rack Infrastructure Change Type", {
        {1, "Rack Name Changed"},
        {2, "Chassis Name Changed"},
        {3, "Service Changed"},
        {4, "Rack Name Conflict"},
        {5, "Rack Unique ID Changed"},
        {7, "LAN Settings Changed"},
        {8, "UID LED State Changed"},
    }},
    {&Types::cpuCorrectableType, "Cpu Correctable Type", {
        {1, "ECC Cache"},
    }},
    {&Types::cpuCorrectableTrayType, "CPU Correctable Type Tray", {
        {1, "Upper Tray"},
        {2, "Lower Tray"},
    }},
    {&Types::cpuNonCorrectableType, "Cpu Non-Correctable Type", {
        {7, "Proc Parity"},
        {14, "P5 IPERR"},
        {15, "P5 APERR"},
        {16, "P5 IEERR"},
        {17, "P5 AP Check"},
        {18, "CPU Local"},
    }},
    // It bears the name of the processor errors above, and reports show it so.
    {&Types::expansionSlotErrorType, "Cpu Non-Correctable Type", {
        {1, "Wrong Type"},
        {2, "Wrong Revision"},
        {3, "General Fault"},
        {4, "Out Of Resources"},
        {5, "No Adapter"},
        {6, "Unsupported Device"},
        {7, "Wrong Bus Frequency"},
        {8, "PCIX Mode Incompatible"},
        {9, "PCIX Frequency Incompatible"},
    }},
    {&Types::powerSupplyErrorType, "Power Supply Error Type", {
        {255, "No Error"},
        {0, "General Failure"},
        {1, "Bist Failure"},
        {2, "Fan failure"},
        {5, "EProm Failure"},
        {6, "VREF Failed"},
        {7, "DAC Failed"},
        {8, "RAM Test Failed"},
        {9, "Voltage Channel Failed"},
        {12, "Giveup On Startup"},
        {13, "NVRAM Invalid"},
        {14, "Calibration Table Invalid"},
        {15, "Power Cord Not Connected or Power Source Fault"},
    }},
    {&Types::converterType, "Converter Type", {
        {1, "Processor"},
        {2, "PCI Bus"},
        {3, "IO"},
    }},
    {&Types::acVoltageType, "AC Voltage Type", {
        {1, "Over Voltage"},
        {2, "Under Voltage"},
        {3, "Line Hit"},
        {4, "Brown Out"},
        {5, "Power Loss"},
    }},
    {&Types::powerModuleErrorType, "Power Module Error Type", {
        {0, "General Failure"},
    }},
    {&Types::shutdownCauseType, "Shutdown Cause Type", {
        {1, "Fan"},
        {2, "Overheat"},
        {129, "Abort"},
        {130, "Fan Abort"},
        {131, "Temp Abort"},
        {133, "Software Power Down"},
        {134, "ASR Shutdown"},
    }},
    {&Types::yesNoType, "YesNo Type", {
        {1, "Yes"},
        {0, "No"},
    }},
    {&Types::fanSpeedType, "Fan Speed Type", {
        {0, "Unknown"},
        {1, "Normal"},
        {2, "High"},
        {3, "Off"},
    }},
    {&Types::powerLoadBalancingSide, "Power Load Balancing Side", {
        {1, "Power Bus A"},
        {2, "Power Bus B"},
    }},
    {&Types::dcPowerProblemSide, "DC Power Problem Side", {
        {0, "Power Bus A"},
        {1, "Power Bus B"},
    }},
    {&Types::powerSubsystemMisconfiguredType, "Power Subsystem Misconfigured Type", {
        {1, "Load Balancing Wire Missing"},
        {2, "Too Many Compressors in Rack"},
        {3, "Improperly Populated Power Bank"},
        {4, "DC-to-DC Configuration Invalid"},
    }},
    {&Types::locationTypes, "Location Types", {
        {0, "Location N/A"},
        {1, "Left"},
        {2, "Right"},
    }},
    {&Types::blowerProblem, "Blower Problem", {
        {1, "Blower 1"},
        {2, "Blower 2"},
    }},
    // The tab is part of the name.
    {&Types::ethernetSwitchProblemType, "Ethernet Switch\tProblem Type", {
        {1, "Powering Up"},
        {2, "Micro-controller fault"},
        {3, "Power fault"},
        {4, "Over current"},
        {5, "Fan 1 failed or removed"},
        {6, "Temp caution"},
        {7, "Temp failed"},
        {8, "RJ45 module missing"},
        {9, "Fan 2 failed or removed"},
    }},
    {&Types::powerBusBarSide, "Power Bus Bar Side", {
        {1, "Bus Bar A"},
        {2, "Bus Bar B"},
    }},
    {&Types::networkSlotType, "Network Slot Type", {
        {1, "Left side"},
        {2, "Right side"},
    }},
    {&Types::bladeZoneType, "Zone Type", {
        {13, "Network switch"},
        {14, "Server blade"},
    }},
    {&Types::rackTopologyErrorType, "Rack Topology Error Type", {
        {1, "Invalid cabling"},
        {2, "Invalid power zone"},
    }},
    {&Types::powerRequestDeniedReason, "Power Request Denied Reason", {
        {1, "Not enough power"},
        {2, "Electronic Keying or I/O Configuration Error"},
    }},
    {&Types::socketDisableCause, "Socket Disable Cause", {
        {1, "Side Band Access"},
        {2, "Access Failure"},
        {3, "SKU Mismatch"},
        {4, "Unsupported SKU"},
        {5, "SKU Mismatch"},
        {6, "Unsupported SKU"},
        {7, "Bootcode Timeout"},
        {8, "CPU Link Training"},
        {9, "ZLT Link Training"},
        {10, "Other"},
        {11, "QBT Access Failure"},
        {12, "Communication Failure"},
        {13, "Already Disabled"},
        {14, "Not Installed"},
    }},
    {&Types::socketIoError, "Socket IO Error", {
        {0, "Main IO Board"},
        {1, "Sub IO Board"},
        {2, "Small Form Factor Board"},
    }},
    // This and the next two have a value for each bit; several bits at once have no name.
    {&Types::powerFault, "Power Fault", {
        {32, "3.3V Link"},
        {16, "2.5V"},
        {8, "1.8V QBT1"},
        {4, "1.8V QBT0"},
        {2, "1.2V QBT1"},
        {1, "1.2V QBT0"},
    }},
    {&Types::resetErrorType, "Reset Error Type", {
        {16, "HW Exception"},
        {8, "BPB Reset"},
        {4, "OPB Reset"},
        {2, "SRAM Parity Set"},
        {1, "WDT Reset"},
    }},
    {&Types::cpuSkuUnsupportedMap, "CPU SKU Unsupported Map", {
        {1, "Upper CPU 1"},
        {2, "Upper CPU 2"},
        {4, "Upper CPU 3"},
        {8, "Upper CPU 4"},
    }},
    {&Types::qpiLinkStatus, "Link Status", {
        {2, "Fast Mode, Reduced Width"},
        {3, "Failed Fast Mode Training"},
        {4, "Failed Slow Mode Training"},
    }},
    {&Types::zltLinkStatus, "Link Status", {
        {2, "Link Trained in, Reduced Width"},
        {3, "Link Failed To Train"},
    }},
    {&Types::errorPathId, "Error Path ID", {
        {1, "Storage controller to external storage box"},
        {2, "Storage controller to internal device"},
        {3, "Storage controller to onboard expander"},
        {4, "Onboard expander to external storage box"},
        {5, "Onboard expander to internal device"},
        {6, "Storage box to storage box"},
        {7, "Storage box to bay in storage box"},
        {8, "Storage controller to switch expander"},
        {9, "Switch expander to storage box"},
    }},
};

// clang-format on

}  // namespace comprobe
