#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace comprobe {

/// Starts, stops and waits for one thread of the system. It must outlive that thread.
class ThreadCrxManager {
 public:
  using Routine = int64_t (*)(void* argument);
  enum class State : int32_t { Idle, Started, Running };

  /// The option, on at first, that makes `WaitForExit` return at once.
  static constexpr uint32_t kDoNotWait = 1;

  /// The system's manager, or null when memory is short.
  static std::unique_ptr<ThreadCrxManager> Create(Routine routine);

  virtual ~ThreadCrxManager() = default;
  virtual bool Launch(void* argument) = 0;
  virtual bool Kill() = 0;

  /// Waits without limit until the thread, if there is one, is gone.
  virtual void Join() = 0;

  /// Called last of all on the thread.
  virtual void OnFinished(int64_t /*result*/) {}

  /// False unless the manager is idle and the launch succeeds. After a failed launch it stays
  /// started until `Stop`.
  bool Start(void* argument);

  /// Kills the thread. False when the manager is idle or the system refuses.
  bool Stop();
  void WaitForExit();

  /// The thread's body: calls the routine, whose exceptions count as the result 0.
  int64_t Run();

  State GetState() const { return state_; }
  bool HasOption(uint32_t bits) const { return (options_ & bits) != 0; }

  /// Answers the new options.
  uint32_t SetOption(uint32_t bits, bool on);

 protected:
  explicit ThreadCrxManager(Routine routine) : routine_(routine) {}
  void SetArgument(void* argument) { argument_ = argument; }

 private:
  Routine routine_;
  std::atomic<State> state_ = State::Idle;
  void* argument_ = nullptr;
  uint32_t options_ = kDoNotWait;
};

uint32_t currentThreadId();

}  // namespace comprobe
