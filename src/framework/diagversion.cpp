#include "framework/diagversion.h"

#include "common/files/files.h"
#include "common/text/strings.h"
#include "settings.h"
#include "vm/osi/environment.h"

namespace comprobe {

std::string DiagVersion() {
  return "<diagVersion>" + std::string(settings::kProductVersion) + " (x86_64)</diagVersion>";
}

}  // namespace comprobe

using namespace comprobe;

void CreateTestComponentFailureLogFile(const std::string& component) noexcept {
  // Front ends rely on ".so", although this is a Windows library.
  if (!contains(component, ".so") || !dvmIsFactory() || !dvmIsDiagsCD()) return;
  try {
    // The name comes from a command, and must not lead out of the current directory.
    const size_t separator = component.find_last_of("\\/:");
    const std::string name = component.substr(separator != std::string::npos ? separator + 1 : 0);
    const std::string path = ".\\" + name + ".failure.version";
    if (!fileExists(path)) writeWholeFile(path, DiagVersion() + "\r\n");
  } catch (...) {
    // A mark that cannot be made is not reported.
  }
}
