#include "common/windows/handle.h"

#include "common/windows/win32.h"

namespace comprobe {

void closeHandle(void* handle) { CloseHandle(handle); }

Handle adoptFileHandle(void* handle) {
  return Handle(handle != INVALID_HANDLE_VALUE ? handle : nullptr);
}

}  // namespace comprobe
