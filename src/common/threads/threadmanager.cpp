#include "common/threads/threadmanager.h"

namespace comprobe {

bool ThreadCrxManager::Start(void* argument) {
  State expected = State::Idle;
  return state_.compare_exchange_strong(expected, State::Started) && Launch(argument);
}

bool ThreadCrxManager::Stop() {
  if (state_ == State::Idle || !Kill()) return false;
  state_ = State::Idle;
  return true;
}

void ThreadCrxManager::WaitForExit() {
  if (state_ == State::Idle || HasOption(kDoNotWait)) return;
  Join();
  state_ = State::Idle;
}

int64_t ThreadCrxManager::Run() {
  if (routine_ == nullptr) return 0;

  state_ = State::Running;
  int64_t result = 0;
  try {
    result = routine_(argument_);
  } catch (...) {
    // An exception that left the thread would end the front end's process.
  }
  state_ = State::Idle;
  OnFinished(result);
  return result;
}

uint32_t ThreadCrxManager::SetOption(uint32_t bits, bool on) {
  options_ = on ? options_ | bits : options_ & ~bits;
  return options_;
}

}  // namespace comprobe
