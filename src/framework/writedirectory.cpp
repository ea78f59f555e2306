/*
 * Chooses the directory for written files from an environment variable, falls back to the current
 * one, and keeps the choice in a cache for later callers.
 */
#include "framework/writedirectory.h"

#include "common/files/files.h"
#include "vm/osi/environment.h"

namespace comprobe {
namespace {

// Being local to the function, the string is built at the first call, so code that runs during
// start-up can use it whatever the order.
std::string& cache() {
  static std::string directory;
  return directory;
}

std::string findWriteDirectory() {
  std::string directory = environmentVariable("VEDARAVIDUDEDOZ").value_or("");
  // The check below adds its own separator: "C:\out\" is cut to "C:\out" and tested as
  // "C:\out\nul".
  if (directory.ends_with('\\')) directory.pop_back();
  // The null device is in every directory that exists.
  return !directory.empty() && fileExists(directory + "\\nul") ? directory : ".";
}

}  // namespace

void createWriteDirectory() { cache(); }

std::string GetWriteDirectory() {
  // An empty cache means not yet looked up. The search falls back to "." and never returns an
  // empty string, so it runs once, and later changes to the variable have no effect.
  if (cache().empty()) cache() = findWriteDirectory();
  return cache();
}

}  // namespace comprobe
