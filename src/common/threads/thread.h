#pragma once

#include <atomic>
#include <memory>

#include "common/threads/threadmanager.h"

namespace comprobe {

/// An object whose `Run` executes on a thread of its own. A subclass calls `Join` first of all in
/// its destructor, because `Run` may still be using its members.
class Thread {
 public:
  Thread() = default;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  virtual void Run() = 0;
  virtual ~Thread() { Join(); }

  /// Waits for an earlier run and starts a new one. False when no thread could be started.
  bool Start();

  /// The thread's work: `Run`, then the finished flag.
  void Finish();

  /// Kills the thread wherever it is.
  void Stop();

  /// Waits until the thread, if one was started, is gone.
  void Join();

  /// True once `Run` has returned, and what it wrote is then visible. Never true if `Run` raises.
  bool finished() const { return finished_; }

 private:
  std::atomic<bool> finished_ = false;
  std::unique_ptr<ThreadCrxManager> manager_;
};

}  // namespace comprobe
