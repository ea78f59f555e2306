// Gives every test a new platform, and an empty current directory for the files that the library
// reads and writes there.

#include <gmock/gmock.h>

#include <filesystem>
#include <random>

#include "common/debug/debuglog.h"
#include "tests/support/platform.h"

namespace {

namespace fs = std::filesystem;

class FreshSurroundings : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& /*test*/) override {
    std::random_device random;
    do {
      scratch_ = fs::temp_directory_path() / ("comprobe-" + std::to_string(random()));
    } while (!fs::create_directory(scratch_));
    fs::current_path(scratch_);
    comprobe::test::startPlatform();
  }

  void OnTestEnd(const testing::TestInfo& /*test*/) override {
    comprobe::setDebugEnabled(false);
    comprobe::test::stopPlatform();
    fs::current_path(home_);
    // A folder that stays holds a file that the test left open.
    std::error_code error;
    fs::remove_all(scratch_, error);
    if (error) ADD_FAILURE() << "The test's folder " << scratch_ << " stays: " << error.message();
  }

  const fs::path home_ = fs::current_path();
  fs::path scratch_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshSurroundings);
  return RUN_ALL_TESTS();
}
