#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "sim/ledger.h"
#include "sim/windows/imports.h"

namespace sim {

/// A run-time library that the machine plays. Remove an export, or clear `present`, to take it
/// away.
struct Library {
  std::string name;
  bool present = true;
  FunctionTable exports;
};

/// The machine's run-time libraries, behind `LoadLibraryA`. Any other name is the system's to load.
class Libraries {
 public:
  Libraries(FunctionTable& imports, Ledger& ledger);

  /// A new library, as yet without exports. The ledger counts its loads by `name`.
  Library& Add(const std::string& name);

 private:
  HMODULE LoadLibraryA(const char* name);
  FARPROC GetProcAddress(HMODULE module, const char* name);
  BOOL FreeLibrary(HMODULE module);

  Ledger& ledger_;
  std::map<std::string, Library> libraries_;
  std::map<HMODULE, const Library*> loaded_;
};

}  // namespace sim
