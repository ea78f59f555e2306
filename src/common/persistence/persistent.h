#pragma once

#include <cstdint>
#include <memory>

namespace comprobe {

class ptstream;

/// An object that can be saved to a state file and restored from it.
class Persistent {
 public:
  virtual ~Persistent() = default;

  /// The class's version, written to the file.
  virtual int32_t GetVersion() const { return 0; }

  /// Writes the members when `out` is set, else reads them, in one fixed order; `Archive` does both
  /// with one list. `version` is the file's when reading.
  virtual void Stream(ptstream& stream, bool out, int32_t version) = 0;

  /// Becomes a copy of `other` and answers this object; null, with no change, for another class.
  virtual Persistent* Assign(const Persistent& other) = 0;

  /// The name under which the class is registered.
  virtual const char* GetClassName() const = 0;

  /// A copy, or null when memory is short.
  virtual std::unique_ptr<Persistent> Clone() const = 0;

 protected:
  Persistent() = default;
  Persistent(const Persistent&) = default;
  Persistent& operator=(const Persistent&) = default;
};

/// `Persistent::Assign` for a class that has an assignment operator.
template <typename T>
Persistent* assignFrom(T& target, const Persistent& other) {
  const auto* source = dynamic_cast<const T*>(&other);
  if (source == nullptr) return nullptr;
  if (source != &target) target = *source;
  return &target;
}

/// `Persistent::Clone` with the static type kept.
template <typename T>
std::unique_ptr<T> cloneOf(const T& object) {
  return std::unique_ptr<T>(static_cast<T*>(object.Clone().release()));
}

}  // namespace comprobe
