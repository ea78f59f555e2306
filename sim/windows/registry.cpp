/*
 * Answers for one registry key out of simulated state and passes other opens on to the system.
 * Handles from the ledger are closed there, the rest by the system.
 */
#include "sim/windows/registry.h"

#include "sim/names.h"
#include "sim/windows/real.h"

namespace sim {

Registry::Registry(FunctionTable& imports, Ledger& ledger) : ledger_(ledger) {
  imports.Add<&Registry::RegOpenKeyExA>("RegOpenKeyExA", this);
  imports.Add<&Registry::RegCloseKey>("RegCloseKey", this);
}

LSTATUS Registry::RegOpenKeyExA(HKEY parent, const char* path, DWORD options, REGSAM access,
                                HKEY* key) {
  constexpr const char* kWinPe = R"(software\microsoft\windows nt\currentversion\winpe)";
  // The null test comes first because `lowerCase` reads the path.
  if (parent != HKEY_LOCAL_MACHINE || path == nullptr || lowerCase(path) != kWinPe) {
    return real().RegOpenKeyExA(parent, path, options, access, key);
  }
  if (winPe == Key::Missing) return ERROR_FILE_NOT_FOUND;
  // Any right beyond reading is refused: KEY_READ | KEY_SET_VALUE leaves KEY_SET_VALUE after the
  // mask.
  if (winPe == Key::ReadOnly && (access & ~KEY_READ) != 0) return ERROR_ACCESS_DENIED;
  *key = static_cast<HKEY>(ledger_.Open("key"));
  return ERROR_SUCCESS;
}

LSTATUS Registry::RegCloseKey(HKEY key) {
  if (!Ledger::IsSimulated(key)) return real().RegCloseKey(key);
  return ledger_.Close(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // namespace sim
