#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Durations, times and dates in the form of the translator's language: "fr", "it", "de", "es",
// "ja", "zh", else English.

namespace comprobe {

/// The full year, the month and day from 1, and the weekday from 0 for Sunday.
struct LocalTime {
  int year, month, day, weekday, hour, minute, second;
};

/// Takes seconds since 1970, or 0 for now. Nothing for a time that the C runtime cannot convert.
std::optional<LocalTime> toLocalTime(int64_t time);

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
