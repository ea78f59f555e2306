#include "common/windows/win32.h"

#include "comprobe/loadtime.h"
#include "comprobe/windows/cppruntime.h"

namespace {

// The library's only objects with dynamic initialisers, so the linker has no say in the order.

// Made first, so destroyed last.
const struct Runtime {
  Runtime() noexcept { comprobe::prepareCppRuntime(); }
  ~Runtime() { comprobe::releaseCppRuntime(); }
} runtime;

const struct Load {
  Load() noexcept { comprobe::runLoadTimeList(); }
} load;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void* /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(module);
  return TRUE;
}
