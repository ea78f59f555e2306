#pragma once

#include <cstdint>
#include <string>

#include "hardware/health/facade.h"

// The event log for callers that do not hold the facade. Without one these do nothing.

namespace comprobe {

void dvmSetEntrySeverity(int32_t position, QuillSeverity severity);
void dvmIncrementEntryCount(uint32_t number);

/// Adds a "Note" of the class "Maintenance".
void dvmAddMaintenanceNote(std::string text);

/// Adds an entry of the class "Diags" for a kind of device: "Failed" for the outcome 1, else
/// "Info".
void dvmAddDiagsEntry(uint16_t deviceCode, std::string text, int32_t outcome);

struct CorrectedMemoryError {
  int32_t slot = 0;
  int32_t module = 0;
  bool driverAvailable = false;
};

/// Reads the log and looks for the first corrected memory error of severity "Caution" or "Failed"
/// that names a module. When there is none, slot and module are those of the last that named none.
bool dvmFindCorrectedMemoryError(CorrectedMemoryError& result);

/// Sends the log's function 2, whose effect is the driver's affair. A failure is only traced.
void dvmSendQuillFunction2();

}  // namespace comprobe
