#include "common/windows/win32.h"

#include <process.h>

#include "common/debug/debuglog.h"
#include "common/memory/allocation.h"
#include "common/os/lasterror.h"
#include "common/threads/threadmanager.h"
#include "common/windows/handle.h"

namespace comprobe {
namespace {

unsigned __stdcall threadEntry(void* manager) {
  static_cast<ThreadCrxManager*>(manager)->Run();
  return 0;
}

class ThreadCrxManagerWindows final : public ThreadCrxManager {
 public:
  explicit ThreadCrxManagerWindows(Routine routine) : ThreadCrxManager(routine) {}

  bool Launch(void* argument) override {
    thread_.reset();
    SetArgument(argument);
    ThreadCrxManager* self = this;
    thread_.reset(
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, threadEntry, self, 0, &threadId_)));
    if (!thread_) {
      debugPrintf("Unable to start new thread (err=%d)\n", lastErrorCode());
      return false;
    }
    debugPrintf("Started new thread (handle=%xh)\n", HandleNumber());
    return true;
  }

  bool Kill() override {
    if (!thread_) return true;
    if (TerminateThread(thread_.get(), 0) == FALSE) {
      debugPrintf("ERROR: Thread %x: unable to terminate. (errcode = %d)\n", HandleNumber(),
                  lastErrorCode());
      return false;
    }
    // Termination is asynchronous, and the owner may free what the thread uses once we return.
    WaitForSingleObject(thread_.get(), INFINITE);
    debugPrintf("Thread %x terminated.\n", HandleNumber());
    thread_.reset();
    return true;
  }

  void Join() override {
    if (!thread_) return;
    debugPrintf("Waiting for thread %x ...\n", HandleNumber());
    WaitForSingleObject(thread_.get(), INFINITE);
    debugPrintf("Done waiting for thread %x.\n", HandleNumber());
    thread_.reset();
  }

 private:
  unsigned HandleNumber() const { return HandleToULong(thread_.get()); }

  unsigned threadId_ = 0;
  Handle thread_;
};

}  // namespace

std::unique_ptr<ThreadCrxManager> ThreadCrxManager::Create(Routine routine) {
  debugPrintf("ThreadCrxManager::Create() is creating a ThreadCrxManagerWindows.\n");
  return makeOrNull<ThreadCrxManagerWindows>(routine);
}

uint32_t currentThreadId() { return GetCurrentThreadId(); }

}  // namespace comprobe
