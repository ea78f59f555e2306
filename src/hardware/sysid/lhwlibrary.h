#pragma once

#include <string>

#include "common/os/library.h"

// The companion hardware-information library, "zirid_av.dll". Whatever needs it loads it, and
// raises `openLibrary`'s error when it is missing.

namespace comprobe {

/// Loads the library for the rest of the process, and answers true. A failed load is tried again
/// by the next call.
bool LoadLhwLibrary();

/// Points `function` at an export of any library, or at null, and answers whether there is one.
template <typename Function>
bool GetLibraryFunction(ModuleHandle module, Function*& function, const std::string& name) {
  function = reinterpret_cast<Function*>(findLibrarySymbol(module, name));
  return function != nullptr;
}

// The library's summaries, as XML text. When it lacks the function or gives no text, the answer is
// a lone "error" element, in which readers find nothing.

/// A "structure" for each PCI function, with a "description" attribute and the properties
/// "vendorID", "deviceID", "subVendorID" and "subsystemID" (8086), "revisionID" (04h), "bus",
/// "device", "function" and "slotNumber" (decimal), "BAR0" (0000E401) and "ioPortBaseAddress0"
/// (E801).
std::string dvmGetPCISummary();

/// A "property" for each IPMI device, with its name as "value" and a decimal "recordId".
std::string dvmGetIPMISummary();
std::string dvmGetPCISlotSummary();
std::string dvmGetCimLogicalDevices();

/// Starts the library's own translator. False also when it has none.
bool InitializeLHWTranslator(const std::string& basePath);

}  // namespace comprobe
