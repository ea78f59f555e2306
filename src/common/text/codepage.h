#pragma once

#include <cstdint>
#include <string>

// Conversions between code pages. Each stops at the first zero character, and answers the empty
// text when the system cannot convert.

namespace comprobe {

enum class CodePage : uint32_t { Ansi = 0, ShiftJis = 932, Utf8 = 65001 };

std::wstring narrowToWide(const std::string& text, CodePage codePage);
std::string wideToNarrow(const std::wstring& text, CodePage codePage);
std::string wideToUtf8(const std::wstring& text);
std::string utf8ToShiftJis(const std::string& text);
std::string shiftJisToUtf8(const std::string& text);

/// Converts a text that the system gave: from Shift-JIS when the translator's language is "ja",
/// else from the ANSI code page.
std::string toUtf8(const std::string& text);

}  // namespace comprobe
