#include "sim/windows/imports.h"

#include <cstdint>
#include <stdexcept>

#include "sim/windows/real.h"

namespace sim {
namespace {

template <typename T>
T* at(HMODULE module, uintptr_t relativeAddress) {
  return reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(module) + relativeAddress);
}

bool store(void** slot, void* function) {
  DWORD protection = 0;
  if (VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &protection) == FALSE) return false;
  *slot = function;
  return VirtualProtect(slot, sizeof(*slot), protection, &protection) != FALSE;
}

bool belongsTo(HMODULE module, const void* address) {
  MEMORY_BASIC_INFORMATION region{};
  return VirtualQuery(address, &region, sizeof(region)) != 0 && region.State == MEM_COMMIT &&
         region.AllocationBase == module;
}

}  // namespace

void* FunctionTable::Find(const std::string& name) const {
  const auto function = functions_.find(name);
  return function != functions_.end() ? function->second : nullptr;
}

ImportRedirection::ImportRedirection(HMODULE module, const FunctionTable& functions)
    : module_(module) {
  real();  // Looked up before our own imports can change.

  const auto* headers = at<IMAGE_NT_HEADERS>(module, at<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
  const auto& directory = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (const auto* library = at<IMAGE_IMPORT_DESCRIPTOR>(module, directory.VirtualAddress);
       library->Name != 0; ++library) {
    const auto* import = at<IMAGE_THUNK_DATA>(module, library->OriginalFirstThunk);
    for (void** slot = at<void*>(module, library->FirstThunk); import->u1.AddressOfData != 0;
         ++import, ++slot) {
      if (IMAGE_SNAP_BY_ORDINAL(import->u1.Ordinal)) continue;
      const uintptr_t name = import->u1.AddressOfData + offsetof(IMAGE_IMPORT_BY_NAME, Name);
      void* replacement = functions.Find(at<char>(module, name));
      if (replacement == nullptr) continue;

      patches_.push_back({slot, *slot, replacement});
      // Going on would let the module reach the real hardware.
      if (!store(slot, replacement)) throw std::runtime_error("Cannot redirect an import");
    }
  }
}

ImportRedirection::~ImportRedirection() {
  for (const Patch& patch : patches_) {
    if (belongsTo(module_, patch.slot) && *patch.slot == patch.replacement) {
      store(patch.slot, patch.original);
    }
  }
}

}  // namespace sim
