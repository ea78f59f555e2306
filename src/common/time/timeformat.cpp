#include "common/time/timeformat.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <string_view>
#include <utility>

#include "common/text/format.h"
#include "common/text/translator.h"
#include "common/time/clock.h"

namespace comprobe {
namespace {

enum class Language { English, French, Italian, German, Spanish, Japanese, Chinese };
using enum Language;

constexpr std::pair<std::string_view, Language> kLanguages[] = {
    {"fr", French},  {"it", Italian},  {"de", German},
    {"es", Spanish}, {"ja", Japanese}, {"zh", Chinese},
};

constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kNoon = 12;

Language currentLanguage() {
  const std::string current = translatorLanguage();
  for (const auto& [code, language] : kLanguages) {
    if (code == current) return language;
  }
  return English;
}

int64_t nowIfZero(int64_t time) { return time != 0 ? time : currentTime(); }

std::string clockText(Language language, int hours, int minutes, int seconds) {
  switch (language) {
    case French:
    case German:
    case Spanish:
      return stringPrintf("%02d:%02d:%02d", hours, minutes, seconds);
    case Italian:
      return stringPrintf("%d.%02d.%02d", hours, minutes, seconds);
    default:
      return stringPrintf("%d:%02d:%02d", hours, minutes, seconds);
  }
}

}  // namespace

std::optional<LocalTime> toLocalTime(int64_t time) {
  constexpr int kFirstYear = 1900;
  const std::time_t moment = nowIfZero(time);
  const std::tm* t = moment >= 0 ? std::localtime(&moment) : nullptr;
  if (t == nullptr) return std::nullopt;
  return LocalTime{t->tm_year + kFirstYear,
                   t->tm_mon + 1,
                   t->tm_mday,
                   t->tm_wday,
                   t->tm_hour,
                   t->tm_min,
                   t->tm_sec};
}

std::string formatHoursMinutesSeconds(uint32_t seconds) {
  const auto hours = static_cast<int>(seconds / kSecondsPerHour);
  const auto minutes = static_cast<int>(seconds % kSecondsPerHour / kSecondsPerMinute);
  const auto rest = static_cast<int>(seconds % kSecondsPerMinute);
  const Language language = currentLanguage();
  return language == English ? stringPrintf("%2d:%02d:%02d", hours, minutes, rest)
                             : clockText(language, hours, minutes, rest);
}

std::string formatDuration(double seconds) {
  constexpr double kMillisecond = 0.001;
  if (seconds >= 1) {
    return formatHoursMinutesSeconds(static_cast<uint32_t>(std::min<double>(seconds, UINT32_MAX)));
  }
  if (seconds >= kMillisecond) {
    return stringPrintf("%d %s", static_cast<int>(seconds * 1000), translate("ms").c_str());
  }
  return "< 1 " + translate("ms");
}

std::string formatTimeOfDay(int64_t time) {
  const auto t = toLocalTime(time);
  if (!t) return {};
  const Language language = currentLanguage();
  if (language != English && language != Spanish) {
    return clockText(language, t->hour, t->minute, t->second);
  }
  const int hour = t->hour % kNoon == 0 ? kNoon : t->hour % kNoon;
  const std::string clock = clockText(language, hour, t->minute, t->second);
  if (language == Spanish) return clock + (t->hour < kNoon ? " a.m." : " p.m.");
  return clock + (t->hour < kNoon ? " AM" : " PM");
}

std::string formatDate(int64_t time) {
  const auto t = toLocalTime(time);
  if (!t) return {};
  switch (currentLanguage()) {
    case French:
    case Italian:
    case Spanish:
      return stringPrintf("%02d/%02d/%04d", t->day, t->month, t->year);
    case German:
      return stringPrintf("%02d.%02d.%04d", t->day, t->month, t->year);
    case Japanese:
      return stringPrintf("%04d/%02d/%02d", t->year, t->month, t->day);
    case Chinese:
      return stringPrintf("%04d/%d/%d", t->year, t->month, t->day);
    default:
      return stringPrintf("%d/%d/%04d", t->month, t->day, t->year);
  }
}

std::string formatLongDate(int64_t time) {
  const auto t = toLocalTime(time);
  if (!t) return {};
  const std::string weekday = translate(kDayNames[t->weekday]);
  const std::string month = translate(kMonthNames[t->month - 1]);
  switch (currentLanguage()) {
    case French:
    case Italian:
      return stringPrintf("%s %d %s %04d", weekday.c_str(), t->day, month.c_str(), t->year);
    case German:
      return stringPrintf("%s, %d. %s %04d", weekday.c_str(), t->day, month.c_str(), t->year);
    case Spanish:
      return stringPrintf("%s, %02d de %s de %04d", weekday.c_str(), t->day, month.c_str(),
                          t->year);
    case Japanese:
    case Chinese:
      // Always UTF-8, also when translations are converted to Shift-JIS.
      return stringPrintf("%04d年%d月%d日", t->year, t->month, t->day);
    default:
      return stringPrintf("%s, %s %02d, %04d", weekday.c_str(), month.c_str(), t->day, t->year);
  }
}

std::string formatDateTime(int64_t time) {
  const int64_t moment = nowIfZero(time);
  return formatDate(moment) + " " + formatTimeOfDay(moment);
}

std::string formatLongDateTime(int64_t time) {
  const int64_t moment = nowIfZero(time);
  return formatLongDate(moment) + " " + formatTimeOfDay(moment);
}

std::string formatCTime(int64_t time) {
  const std::time_t moment = time;
  const char* text = moment >= 0 ? std::ctime(&moment) : nullptr;
  return text != nullptr ? text : "";
}

}  // namespace comprobe
