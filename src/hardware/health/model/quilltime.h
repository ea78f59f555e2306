#pragma once

#include <cstdint>

#include "common/time/timeformat.h"
#include "vm/osi/healthdriverrequest.h"

// The firmware's time stamps hold the year as a century and a year within it.

namespace comprobe {

inline constexpr int32_t kYearsPerCentury = 100;

/// To the minute. Each field keeps its low byte.
constexpr QuillTime toQuillTime(const LocalTime& time) {
  return {.century = static_cast<uint8_t>(time.year / kYearsPerCentury),
          .year = static_cast<uint8_t>(time.year % kYearsPerCentury),
          .month = static_cast<uint8_t>(time.month),
          .day = static_cast<uint8_t>(time.day),
          .hour = static_cast<uint8_t>(time.hour),
          .minute = static_cast<uint8_t>(time.minute)};
}

constexpr int32_t fullYearOf(QuillTime time) { return time.century * kYearsPerCentury + time.year; }

}  // namespace comprobe
