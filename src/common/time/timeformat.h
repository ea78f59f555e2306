#pragma once

#include <cstdint>
#include <string>

// Durations, times and dates in the form of the translator's language: "fr", "it", "de", "es",
// "ja", "zh", else English.

namespace comprobe {

/// Hours are not wrapped. The English form pads them to two places with a blank.
std::string formatHoursMinutesSeconds(uint32_t seconds);

/// Milliseconds below one second, else `formatHoursMinutesSeconds`.
std::string formatDuration(double seconds);

/// These take seconds since 1970, or 0 for now, and show local time. A time that the C runtime
/// cannot convert gives the empty text.
std::string formatTimeOfDay(int64_t time);
std::string formatDate(int64_t time);
std::string formatLongDate(int64_t time);
std::string formatDateTime(int64_t time);
std::string formatLongDateTime(int64_t time);

/// The C runtime's `ctime` text with its line feed, in any language; here 0 is 1970. Empty when the
/// time cannot be converted.
std::string formatCTime(int64_t time);

}  // namespace comprobe
