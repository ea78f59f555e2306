#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace comprobe {

/// A growable array behind a guard word, which shows when something has written over it. A damaged
/// array reads as empty. Its errors are raised as `const char*`.
template <typename T>
class CheckedArray {
 public:
  CheckedArray() { Grow(); }

  uint32_t GetCount() const { return IsIntact() ? static_cast<uint32_t>(items_.size()) : 0; }
  uint32_t capacity() const { return capacity_; }

  T& At(uint32_t index) { return items_[Checked(index)]; }
  const T& At(uint32_t index) const { return items_[Checked(index)]; }

  T* begin() { return items_.data(); }
  T* end() { return begin() + GetCount(); }
  const T* begin() const { return items_.data(); }
  const T* end() const { return begin() + GetCount(); }

  T& Append(T item) {
    RequireIntact();
    if (items_.size() >= capacity_) Grow();
    return items_.emplace_back(std::move(item));
  }

  /// Adds a quarter to the capacity.
  void Grow() {
    if (!IsIntact()) return;
    const uint32_t grown = capacity_ == 0 ? kFirstCapacity : capacity_ + capacity_ / 4;
    try {
      items_.reserve(grown);
    } catch (const std::bad_alloc&) {
      throw "Memory Allocation Error";
    }
    capacity_ = grown;
  }

  void Clear() { items_.clear(); }

 private:
  static constexpr uint32_t kGuard = 0x5A3C96A5;
  static constexpr uint32_t kFirstCapacity = 64;

  bool IsIntact() const { return guard_ == kGuard; }

  void RequireIntact() const {
    if (!IsIntact()) throw "Error: memory corruption.";
  }

  uint32_t Checked(uint32_t index) const {
    RequireIntact();
    if (index >= items_.size()) throw "Error: Index out of bounds.";
    return index;
  }

  uint32_t guard_ = kGuard;
  uint32_t capacity_ = 0;
  std::vector<T> items_;
};

/// A `CheckedArray` of owned objects, which keep their addresses as it grows.
template <typename T>
using CheckedPtrArray = CheckedArray<std::unique_ptr<T>>;

}  // namespace comprobe
