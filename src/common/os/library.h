#pragma once

#include <string>
#include <string_view>

#include "common/memory/owner.h"

namespace comprobe {

using ModuleHandle = void*;

/// Loads a library by the system's search order, or raises `std::runtime_error`.
ModuleHandle openLibrary(const std::string& fileName);

/// The address of an export, or null. A name of 250 characters or more is never found.
void* findLibrarySymbol(ModuleHandle module, const std::string& name);

bool closeLibrary(ModuleHandle module);

using Library = Owner<ModuleHandle, closeLibrary>;

/// The file name of a module path without its directory and from ".dll" on.
std::string moduleBaseName(std::string_view path);

}  // namespace comprobe
