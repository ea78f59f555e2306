#include "common/files/files.h"

#include <gmock/gmock.h>

#include "tests/support/platform.h"

namespace comprobe::test {
namespace {

TEST(BoundedFile, IsUnreadableWhenFewerBytesComeThanItTells) {
  const File file = shortFile();
  ASSERT_NE(file, nullptr);
  const WholeFile whole = readBoundedFile(file.get(), kShortFileSize);
  EXPECT_EQ(whole.outcome, WholeFile::Outcome::Unreadable);
  EXPECT_EQ(whole.bytes, "");
}

}  // namespace
}  // namespace comprobe::test
