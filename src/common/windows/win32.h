#pragma once

// The library's one door to the Windows API.

#include <windows.h>

// It would rename `Persistent::GetClassName`.
#undef GetClassName
