#pragma once

#include <windows.h>

#include "sim/ledger.h"
#include "sim/windows/imports.h"

namespace sim {

/// The key that marks the pre-installation environment, which the ledger counts as "key". Every
/// other key is the system's.
class Registry {
 public:
  enum class Key { Missing, ReadOnly, Writable };

  Registry(FunctionTable& imports, Ledger& ledger);

  Key winPe = Key::Missing;

 private:
  LSTATUS RegOpenKeyExA(HKEY parent, const char* path, DWORD options, REGSAM access, HKEY* key);
  LSTATUS RegCloseKey(HKEY key);

  Ledger& ledger_;
};

}  // namespace sim
