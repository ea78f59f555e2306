#pragma once

#include <cstdint>
#include <utility>

namespace comprobe {

/// A recursive mutex, local to the process. When the system cannot create one, it locks nothing.
class Mutex {
 public:
  Mutex();
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;
  ~Mutex();

  /// After the time-out the caller goes on as if it held the mutex: a stuck holder must not hang
  /// the front end.
  void Lock(uint32_t timeoutMs);

  /// False when the calling thread did not hold the mutex.
  bool Unlock();

 private:
  void* handle_;
};

/// Holds a `Mutex` until `Release` or the end of the scope.
class [[nodiscard]] MutexLock {
 public:
  static constexpr uint32_t kUsualTimeoutMs = 9999;

  explicit MutexLock(Mutex& mutex, uint32_t timeoutMs = kUsualTimeoutMs) : mutex_(mutex) {
    mutex_.Lock(timeoutMs);
  }
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;
  ~MutexLock() { Release(); }

  void Release() {
    if (std::exchange(held_, false)) mutex_.Unlock();
  }

 private:
  Mutex& mutex_;
  bool held_ = true;
};

}  // namespace comprobe
