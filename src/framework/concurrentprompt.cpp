#include "framework/concurrentprompt.h"

#include "framework/test.h"

namespace comprobe {

void ConcurrentPrompt::Run() {
  try {
    answer_ = test_.AskInt(question_);
  } catch (...) {
    // The starter is waiting for the finished flag, which only a return sets.
  }
}

}  // namespace comprobe
