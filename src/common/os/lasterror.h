#pragma once

#include <cstdint>
#include <string>

namespace comprobe {

/// The calling thread's last system error. Ask before any other system call can change it.
uint32_t lastErrorCode();

/// The system's message for that error with its closing CR LF, or the empty text.
std::string lastErrorText();

}  // namespace comprobe
