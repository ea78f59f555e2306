#pragma once

#include <string>

// The kernel driver as a Windows service. Failures are traced and never raised.

namespace comprobe {

/// Creates the service for "system32\drivers\<name>.sys" unless it exists, and starts it.
void InstallDriver(const std::string& name, const std::string& displayName);

/// Stops the service and deletes it with its registry key. Does nothing when there is none.
void UninstallDriver(const std::string& name);

/// Unlike the two above, this needs no administrator's rights.
bool IsDriverServiceInstalled(const std::string& name);

/// The last system error as a line: "Error <code>(<message>)".
std::string driverErrorText();

}  // namespace comprobe
