#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace comprobe {

/// `name` in lower case, with an underscore for each character that a file name may not hold.
std::string sanitizeSemaphoreName(std::string_view name);

/// A lock shared by every process that opens the same name. It does not know its holder, so a
/// thread that asks twice waits for itself. Every failure raises `std::runtime_error` and changes
/// nothing.
class NamedSemaphoreBase {
 public:
  NamedSemaphoreBase(const NamedSemaphoreBase&) = delete;
  NamedSemaphoreBase& operator=(const NamedSemaphoreBase&) = delete;
  virtual ~NamedSemaphoreBase() = default;

  /// A time-out of 0 waits without limit.
  virtual void ObtainLock(int32_t timeoutSeconds) = 0;
  virtual void ReleaseLock() = 0;

  const std::string& name() const { return name_; }
  bool held() const { return held_; }

 protected:
  explicit NamedSemaphoreBase(std::string_view name) : name_(sanitizeSemaphoreName(name)) {}
  void SetHeld(bool held) { held_ = held; }

 private:
  std::string name_;
  bool held_ = false;
};

}  // namespace comprobe
