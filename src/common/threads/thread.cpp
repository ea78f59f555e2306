#include "common/threads/thread.h"

namespace comprobe {
namespace {

int64_t threadRunEntry(void* thread) {
  static_cast<Thread*>(thread)->Finish();
  return 0;
}

}  // namespace

bool Thread::Start() {
  Join();
  manager_ = ThreadCrxManager::Create(threadRunEntry);
  return manager_ && manager_->Start(this);
}

void Thread::Finish() {
  Run();
  finished_ = true;
}

void Thread::Stop() {
  if (manager_) manager_->Stop();
}

void Thread::Join() {
  if (manager_) manager_->Join();
}

}  // namespace comprobe
