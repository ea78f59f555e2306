#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/persistence/persistent.h"

// State files of the serial component, written by the library itself. Linking this registers the
// classes that a state file may name, with a port that never opens in place of the Windows one.

namespace comprobe::test {

/// Where state files are written and read, in the current directory.
inline constexpr const char* kStateFile = "state.bin";

/// The names of the registered classes.
const std::vector<std::string_view>& registeredClassNames();

/// `root` as a state file, through `kStateFile`.
std::string saved(Persistent& root);

/// A component with two ports, each with its tests and an interface.
std::string savedComponent();

/// An element tree with an instruction, attributes, text and children.
std::string savedTree();

}  // namespace comprobe::test
