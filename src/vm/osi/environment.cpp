#include "vm/osi/environment.h"

#include <exception>
#include <string_view>

#include "common/debug/debuglog.h"
#include "common/xml/xmlobject.h"

namespace comprobe {
namespace {

XmlObject& DiagConfig() {
  static XmlObject document;
  return document;
}

void loadDiagConfig() {
  static constinit bool loaded = false;
  if (loaded) return;
  try {
    // Read aside, because half of a broken file could switch the factory tests on.
    XmlObject document;
    document.Load("diagconfig.xml");
    DiagConfig() = std::move(document);
    loaded = true;
  } catch (const std::exception& error) {
    debugPrintf("%s\n", error.what());
  }
}

bool hasMarker(std::string_view name) {
  loadDiagConfig();
  return DiagConfig().FindFirst(name) != nullptr;
}

std::string setting(std::string_view path) {
  loadDiagConfig();
  return DiagConfig().GetValue(path);
}

std::string_view environmentName() {
  if (dvmIsFactory()) return "factory";
  if (dvmIsDiagsCD()) return "diagscd";
  return dvmIsCorax() ? "corax" : "online";
}

// A query can fail only for lack of memory, and then answers as if there were nothing to find.
template <typename Query>
bool holds(Query query) noexcept {
  try {
    return query();
  } catch (...) {
    return false;
  }
}

}  // namespace

void createDiagConfig() { DiagConfig(); }

}  // namespace comprobe

using namespace comprobe;

int dvmIsCorax() noexcept {
  return holds([] { return environmentVariable("CORAX").has_value(); });
}

int dvmIsDiagsCD() noexcept {
  return holds([] { return environmentVariable("VXDIAGS_CD").has_value(); });
}

int dvmIsOnline() noexcept { return !dvmIsCorax() && !dvmIsDiagsCD(); }

int dvmIsFactory() noexcept {
  return holds([] { return hasMarker("factory"); });
}

int dvmIsTrebel() noexcept {
  return holds([] { return hasMarker("trebel"); });
}

int dvmIsSurveyOnly() noexcept {
  // The documents in the field have this spelling.
  return holds([] {
    return setting("mode/@surveyOnly") == "1" && setting("mode/@envior") == environmentName();
  });
}

int dvmUseHealthDriver() noexcept {
  return !holds([] { return setting("vm/@healthDriver") == "0"; });
}

int dvmIsWinPE() noexcept {
  static const bool present =
      canOpenMachineKey(R"(SOFTWARE\Microsoft\Windows NT\CurrentVersion\WinPe)");
  return present;
}
