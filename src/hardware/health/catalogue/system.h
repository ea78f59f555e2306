#pragma once

#include "hardware/health/catalogue/classlayout.h"

// Events of the system as a whole: start-up, recovery, crashes, updates and notes.

namespace comprobe::catalogue {

// clang-format off

inline constexpr ClassLayout kPost = {10, "POST", {
    {1, "Post Error", {
        {"Error", &Types::byteType, 40},
        {"Message", &Types::stringType, 41},
    }},
    {2, "POST Information", {{"Message", &Types::stringType, 40}}},
    {3, "Option ROM POST Error", {{"Message", &Types::stringType, 40}}},
    {4, "Option ROM POST Information", {{"Message", &Types::stringType, 40}}},
}};

inline constexpr ClassLayout kAsr = {13, "ASR", {
    {1, "Reset", {}},
    {2, "Lockup Detected", {{"Message", &Types::stringType, 40}}},
    {3, "Reset Limit", {}},
}};

inline constexpr ClassLayout kOperatingSystem = {14, "Operating System", {
    {1, "System Crash", {{"Message", &Types::stringType, 40}}},
    {2, "Auto Shutdown", {{"Cause", &Types::shutdownCauseType, 40}}},
    {3, "Exception", {
        {"Exception Number", &Types::byteType, 40},
        {"Cause", &Types::stringType, 41},
    }},
    {4, "NMI Dump Switch", {}},
    {5, "OS Power Shed", {
        {"struct:1418", &Types::chassisStruct, 40},
        {"Zone Id", &Types::byteType, 43},
        {"Zone Type", &Types::zoneType, 44},
        {"Chassis Name", &Types::stringType, 45},
    }},
    {6, "Remotely Initiated Blue Screen Trap", {}},
}};

/// The code is the kind of device that was tested.
inline constexpr ClassLayout kDiags = {15, "Diags", {
    {0, "Unknown", {{"Text", &Types::stringType, 40}}},
    {1, "Processor", {{"Text", &Types::stringType, 40}}},
    {2, "Memory", {{"Text", &Types::stringType, 40}}},
    {3, "Keyboard", {{"Text", &Types::stringType, 40}}},
    {4, "Printer", {{"Text", &Types::stringType, 40}}},
    {5, "Video", {{"Text", &Types::stringType, 40}}},
    {6, "Floppy", {{"Text", &Types::stringType, 40}}},
    {7, "Mouse", {{"Text", &Types::stringType, 40}}},
    {11, "Serial/IR", {{"Text", &Types::stringType, 40}}},
    {12, "Modem", {{"Text", &Types::stringType, 40}}},
    {17, "Hard Drive", {{"Text", &Types::stringType, 40}}},
    {18, "CDROM", {{"Text", &Types::stringType, 40}}},
    {19, "Tape", {{"Text", &Types::stringType, 40}}},
    {21, "Second Processor", {{"Text", &Types::stringType, 40}}},
    {24, "EGA/VGA", {{"Text", &Types::stringType, 40}}},
    {26, "TREK", {{"Text", &Types::stringType, 40}}},
    {33, "Audio", {{"Text", &Types::stringType, 40}}},
    {34, "Multimedia", {{"Text", &Types::stringType, 40}}},
    {35, "PCMCIA", {{"Text", &Types::stringType, 40}}},
    {37, "PCI", {{"Text", &Types::stringType, 40}}},
    {39, "Multimedia", {{"Text", &Types::stringType, 40}}},
    {40, "TV Tuner", {{"Text", &Types::stringType, 40}}},
    {41, "SCSI Disk Controller", {{"Text", &Types::stringType, 40}}},
    {42, "Fiber Channel", {{"Text", &Types::stringType, 40}}},
    {51, "Plasma Video", {{"Text", &Types::stringType, 40}}},
    {60, "Netcard", {{"Text", &Types::stringType, 40}}},
    {62, "Windows Modem", {{"Text", &Types::stringType, 40}}},
    {65, "SCSI/CD/Tape", {{"Text", &Types::stringType, 40}}},
    {70, "System Monitor", {{"Text", &Types::stringType, 40}}},
    {80, "Utility", {{"Text", &Types::stringType, 40}}},
    {83, "APM", {{"Text", &Types::stringType, 40}}},
    {84, "Asset", {{"Text", &Types::stringType, 40}}},
    {85, "Software Download", {{"Text", &Types::stringType, 40}}},
    {87, "Control", {{"Text", &Types::stringType, 40}}},
    {89, "Netdiag", {{"Text", &Types::stringType, 40}}},
    {90, "Front-end", {{"Text", &Types::stringType, 40}}},
    {98, "Kernel", {{"Text", &Types::stringType, 40}}},
    {99, "TSR - Fault Handler", {{"Text", &Types::stringType, 40}}},
    {255, "Diagnostic Note", {{"Text", &Types::stringType, 40}}},
}};

inline constexpr ClassLayout kUnrecoverableSystemError = {20, "Unrecoverable System Error", {
    {1, "An Unrecoverable System Error (NMI) has occurred", {}},
    {2, "An Unrecoverable System Error (BINIT) has occurred", {}},
    {3, "NMI/BINIT Plus Raw Data", {
        {"Data Low", &Types::doubleWordType, 40},
        {"Data High", &Types::doubleWordType, 44},
    }},
    {4, "Uncorrectable Chipset Error", {
        {"Error Status 1", &Types::doubleWordType, 40},
        {"Error Status 2", &Types::doubleWordType, 44},
    }},
}};

inline constexpr ClassLayout kSystemRevision = {32, "System Revision", {
    {1, "ROM Flashed", {{"Text", &Types::stringType, 40}}},
    {2, "Firmware Flashed", {{"Text", &Types::stringType, 40}}},
}};

inline constexpr ClassLayout kMaintenance = {33, "Maintenance", {
    {1, "Quill Cleared", {{"Text", &Types::stringType, 40}}},
    {2, "Note", {{"Text", &Types::stringType, 40}}},
}};

// clang-format on

}  // namespace comprobe::catalogue
