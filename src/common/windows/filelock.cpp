#include <io.h>
#include <sys/locking.h>

#include <algorithm>

#include "common/files/files.h"

namespace comprobe {
namespace {

// The C runtime locks from the current position on.
void changeLock(int descriptor, int mode, int32_t length) {
  _lseek(descriptor, 0, SEEK_SET);
  _locking(descriptor, mode, length);
}

}  // namespace

int32_t lockWholeFile(int descriptor) {
  const int32_t length = std::max<int32_t>(_filelength(descriptor), 0);
  changeLock(descriptor, _LK_LOCK, length);
  return length;
}

void unlockWholeFile(int descriptor, int32_t length) { changeLock(descriptor, _LK_UNLCK, length); }

}  // namespace comprobe
