#include "common/windows/win32.h"

#include "comprobe/loadtime.h"

namespace {

// The library's one object with a dynamic initialiser, so the linker has no say in the order.
const struct LoadTime {
  LoadTime() noexcept { comprobe::runLoadTimeList(); }
} loadTime;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void* /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(module);
  return TRUE;
}
