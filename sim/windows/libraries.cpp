#include "sim/windows/libraries.h"

#include "sim/names.h"
#include "sim/windows/real.h"

namespace sim {

Libraries::Libraries(FunctionTable& imports, Ledger& ledger) : ledger_(ledger) {
  imports.Add<&Libraries::LoadLibraryA>("LoadLibraryA", this);
  imports.Add<&Libraries::GetProcAddress>("GetProcAddress", this);
  imports.Add<&Libraries::FreeLibrary>("FreeLibrary", this);
}

Library& Libraries::Add(const std::string& name) { return libraries_[lowerCase(name)] = {name}; }

HMODULE Libraries::LoadLibraryA(const char* name) {
  const auto entry = libraries_.find(lowerCase(name));
  if (entry == libraries_.end()) return real().LoadLibraryA(name);

  const Library& library = entry->second;
  if (!library.present) return failWith<HMODULE>(ERROR_MOD_NOT_FOUND);
  auto* module = static_cast<HMODULE>(ledger_.Open(library.name));
  loaded_[module] = &library;
  return module;
}

FARPROC Libraries::GetProcAddress(HMODULE module, const char* name) {
  if (!Ledger::IsSimulated(module)) return real().GetProcAddress(module, name);
  const auto library = loaded_.find(module);
  if (library == loaded_.end()) return failWith<FARPROC>(ERROR_MOD_NOT_FOUND);
  void* function = library->second->exports.Find(name);
  return function != nullptr ? reinterpret_cast<FARPROC>(function)
                             : failWith<FARPROC>(ERROR_PROC_NOT_FOUND);
}

BOOL Libraries::FreeLibrary(HMODULE module) {
  if (!Ledger::IsSimulated(module)) return real().FreeLibrary(module);
  ledger_.Close(module);
  return loaded_.erase(module) != 0 ? TRUE : failWith(ERROR_MOD_NOT_FOUND);
}

}  // namespace sim
