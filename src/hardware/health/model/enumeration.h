#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

// How collections are handed out. A walk runs over the container in place, so the container must
// outlive it and stay unchanged meanwhile. A walk and its handles belong to one thread.

namespace comprobe {

/// A walk over a collection, kept alive by the handles that refer to it.
template <typename T>
class EnumMaster {
 public:
  virtual ~EnumMaster() = default;

  virtual bool HasMore() = 0;

  /// The next element. Only while there is one.
  virtual T Next() = 0;

  /// Changes the reference count and answers the new one. At 0 the master deletes itself.
  virtual int32_t AddRef(int32_t delta) = 0;
};

/// A handle on a walk; copies share its position. Use `HasMore` and `Next`, or a range-based `for`.
template <typename T>
class Enumeration final {
 public:
  class Iterator;

  explicit Enumeration(std::unique_ptr<EnumMaster<T>> master) : master_(master.release()) {
    master_->AddRef(+1);
  }
  Enumeration(const Enumeration& other) : master_(other.master_) { master_->AddRef(+1); }
  Enumeration& operator=(Enumeration other) {
    std::swap(master_, other.master_);
    return *this;
  }
  ~Enumeration() { master_->AddRef(-1); }

  bool HasMore() { return master_->HasMore(); }

  /// The next element. Only while there is one.
  T Next() { return master_->Next(); }

  Iterator begin() { return Iterator(*this); }
  std::default_sentinel_t end() { return {}; }

 private:
  EnumMaster<T>* master_;
};

template <typename T>
class Enumeration<T>::Iterator {
 public:
  explicit Iterator(Enumeration& walk) : walk_(&walk) { ++*this; }

  const T& operator*() const { return element_; }
  bool operator==(std::default_sentinel_t /*end*/) const { return atEnd_; }

  Iterator& operator++() {
    atEnd_ = !walk_->HasMore();
    if (!atEnd_) element_ = walk_->Next();
    return *this;
  }

 private:
  Enumeration* walk_;
  T element_{};
  bool atEnd_ = false;
};

template <typename T>
class BaseMaster : public EnumMaster<T> {
 public:
  int32_t AddRef(int32_t delta) final {
    const int32_t references = references_ += delta;
    if (references == 0) delete this;
    return references;
  }

 private:
  int32_t references_ = 0;
};

/// A walk over a whole standard container.
template <typename Container, typename T>
class ContainerEnum : public BaseMaster<T> {
 public:
  explicit ContainerEnum(const Container& container)
      : current_(container.begin()), end_(container.end()) {}

  bool HasMore() final { return current_ != end_; }

 protected:
  const typename Container::value_type& NextEntry() { return *current_++; }

 private:
  typename Container::const_iterator current_;
  typename Container::const_iterator end_;
};

/// Lends out the objects that a list of `std::unique_ptr` owns.
template <typename List, typename T = typename List::value_type::pointer>
class SimpleContainerEnum final : public ContainerEnum<List, T> {
 public:
  using ContainerEnum<List, T>::ContainerEnum;
  T Next() override { return this->NextEntry().get(); }
};

/// Lends out the objects that a map to `std::unique_ptr` owns, in the order of their keys.
template <typename Map, typename T = typename Map::mapped_type::pointer>
class ContainerMappedEnum final : public ContainerEnum<Map, T> {
 public:
  using ContainerEnum<Map, T>::ContainerEnum;
  T Next() override { return this->NextEntry().second.get(); }
};

/// Several walks, one after another. Each is let go as soon as it is found to be over.
template <typename T>
class NestedEnum final : public BaseMaster<T> {
 public:
  explicit NestedEnum(const std::vector<Enumeration<T>>& walks)
      : remaining_(walks.rbegin(), walks.rend()) {}

  bool HasMore() override {
    while (!remaining_.empty() && !remaining_.back().HasMore()) remaining_.pop_back();
    return !remaining_.empty();
  }

  T Next() override { return HasMore() ? remaining_.back().Next() : T{}; }

 private:
  std::vector<Enumeration<T>> remaining_;  // The current walk is the last.
};

template <typename T>
Enumeration<T*> enumerateList(const std::vector<std::unique_ptr<T>>& list) {
  using Master = SimpleContainerEnum<std::vector<std::unique_ptr<T>>>;
  return Enumeration<T*>(std::make_unique<Master>(list));
}

template <typename Map, typename T = typename Map::mapped_type::pointer>
Enumeration<T> enumerateMap(const Map& map) {
  return Enumeration<T>(std::make_unique<ContainerMappedEnum<Map>>(map));
}

template <typename T>
Enumeration<T> enumerateInTurn(const std::vector<Enumeration<T>>& walks) {
  return Enumeration<T>(std::make_unique<NestedEnum<T>>(walks));
}

/// The object that a map to `std::unique_ptr` holds under `key`, or null.
template <typename Map, typename Key>
typename Map::mapped_type::pointer findOwned(const Map& map, const Key& key) {
  const auto entry = map.find(key);
  return entry != map.end() ? entry->second.get() : nullptr;
}

}  // namespace comprobe
