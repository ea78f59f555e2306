#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/memory/allocation.h"
#include "common/persistence/persistent.h"

namespace comprobe {

/// Makes a default object of one class; null when memory is short.
using PersistentFactory = std::unique_ptr<Persistent> (*)();

struct PersistentClassEntry {
  std::string name;
  PersistentFactory factory = nullptr;
};

/// The classes that a state file may name. It is filled at load and never emptied.
class PersistentClassRegistry {
 public:
  /// A name keeps its first entry.
  static void Register(const PersistentClassEntry& entry);

  /// The factory of exactly that name, or null.
  static PersistentFactory Find(std::string_view name);
};

/// Registers a class by being made.
class PersistentRegistration {
 public:
  PersistentRegistration(const char* name, PersistentFactory factory) {
    PersistentClassRegistry::Register({name, factory});
  }
};

/// Registers `T` under `T::kClassName`. A row of the load-time list.
template <typename T>
void registerClass() {
  const PersistentRegistration registration(
      T::kClassName, []() -> std::unique_ptr<Persistent> { return makeOrNull<T>(); });
}

}  // namespace comprobe
