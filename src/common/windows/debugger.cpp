#include "common/windows/win32.h"

#include "common/debug/debuglog.h"

namespace comprobe {

void writeToDebugger(const char* text) { OutputDebugStringA(text); }

}  // namespace comprobe
