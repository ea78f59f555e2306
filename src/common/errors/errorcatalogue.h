#pragma once

#include <string>

// The error catalogue gives an error its code, its repair text and its translated message, by
// device class, test and English message. It is read from the files "<base>.err.xml" of the current
// directory, and does nothing until the translator has been started.

namespace comprobe {

class KorError;

/// The device class and test name of failures that belong to no device or test.
inline constexpr const char* kFrontEnd = "frontEnd";

/// Builds the empty tables of the inactive catalogue. A row of the load-time list.
void createErrorCatalogueTables();

/// Makes the catalogue active and empty.
void resetErrorCatalogue();

/// Adds a file's entries. The first definition of a name, a device class, a test or a message wins.
/// A missing file adds nothing, a malformed one raises the parser's error.
void loadErrorCatalogue(const std::string& base);

/// Fills `error` from its entry, if there is one. `kFrontEnd` stands in for a device class that the
/// catalogue lacks, and then for a test that the class lacks; there is no other fallback.
void translateError(KorError& error, const std::string& deviceClass, const std::string& testName);

}  // namespace comprobe
