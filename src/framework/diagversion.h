#pragma once

#include <string>

namespace comprobe {

/// The "diagVersion" element: the reply to "getDiagVersion", and what
/// `CreateTestComponentFailureLogFile` writes.
std::string DiagVersion();

}  // namespace comprobe
