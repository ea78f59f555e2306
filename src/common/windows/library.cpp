#include "common/os/library.h"

#include "common/windows/win32.h"

#include <stdexcept>

namespace comprobe {

ModuleHandle openLibrary(const std::string& fileName) {
  if (HMODULE module = LoadLibraryA(fileName.c_str())) return module;
  const DWORD error = GetLastError();
  throw std::runtime_error("LoadLibrary " + fileName + " failed: rc=" + std::to_string(error));
}

void* findLibrarySymbol(ModuleHandle module, const std::string& name) {
  constexpr size_t kNameLimit = 250;
  if (name.size() >= kNameLimit) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name.c_str()));
}

bool closeLibrary(ModuleHandle module) {
  return FreeLibrary(static_cast<HMODULE>(module)) != FALSE;
}

}  // namespace comprobe
