#include "vm/osi/environment.h"

#include <cstdlib>

#include "vm/osi/affinity.h"

namespace comprobe {

std::optional<std::string> environmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return value;
}

// This host has no registry, and one processor.

bool canOpenMachineKey(const char* /*path*/) { return false; }

std::optional<AffinityMasks> queryAffinityMasks() { return {{.process = 1, .system = 1}}; }
void setProcessAffinityMask(uint64_t /*mask*/) {}
void setThreadAffinityMask(uint64_t /*mask*/) {}

}  // namespace comprobe
