#include "common/persistence/indexedpointer.h"

#include <algorithm>
#include <stdexcept>

namespace comprobe {

bool StreamStorage::IsAlive() const {
  for (const StreamStorage* storage = this; storage != nullptr; storage = storage->container) {
    if (storage->destroyed) return false;
  }
  return true;
}

void StreamStorage::MarkContainersPointedInto() const {
  for (StreamStorage* outer = container; outer != nullptr; outer = outer->container) {
    outer->pointedInto = true;
  }
}

std::unique_ptr<Persistent> indexed_pointer::Release(StreamStorage* container) {
  if (!created_ || !complete_) throw std::runtime_error("Indexed object already has an owner");
  storage_->container = container;
  if (IsReferenced() || storage_->pointedInto) storage_->MarkContainersPointedInto();
  return std::move(created_);
}

void indexed_pointer::AddReference(PointerVariable variable, const StreamStorage* holder) {
  references_.push_back({variable, holder});
  storage_->MarkContainersPointedInto();
}

bool indexed_pointer::CanBeReplaced() const {
  // A variable in a destroyed holder lives on in that holder's copy, where we cannot reach it.
  const auto reachable = [&](const Reference& reference) {
    for (const StreamStorage* s = reference.holder; s != nullptr; s = s->container) {
      if (s->destroyed || s == storage_) return false;
    }
    return true;
  };
  return created_ && complete_ && !storage_->pointedInto &&
         std::ranges::all_of(references_, reachable);
}

void indexed_pointer::Replace(Persistent& object, Persistent& key, StreamStorage& storage) {
  if (&object == object_) return;
  if (!CanBeReplaced() || object.Assign(*object_) == nullptr) {
    throw std::runtime_error("Indexed object cannot be replaced");
  }
  for (const Reference& reference : references_) reference.variable.Set(&object);
  storage_->destroyed = true;
  created_.reset();
  object_ = &object;
  key_ = &key;
  storage_ = &storage;
  if (IsReferenced()) storage_->MarkContainersPointedInto();
}

}  // namespace comprobe
