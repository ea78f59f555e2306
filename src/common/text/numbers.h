#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace comprobe {

/// The whole of `text` as a number, read as `strtol` reads it. Traces and raises
/// `std::invalid_argument` for an empty text or trailing characters, and `std::underflow_error` or
/// `std::overflow_error` outside -2147483647 to 2147483646: the two extremes count as out of range.
int32_t parselong(const std::string& text, int base);

/// Like `parselong` without the range test: too large a number saturates, a minus sign wraps.
uint32_t parseulong(const std::string& text, int base);

/// The number that `text` starts with, else 0. An empty text raises `std::invalid_argument`.
double parsedouble(const std::string& text);

/// The decimal number that `text` starts with, else 0: `atoi`, but saturating on every platform.
int32_t scanDecimal(const std::string& text);

/// The hexadecimal number that `text` starts with, after any white space and "0x", as "%x" scans
/// it. Nothing when there is no digit, or the number needs more than 32 bits.
std::optional<uint32_t> scanHex(std::string_view text);

/// Lower-case two's complement without a prefix for base 16, decimal for any other base.
std::string intToString(int32_t value, int base = 10);

/// Appends `value` in upper-case hexadecimal, with zeros in front up to `digits`, as "%0*X" would:
/// a number too large for its digits gets more of them. Made often enough not to go through printf.
void appendHex(std::string& text, uint64_t value, int digits);
std::string hexText(uint64_t value, int digits);

/// Six significant digits as "%g" writes them, with a full stop in every locale.
std::string realToString(double value);

/// The last eight characters as hexadecimal digits; any other character counts as 0.
int64_t hexTextToInt(std::string_view text);

}  // namespace comprobe
