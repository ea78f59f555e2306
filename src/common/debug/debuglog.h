#pragma once

#include <cstdint>

#include "common/bytes/byteview.h"
#include "common/text/format.h"

namespace comprobe {

/// The process-wide debug switch, off at load. The setter answers the new state, the exchange the
/// previous one.
bool setDebugEnabled(bool enabled);
bool exchangeDebugEnabled(bool enabled);
bool isDebugEnabled();

/// While the switch is on, writes exactly the formatted text to standard error and to the debugger.
/// Answers the characters written to standard error: 0 while off, negative on failure. Never
/// raises, so it is safe in destructors and handlers. Outside text goes in as a "%s" argument.
COMPROBE_PRINTF(1, 2) int debugPrintf(const char* format, ...) noexcept;

/// While the switch is on, waits for a character on standard input and answers it; else 0.
int debugPause();

/// Traces bytes in hexadecimal, all on one line when `perLine` is not positive.
void debugHexDump(ByteView bytes, int32_t perLine);

/// Does nothing: a place for a breakpoint, reached on every XML parse error.
void debugHook();

/// Hands a text to the system's debugger output, whatever the switch says.
void writeToDebugger(const char* text);

}  // namespace comprobe
