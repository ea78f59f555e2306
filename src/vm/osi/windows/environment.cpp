#include "vm/osi/environment.h"

#include "common/windows/registry.h"

namespace comprobe {

// Not `getenv`, whose copy a front end with another C runtime does not keep up to date.
std::optional<std::string> environmentVariable(const char* name) {
  std::string value;
  for (DWORD needed = 1; needed > value.size();) {
    value.resize(needed);
    SetLastError(ERROR_SUCCESS);
    needed = GetEnvironmentVariableA(name, value.data(), needed);
    if (needed == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
  }
  return value.substr(0, value.find('\0'));
}

bool canOpenMachineKey(const char* path) {
  HKEY key = nullptr;
  const bool opened =
      RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS;
  if (opened) closeRegistryKey(key);
  return opened;
}

}  // namespace comprobe
