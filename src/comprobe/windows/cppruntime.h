#pragma once

namespace comprobe {

/// Gives back what the DLL's own copy of the C++ runtime holds. Nothing may be thrown afterwards.
void releaseCppRuntime() noexcept;

}  // namespace comprobe
