#pragma once

#include <optional>
#include <string>

#include "common/errors/korerror.h"

namespace comprobe {

inline constexpr const char* kDeviceNotFound = "Device not found";
inline constexpr const char* kTestNotFound = "Test not found";
inline constexpr const char* kOutsideRange = "Parameter outside acceptable range";

/// An error that belongs to no device or test, filled from the error catalogue.
KorError cataloguedError(std::string message, std::string details);

/// The form in which a failure that is no `KorError` is reported.
KorError internalError(std::string details);

/// In a handler: the text of the standard exception, string or C string that was caught. Nothing
/// for any other kind.
std::optional<std::string> caughtText();

}  // namespace comprobe
