#pragma once

#include <optional>
#include <string>

// The queries `dvmIsFactory`, `dvmIsOnline` and their like are exported, so the public header
// declares and describes them.
#include <comprobe/comprobe.h>

namespace comprobe {

/// Builds the empty environment document. A row of the load-time list.
void createDiagConfig();

/// A variable of the process's environment as it is now, whichever module set it.
std::optional<std::string> environmentVariable(const char* name);

/// Whether a key of HKEY_LOCAL_MACHINE can be opened with full access.
bool canOpenMachineKey(const char* path);

}  // namespace comprobe
