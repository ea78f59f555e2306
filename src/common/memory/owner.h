#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace comprobe {

/// A deleter that calls `Release`. A failure to release has nobody to go to and is dropped.
template <auto Release>
struct ReleaseWith {
  template <typename Resource>
  void operator()(Resource resource) const noexcept {
    Release(resource);
  }
};

/// Owns a pointer-like resource, such as a handle, and gives it to `Release` in the end.
template <typename Resource, auto Release>
using Owner = std::unique_ptr<std::remove_pointer_t<Resource>, ReleaseWith<Release>>;

/// Runs an action on every way out of a scope. What the action raises is dropped, so that the error
/// that is already on its way is the one reported.
template <typename Action>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

  ~ScopeExit() {
    try {
      if (armed_) action_();
    } catch (...) {
    }
  }

  /// Calls the action off.
  void Dismiss() { armed_ = false; }

 private:
  Action action_;
  bool armed_ = true;
};

}  // namespace comprobe
