/*
 * Resolves the system's functions by name at run time and keeps the pointers in one constant
 * table. The first call of `real()` fills it, and later calls hand out the same one.
 */
#include "sim/windows/real.h"

namespace sim {
namespace {

// Converts to a pointer to any function.
struct Export {
  const char* name;
  const char* library = "kernel32.dll";

  // The member being initialised decides `Function`, so each entry gets the signature its field
  // declares. A name that is not exported leaves a null pointer there.
  template <typename Function>
  operator Function*() const {
    void* address = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(library), name));
    return reinterpret_cast<Function*>(address);
  }
};

}  // namespace

const RealApi& real() {
  static const RealApi api{
      .CloseHandle = Export{"CloseHandle"},
      .CreateFileA = Export{"CreateFileA"},
      .CreateMutexA = Export{"CreateMutexA"},
      .CreateSemaphoreA = Export{"CreateSemaphoreA"},
      .FreeLibrary = Export{"FreeLibrary"},
      .GetProcAddress = Export{"GetProcAddress"},
      .LoadLibraryA = Export{"LoadLibraryA"},
      .ReadFile = Export{"ReadFile"},
      .RegCloseKey = Export{"RegCloseKey"},
      .RegOpenKeyExA = Export{"RegOpenKeyExA"},
      .WaitForSingleObject = Export{"WaitForSingleObject"},
      .WriteFile = Export{"WriteFile"},
      .beginThread = Export{"_beginthreadex", "msvcrt.dll"},
  };
  return api;
}

}  // namespace sim
