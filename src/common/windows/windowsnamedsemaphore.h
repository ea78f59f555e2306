#pragma once

#include "common/threads/namedsemaphore.h"
#include "common/windows/handle.h"

namespace comprobe {

/// A named Windows semaphore of count 1. Made on the stack with `obtainNow`, it holds the lock
/// until the end of the scope.
class WindowsNamedSemaphore final : public NamedSemaphoreBase {
 public:
  WindowsNamedSemaphore(std::string_view name, int32_t timeoutSeconds, bool obtainNow);
  ~WindowsNamedSemaphore() override;

  void ObtainLock(int32_t timeoutSeconds) override;
  void ReleaseLock() override;

 private:
  Handle semaphore_;
};

}  // namespace comprobe
