#include "common/os/lasterror.h"

#include "common/windows/win32.h"

#include "common/memory/owner.h"

namespace comprobe {

uint32_t lastErrorCode() { return GetLastError(); }

std::string lastErrorText() {
  constexpr DWORD kFlags =
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  char* text = nullptr;
  FormatMessageA(kFlags, nullptr, GetLastError(), 0, reinterpret_cast<char*>(&text), 0, nullptr);
  const ScopeExit release([&] { LocalFree(text); });
  return text != nullptr ? text : "";
}

}  // namespace comprobe
