#pragma once

#include <memory>
#include <vector>

#include "common/persistence/persistent.h"

namespace comprobe {

/// Where an object that was read lives. It lets the reader tell which addresses of its table a
/// damaged file could still make it use after they were freed.
struct StreamStorage {
  StreamStorage* container = nullptr;  ///< The object that holds or owns this one.
  bool destroyed = false;
  bool pointedInto = false;  ///< A pointer to something that this object contains was read.

  bool IsAlive() const;
  void MarkContainersPointedInto() const;
};

/// A pointer variable of any class derived from `Persistent`.
class PointerVariable {
 public:
  template <typename T>
  explicit PointerVariable(T*& variable)
      : address_(&variable), set_([](void* address, Persistent* object) {
          *static_cast<T**>(address) = dynamic_cast<T*>(object);
        }) {}

  void Set(Persistent* object) const { set_(address_, object); }

 private:
  void* address_;
  void (*set_)(void* address, Persistent* object);
};

/// An entry of the reader's index table: an object, and the variables that point to it.
class indexed_pointer {
 public:
  /// An object that its owner holds by value. `key` is the object itself or its proxy.
  indexed_pointer(Persistent& object, Persistent& key, StreamStorage& storage)
      : object_(&object), key_(&key), storage_(&storage) {}

  Persistent& object() const { return *object_; }
  Persistent& key() const { return *key_; }
  StreamStorage& storage() const { return *storage_; }

  /// The entry owns an object that the reader created, until `Release` or `Replace`.
  void Keep(std::unique_ptr<Persistent> created) { created_ = std::move(created); }
  bool IsUnowned() const { return created_ != nullptr; }
  void MarkComplete() { complete_ = true; }
  bool IsComplete() const { return complete_; }

  /// Hands the object to its one owner, which lives in `container`. Raises unless the reader
  /// created it, has read all of it and still has it.
  std::unique_ptr<Persistent> Release(StreamStorage* container);

  /// Records a variable that lies in `holder`, or outside every object read for null.
  void AddReference(PointerVariable variable, const StreamStorage* holder);
  bool IsReferenced() const { return !references_.empty(); }

  /// Makes `object` a copy of the entry's object, points every recorded variable at it and deletes
  /// the earlier one. This is how a pointer that was read before its target's owner ends up
  /// pointing into that owner. Raises when that would leave any pointer dangling.
  void Replace(Persistent& object, Persistent& key, StreamStorage& storage);

 private:
  struct Reference {
    PointerVariable variable;
    const StreamStorage* holder;
  };

  bool CanBeReplaced() const;

  Persistent* object_;
  Persistent* key_;
  StreamStorage* storage_;
  std::unique_ptr<Persistent> created_;
  bool complete_ = false;
  std::vector<Reference> references_;
};

}  // namespace comprobe
