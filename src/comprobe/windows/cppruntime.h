#pragma once

namespace comprobe {

/// Lets the calling thread raise exceptions when memory is short. The runtime allocates a record on
/// a thread's first one, and ends the process if it cannot.
void prepareCppRuntime() noexcept;

/// Gives back what the DLL's own copy of the C++ runtime holds. Nothing may be thrown afterwards.
void releaseCppRuntime() noexcept;

}  // namespace comprobe
