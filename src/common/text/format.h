#pragma once

#include <cstdarg>
#include <string>

/// Has the compiler check a function's arguments against its printf format.
#if defined(__MINGW32__) && !defined(__clang__)
#define COMPROBE_PRINTF(formatIndex, firstIndex) \
  [[gnu::format(gnu_printf, formatIndex, firstIndex)]]
#else
#define COMPROBE_PRINTF(formatIndex, firstIndex) [[gnu::format(printf, formatIndex, firstIndex)]]
#endif

namespace comprobe {

/// printf into a new string, which ends at the first zero character. Arguments that cannot be
/// formatted give the empty text. For a format that is to be translated, see `translatePrintf`.
COMPROBE_PRINTF(1, 2) std::string stringPrintf(const char* format, ...);
COMPROBE_PRINTF(1, 0) std::string stringPrintfList(const char* format, va_list arguments);
std::wstring wideStringPrintf(const wchar_t* format, ...);

}  // namespace comprobe
