#include "common/text/format.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "common/memory/owner.h"

namespace comprobe {

std::string stringPrintf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const ScopeExit end([&] { va_end(arguments); });
  return stringPrintfList(format, arguments);
}

std::string stringPrintfList(const char* format, va_list arguments) {
  va_list measured;
  va_copy(measured, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measured);
  va_end(measured);
  if (length <= 0) return {};

  std::string text(length, '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  text.resize(std::strlen(text.c_str()));
  return text;
}

std::wstring wideStringPrintf(const wchar_t* format, ...) {
  // The wide form cannot be asked for the length, and fails alike for "too small" and "impossible".
  constexpr size_t kFirstCapacity = 256;
  constexpr size_t kLastCapacity = size_t{1} << 24;
  for (size_t capacity = kFirstCapacity; capacity <= kLastCapacity; capacity *= 4) {
    std::wstring text(capacity, L'\0');
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vswprintf(text.data(), capacity, format, arguments);
    va_end(arguments);
    if (length >= 0 && static_cast<size_t>(length) < capacity) {
      text.resize(std::wcslen(text.c_str()));
      return text;
    }
  }
  return {};
}

}  // namespace comprobe
