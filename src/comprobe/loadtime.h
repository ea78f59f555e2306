#pragma once

namespace comprobe {

/// Registers the classes that a state file may name, and builds the process-wide objects, in one
/// fixed order. They are destroyed in reverse when the library unloads, after all that was made
/// later on first use. It runs under the loader lock: nothing in it may start or wait for a thread.
void runLoadTimeList() noexcept;

}  // namespace comprobe
