#include "framework/replystack.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "common/memory/allocation.h"
#include "common/threads/threadmanager.h"

namespace comprobe {

const char* ReplyStack::Push(std::string_view reply) {
  Reply entry{duplicateString(reply), currentThreadId()};
  const MutexLock lock(mutex_);
  return replies_.emplace_back(std::move(entry)).text.get();
}

void ReplyStack::SkipNextPop() {
  const MutexLock lock(mutex_);
  ++popsToSkip_;
}

void ReplyStack::Pop() {
  const MutexLock lock(mutex_);
  if (popsToSkip_ > 0) {
    --popsToSkip_;
  } else if (!replies_.empty()) {
    const auto own =
        std::ranges::find(replies_.rbegin(), replies_.rend(), currentThreadId(), &Reply::thread);
    replies_.erase(std::prev(own != replies_.rend() ? own.base() : replies_.end()));
  }
}

}  // namespace comprobe
