#include "common/text/codepage.h"

#include "common/windows/win32.h"

#include <cstring>
#include <cwchar>

#include "common/text/translator.h"

namespace comprobe {
namespace {

constexpr int kUpToTerminator = -1;

}  // namespace

std::wstring narrowToWide(const std::string& text, CodePage codePage) {
  const auto convert = [&](wchar_t* buffer, int capacity) {
    return MultiByteToWideChar(static_cast<UINT>(codePage), 0, text.c_str(), kUpToTerminator,
                               buffer, capacity);
  };
  const int length = convert(nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(length, L'\0');
  convert(wide.data(), length);
  wide.resize(std::wcslen(wide.c_str()));
  return wide;
}

std::string wideToNarrow(const std::wstring& text, CodePage codePage) {
  const auto convert = [&](char* buffer, int capacity) {
    return WideCharToMultiByte(static_cast<UINT>(codePage), 0, text.c_str(), kUpToTerminator,
                               buffer, capacity, nullptr, nullptr);
  };
  const int length = convert(nullptr, 0);
  if (length <= 0) return {};
  std::string narrow(length, '\0');
  convert(narrow.data(), length);
  narrow.resize(std::strlen(narrow.c_str()));
  return narrow;
}

std::string wideToUtf8(const std::wstring& text) { return wideToNarrow(text, CodePage::Utf8); }

std::string utf8ToShiftJis(const std::string& text) {
  return wideToNarrow(narrowToWide(text, CodePage::Utf8), CodePage::ShiftJis);
}

std::string shiftJisToUtf8(const std::string& text) {
  return wideToUtf8(narrowToWide(text, CodePage::ShiftJis));
}

std::string toUtf8(const std::string& text) {
  return translatorLanguage() == "ja" ? shiftJisToUtf8(text)
                                      : wideToUtf8(narrowToWide(text, CodePage::Ansi));
}

}  // namespace comprobe
