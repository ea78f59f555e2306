#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "common/threads/thread.h"
#include "framework/prompt.h"

namespace comprobe {

class Test;

/// A question that is asked on a thread of its own while the test goes on. Until it has `finished`,
/// the test asks no other and keeps its `Prompt`.
class ConcurrentPrompt final : public Thread {
 public:
  static constexpr int32_t kNoAnswer = -1;

  ConcurrentPrompt(Test& test, Question question) : test_(test), question_(std::move(question)) {}

  void Run() override;

  /// Waits for the user's answer.
  ~ConcurrentPrompt() override { Join(); }

  /// `kNoAnswer` until the user has answered, and for good when asking failed.
  int32_t answer() const { return answer_; }

 private:
  std::atomic<int32_t> answer_ = kNoAnswer;
  Test& test_;
  Question question_;
};

}  // namespace comprobe
