#pragma once

#include <string>

namespace comprobe {

/// Builds the empty cache of `GetWriteDirectory`. A row of the load-time list.
void createWriteDirectory();

/// Where a component is to write its files, without a closing backslash: the directory that
/// VEDARAVIDUDEDOZ names at the first call if it exists, else ".".
std::string GetWriteDirectory();

}  // namespace comprobe
