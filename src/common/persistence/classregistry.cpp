#include "common/persistence/classregistry.h"

#include <map>

namespace comprobe {
namespace {

using ClassTable = std::map<std::string, PersistentClassEntry, std::less<>>;

// Made by the first registration, so it outlasts everything that the load-time list builds later.
ClassTable& classes() {
  static ClassTable table;
  return table;
}

}  // namespace

void PersistentClassRegistry::Register(const PersistentClassEntry& entry) {
  classes().try_emplace(entry.name, entry);
}

PersistentFactory PersistentClassRegistry::Find(std::string_view name) {
  const auto entry = classes().find(name);
  return entry != classes().end() ? entry->second.factory : nullptr;
}

}  // namespace comprobe
