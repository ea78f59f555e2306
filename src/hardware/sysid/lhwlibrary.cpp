#include "hardware/sysid/lhwlibrary.h"

#include <cstdint>

#include "common/memory/owner.h"
#include "common/text/format.h"

namespace comprobe {
namespace {

constexpr const char* kLibraryName = "zirid_av.dll";

// Never released: a library must not be freed from the unloading of another.
ModuleHandle lhwLibrary() {
  static const ModuleHandle module = openLibrary(kLibraryName);
  return module;
}

std::string fetchSummary(const char* getName, const char* releaseName) {
  const char* (*get)() = nullptr;
  if (GetLibraryFunction(lhwLibrary(), get, getName)) {
    const ScopeExit releaseText([releaseName] {
      void (*release)() = nullptr;
      if (GetLibraryFunction(lhwLibrary(), release, releaseName)) release();
    });
    if (const char* text = get()) return text;
  }
  return stringPrintf("<error>Failed to load %s function in %s!!!</error>", getName, kLibraryName);
}

}  // namespace

bool LoadLhwLibrary() { return lhwLibrary() != nullptr; }

std::string dvmGetPCISummary() { return fetchSummary("GetPCISummary", "FreeLastPCISummaryResult"); }

std::string dvmGetIPMISummary() {
  return fetchSummary("GetIPMISummary", "FreeLastIPMISummaryResult");
}

std::string dvmGetPCISlotSummary() {
  return fetchSummary("GetPCISlotSummary", "FreeLastPCISlotSummaryResult");
}

std::string dvmGetCimLogicalDevices() {
  return fetchSummary("GetCimLogicalDevices", "FreeLastCimLogicalDevicesResult");
}

bool InitializeLHWTranslator(const std::string& basePath) {
  uint8_t (*initialize)(const char*) = nullptr;
  return GetLibraryFunction(lhwLibrary(), initialize, "InitializeLHWTranslator") &&
         initialize(basePath.c_str()) != 0;
}

}  // namespace comprobe
