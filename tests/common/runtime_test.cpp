#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

#include "common/debug/debuglog.h"
#include "common/repository/datarepository.h"
#include "common/threads/thread.h"
#include "common/time/clock.h"
#include "tests/support/platform.h"

namespace comprobe::test {
namespace {

using State = ThreadCrxManager::State;

TEST(DebugLog, WritesOnlyWhileSwitchedOn) {
  const uint8_t bytes[] = {1, 2, 3, 0xFF};
  EXPECT_EQ(debugPrintf("off"), 0);
  EXPECT_EQ(debugPause(), 0);
  EXPECT_FALSE(exchangeDebugEnabled(true));
  EXPECT_EQ(debugPrintf("%s|", "on"), 3);
  debugHexDump(bytes, 2);
  debugHexDump(bytes, 0);
  EXPECT_EQ(debuggerOutput(), "on|01 02 \n03 ff \n\n01 02 03 ff \n");
}

TEST(DataRepository, UsesTheProvidersRepositoryWhileThereIsOne) {
  int object = 0;
  DataRepository* own = DataRepository::Instance();
  own->Set("name", &object);
  EXPECT_EQ(own->Get("Name"), nullptr);

  DataRepository::SetProvider([]() -> DataRepository* { return nullptr; });
  EXPECT_EQ(DataRepository::Instance(), nullptr);
  DataRepository::SetProvider(nullptr);
  EXPECT_EQ(DataRepository::Instance()->Get("name"), &object);
  own->Remove("name");
  EXPECT_THROW(own->Remove("name"), std::out_of_range);
}

class Worker final : public Thread {
 public:
  explicit Worker(std::function<void()> work) : work_(std::move(work)) {}
  ~Worker() override { Join(); }
  void Run() override { work_(); }

 private:
  std::function<void()> work_;
};

TEST(Thread, IsFinishedOnlyWhenItsRunReturned) {
  Worker good([] {});
  Worker bad([] { throw 1; });
  ASSERT_TRUE(good.Start() && bad.Start());
  good.Join();
  bad.Join();
  EXPECT_TRUE(good.finished());
  EXPECT_FALSE(bad.finished());
}

TEST(ThreadManager, RunsOneThreadAtATimeAndWaitsOnlyWhenTold) {
  std::atomic<bool> go = false;
  const auto manager = ThreadCrxManager::Create([](void* flag) -> int64_t {
    while (!*static_cast<std::atomic<bool>*>(flag)) sleepMilliseconds(1);
    return 0;
  });
  EXPECT_FALSE(manager->Stop());
  ASSERT_TRUE(manager->Start(&go));
  EXPECT_FALSE(manager->Start(&go));
  manager->WaitForExit();
  EXPECT_NE(manager->GetState(), State::Idle);

  manager->SetOption(2, true);
  EXPECT_EQ(manager->SetOption(ThreadCrxManager::kDoNotWait, false), 2U);
  go = true;
  manager->WaitForExit();
  EXPECT_EQ(manager->GetState(), State::Idle);
  manager->Join();
}

}  // namespace
}  // namespace comprobe::test
