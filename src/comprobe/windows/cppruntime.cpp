// The C++ runtime is linked into the DLL, and was not written to be unloaded. For its exceptions
// and local statics it calls ten POSIX thread functions, and MinGW-w64's versions of those leave
// four handles and a thread slot behind on every load; a host runs out of slots after about a
// thousand. The definitions below take their place, and hold nothing that `releaseCppRuntime` does
// not free.
//
// They serve the runtime's short internal locks only. The library's own code uses `Mutex` and
// `Thread`; a `std::mutex` or `std::thread` in it would not link, or would share the one lock.

#include "comprobe/windows/cppruntime.h"

#include "common/windows/win32.h"

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <exception>
#include <mutex>
#include <utility>

// Frees the reserve from which exceptions are thrown when memory is short.
namespace __gnu_cxx {
void __freeres() noexcept;  // NOLINT(bugprone-reserved-identifier): the runtime's name
}

namespace {

// A recursive lock that needs neither setting up nor closing.
class RuntimeLock {
 public:
  void lock() {
    if (owner_ != GetCurrentThreadId()) AcquireSRWLockExclusive(&lock_);
    owner_ = GetCurrentThreadId();
    ++depth_;
  }

  void unlock() {
    if (--depth_ > 0) return;
    owner_ = kNobody;
    ReleaseSRWLockExclusive(&lock_);
  }

  // The runtime looks again at what it waits for, so all its conditions can share one.
  void Wait() {
    const int depth = std::exchange(depth_, 0);
    owner_ = kNobody;
    SleepConditionVariableSRW(&changed_, &lock_, INFINITE, 0);
    owner_ = GetCurrentThreadId();
    depth_ = depth;
  }

  void WakeAll() { WakeAllConditionVariable(&changed_); }

 private:
  static constexpr DWORD kNobody = 0;

  SRWLOCK lock_ = SRWLOCK_INIT;
  CONDITION_VARIABLE changed_ = CONDITION_VARIABLE_INIT;
  std::atomic<DWORD> owner_ = kNobody;
  int depth_ = 0;
};

constinit RuntimeLock runtimeLock;

// The runtime keeps all its thread-local data under one key.
constinit DWORD threadData = FLS_OUT_OF_INDEXES;

}  // namespace

int pthread_mutex_init(pthread_mutex_t* /*mutex*/, const pthread_mutexattr_t* /*kind*/) {
  return 0;
}

int pthread_mutex_destroy(pthread_mutex_t* /*mutex*/) { return 0; }

int pthread_mutex_lock(pthread_mutex_t* /*mutex*/) {
  runtimeLock.lock();
  return 0;
}

int pthread_mutex_unlock(pthread_mutex_t* /*mutex*/) {
  runtimeLock.unlock();
  return 0;
}

int pthread_cond_wait(pthread_cond_t* /*condition*/, pthread_mutex_t* /*mutex*/) {
  runtimeLock.Wait();
  return 0;
}

int pthread_cond_broadcast(pthread_cond_t* /*condition*/) {
  runtimeLock.WakeAll();
  return 0;
}

int pthread_once(pthread_once_t* done, void (*action)()) {
  const std::lock_guard lock(runtimeLock);
  if (std::exchange(*done, 1) == PTHREAD_ONCE_INIT) action();
  return 0;
}

int pthread_key_create(pthread_key_t* key, void (*release)(void*)) {
  if (threadData != FLS_OUT_OF_INDEXES) return EAGAIN;
  // Unlike a thread slot, a fiber slot releases each thread's value, also when it is freed.
  *key = threadData = FlsAlloc(release);
  return threadData != FLS_OUT_OF_INDEXES ? 0 : EAGAIN;
}

void* pthread_getspecific(pthread_key_t key) {
  // A throw must not disturb the error code that its handler may be about to report.
  const DWORD lastError = GetLastError();
  void* value = FlsGetValue(key);
  SetLastError(lastError);
  return value;
}

int pthread_setspecific(pthread_key_t key, const void* value) {
  return FlsSetValue(key, const_cast<void*>(value)) != FALSE ? 0 : EINVAL;
}

void comprobe::prepareCppRuntime() noexcept {
  // Asking is enough, as long as the compiler cannot drop the question.
  [[maybe_unused]] const volatile int pending = std::uncaught_exceptions();
}

void comprobe::releaseCppRuntime() noexcept {
  if (threadData != FLS_OUT_OF_INDEXES) FlsFree(std::exchange(threadData, FLS_OUT_OF_INDEXES));
  __gnu_cxx::__freeres();
}
