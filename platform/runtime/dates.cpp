/*
 * Converts the runtime's Date values (a double counting days from 1899-12-30, with the time of day
 * in its fraction) to and from civil fields, reads the current local time, builds dates and times
 * from parts, and formats a Date as text. Each field accessor goes through TotalSeconds, which
 * rounds to the nearest whole second, so CivilOf and SecondOfDay always describe the same instant.
 * Now reads the current machine's clock and local offset when a machine exists, and otherwise the
 * host clock with no offset.
 */
#include "platform/runtime/dates.h"

#include <cmath>
#include <cstdio>

#include "platform/base/date_math.h"
#include "platform/base/runtime_error.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"

namespace platform::forms {
namespace {

using Civil = CivilDate;

// Days from the Date type's day zero (1899-12-30) to 1970-01-01.
constexpr std::int64_t kDaysTo1970 = -kDateZero;

// The value as whole seconds since 1899-12-30 (negative dates count the
// time of day forwards, as the runtime does).
std::int64_t TotalSeconds(Date d) {
  // The whole days are truncated toward zero and the fraction is taken as a magnitude, so -1.25
  // gives days -1 and fraction 0.25, or -86400 + 21600 = -64800 seconds; a fraction within half a
  // second of a whole day rounds up into the next day.
  double days = std::trunc(d);
  double fraction = std::fabs(d - days);
  return static_cast<std::int64_t>(days) * 86400 + std::llround(fraction * 86400);
}

Civil CivilOf(Date d) {
  std::int64_t seconds = TotalSeconds(d);
  // Floor division, so negative totals land on the earlier day: -64800 gives -((64800 + 86399) /
  // 86400) = -1, while plain division would give 0.
  std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  return CivilFromDays(days - kDaysTo1970);
}

std::int64_t SecondOfDay(Date d) {
  std::int64_t seconds = TotalSeconds(d) % 86400;
  // C++ keeps the sign of the dividend, so -64800 % 86400 is -64800, lifted to 21600, which is
  // 06:00:00 on day -1.
  return seconds < 0 ? seconds + 86400 : seconds;
}

}  // namespace

Date Now() {
  Machine* machine = CurrentMachine();
  std::int64_t utc = machine ? machine->clock().NowUtc() : HostClock().NowUtc();
  std::int64_t localSeconds =
      (utc - kUnixEpochAsFileTime) / 10000000 + (machine ? machine->localOffsetMinutes() * 60LL : 0);
  // The same floor division as CivilOf keeps times before 1970 on the right day; for example, 3
  // days and 43200 seconds gives a Date of 3 + kDaysTo1970 + 0.5.
  std::int64_t days = localSeconds >= 0 ? localSeconds / 86400 : -((-localSeconds + 86399) / 86400);
  return static_cast<double>(days + kDaysTo1970) + static_cast<double>(localSeconds - days * 86400) / 86400.0;
}

std::optional<Date> TryDateSerial(std::int32_t year, std::int32_t month, std::int32_t day) {
  std::int64_t y = year;
  // Two-digit years are windowed: 5 becomes 2005 and 45 becomes 1945, while negative years and
  // years from 100 up pass unchanged.
  if (y >= 0 && y <= 29)
    y += 2000;
  else if (y >= 30 && y <= 99)
    y += 1900;
  std::int64_t days = DaysFromCivilRolling(y, month, day);
  std::int64_t resultYear = CivilFromDays(days).year;
  // The range is checked on the year the day count resolves to, not on the year passed in, so
  // parts that carry into another year are judged by where they land.
  if (resultYear < 100 || resultYear > 9999) return std::nullopt;
  return static_cast<double>(days + kDaysTo1970);
}

Date DateSerial(std::int32_t year, std::int32_t month, std::int32_t day) {
  std::optional<Date> date = TryDateSerial(year, month, day);
  if (!date) RaiseRuntimeError(kInvalidProcedureCall);
  return *date;
}

Date TimeSerial(std::int32_t hour, std::int32_t minute, std::int32_t second) {
  // Nothing is wrapped or range-checked: 36, 0, 0 gives 129600 / 86400 = 1.5, a day and a half,
  // and negative parts give a negative Date.
  return (static_cast<double>(hour) * 3600 + static_cast<double>(minute) * 60 + second) / 86400.0;
}

std::int32_t Year(Date d) { return static_cast<std::int32_t>(CivilOf(d).year); }
std::int32_t Month(Date d) { return static_cast<std::int32_t>(CivilOf(d).month); }
std::int32_t Day(Date d) { return static_cast<std::int32_t>(CivilOf(d).day); }
std::int32_t Hour(Date d) { return static_cast<std::int32_t>(SecondOfDay(d) / 3600); }
std::int32_t Minute(Date d) { return static_cast<std::int32_t>(SecondOfDay(d) / 60 % 60); }
std::int32_t Second(Date d) { return static_cast<std::int32_t>(SecondOfDay(d) % 60); }

std::string DateText(Date d) {
  char date[80] = "", time[80] = "";
  // A truncated day count of zero means no date part, so 0.5 prints as "12:00:00 PM" alone.
  bool hasDate = TotalSeconds(d) / 86400 != 0;
  std::int64_t seconds = SecondOfDay(d);
  if (hasDate) {
    Civil civil = CivilOf(d);
    std::snprintf(date, sizeof date, "%lld/%lld/%lld", static_cast<long long>(civil.month),
                  static_cast<long long>(civil.day), static_cast<long long>(civil.year));
  }
  // The time is also printed when there is no date, so a Date of 0 prints "12:00:00 AM"; hour 0
  // shows as 12 AM and hour 13 as 1 PM.
  if (seconds != 0 || !hasDate) {
    long long hour = seconds / 3600;
    std::snprintf(time, sizeof time, "%lld:%02lld:%02lld %s", hour % 12 == 0 ? 12 : hour % 12,
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60),
                  hour < 12 ? "AM" : "PM");
  }
  if (hasDate && seconds != 0) return std::string(date) + " " + time;
  return hasDate ? date : time;
}

}  // namespace platform::forms
