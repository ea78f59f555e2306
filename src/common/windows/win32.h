#pragma once

// The library's one door to the Windows API.

#include <windows.h>

// They would rename `Persistent::GetClassName` and `WendleController::RegisterClass`.
#undef GetClassName
#undef RegisterClass
