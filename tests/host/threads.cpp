/*
 * Builds the thread manager and the mutex on the standard library. Launch joins the previous run
 * before it starts the next, so a manager has one thread at a time.
 */
#include <atomic>
#include <mutex>
#include <thread>

#include "common/threads/mutex.h"
#include "common/threads/threadmanager.h"

namespace comprobe {
namespace {

class HostThreadManager final : public ThreadCrxManager {
 public:
  explicit HostThreadManager(Routine routine) : ThreadCrxManager(routine) {}

  bool Launch(void* argument) override {
    Join();
    SetArgument(argument);
    thread_ = std::jthread([this] { Run(); });
    return true;
  }

  // Stops nothing: it gives false until the thread has been joined, even if its routine has
  // already returned.
  bool Kill() override { return !thread_.joinable(); }

  void Join() override {
    if (thread_.joinable()) thread_.join();
  }

 private:
  // Joins when destroyed, which happens before the base part that Run works on goes away.
  std::jthread thread_;
};

std::recursive_mutex* native(void* handle) { return static_cast<std::recursive_mutex*>(handle); }

}  // namespace

std::unique_ptr<ThreadCrxManager> ThreadCrxManager::Create(Routine routine) {
  return std::make_unique<HostThreadManager>(routine);
}

uint32_t currentThreadId() {
  static std::atomic<uint32_t> count = 0;
  thread_local const uint32_t id = ++count;
  return id;
}

Mutex::Mutex() : handle_(new std::recursive_mutex) {}

Mutex::~Mutex() { delete native(handle_); }

void Mutex::Lock(uint32_t /*timeoutMs*/) { native(handle_)->lock(); }

bool Mutex::Unlock() {
  native(handle_)->unlock();
  return true;
}

}  // namespace comprobe
