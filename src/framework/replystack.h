#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

#include "common/threads/mutex.h"

namespace comprobe {

/// Keeps the replies that the front end is still reading. Any thread may use it.
class ReplyStack {
 public:
  /// Answers a copy that lives until it is popped.
  const char* Push(std::string_view reply);

  /// Accounts for a reply that could not be pushed, so that its `Pop` frees no other.
  void SkipNextPop();

  /// Frees the calling thread's newest reply, else the newest of all. A canceled run answers at
  /// about the same moment as its "cancelTest", and neither thread may free what the other is
  /// reading.
  void Pop();

 private:
  struct Reply {
    std::unique_ptr<char[]> text;
    uint32_t thread;
  };

  Mutex mutex_;
  std::deque<Reply> replies_;
  size_t popsToSkip_ = 0;
};

}  // namespace comprobe
