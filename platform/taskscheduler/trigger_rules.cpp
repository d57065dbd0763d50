/*
 * Answers the service's questions about a single TASK_TRIGGER record: IsValidTrigger decides
 * whether SetTrigger accepts it, TriggerText words it for the task dialog, and NextStart finds its
 * next run by walking forward day by day and asking FiresOn about each day. All date arithmetic
 * uses day numbers counted from 1970-01-01 and LocalMinutes (day * 1440 + minute of the day),
 * converted with MinutesOf and SystemTimeOf. WithoutReserved, AsSet and HandOut shape a record as
 * it is stored and given back, and DefaultTrigger builds the record a new trigger starts from.
 */
#include "platform/taskscheduler/trigger_rules.h"

#include <cstdio>
#include <vector>

#include "platform/base/date_math.h"

namespace platform::taskscheduler {
namespace {

// Years 1601..9999, except 1899: a time-only Date (day zero, 1899-12-30)
// reaches here as year 1899 and is no begin date.
bool IsRealDate(WORD y, WORD m, WORD d) {
  // DaysInMonth is reached only after the month has passed its 1..12 test, because && stops at the
  // first false term.
  return y >= 1601 && y <= 9999 && y != 1899 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

// Nonzero, with no bit above the highest allowed one. Every limit passed here is an all-ones mask
// (0x7F for seven weekdays, 0xFFF for twelve months, 0x7FFFFFFF for 31 days), so a value not above
// the limit has no other bit set.
bool MaskIn(DWORD mask, DWORD limit) { return mask != 0 && mask <= limit; }

// Indexed by bit position: bit 0 is Sunday and January, so a weekday mask of 0x41 (bits 0 and 6)
// reads "Sun, Sat".
constexpr const char* kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Indexed by wWhichWeek - 1, so week 5 reads "last".
constexpr const char* kWeekNames[] = {"first", "second", "third", "fourth", "last"};

// Names the set bits from lowest to highest, separated by commas; an empty mask gives an empty
// string.
std::string JoinBits(DWORD mask, const char* const* names, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (!(mask & (1u << i))) continue;
    if (!out.empty()) out += ", ";
    out += names[i];
  }
  return out;
}

// Bit i stands for day i + 1, so 0x5 lists "1, 3"; bit 31 is never looked at.
std::string DayList(DWORD mask) {
  std::string out;
  for (int i = 0; i < 31; ++i) {
    if (!(mask & (1u << i))) continue;
    if (!out.empty()) out += ", ";
    out += std::to_string(i + 1);
  }
  return out;
}

std::string ClockText(WORD hour, WORD minute) {
  char text[16];
  // Twelve-hour clock: hour 0 shows as 12 AM, hour 12 as 12 PM and 14:35 as 2:35 PM; the minute is
  // zero-padded and the hour is not.
  std::snprintf(text, sizeof text, "%u:%02u %s", hour % 12 == 0 ? 12u : hour % 12u, minute, hour < 12 ? "AM" : "PM");
  return text;
}

std::string DateText(WORD y, WORD m, WORD d) {
  // Month/day/year without padding, e.g. 12/31/2005.
  return std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y);
}

// Whether a time trigger fires on `day` (days since 1970), not looking at
// its begin and end dates.
bool FiresOn(const TASK_TRIGGER& t, std::int64_t day, std::int64_t begin) {
  CivilDate date = CivilFromDays(day);
  unsigned weekday = DayOfWeek(day);
  DWORD monthBit = 1u << (date.month - 1);
  switch (t.TriggerType) {
    case TASK_TIME_TRIGGER_ONCE: return day == begin;
    // Fires on every DaysInterval-th day counted from the begin day: with an interval of 3 and
    // begin day 100, days 100, 103 and 106 fire. NextStart validates the trigger first, so the
    // divisor is never 0.
    case TASK_TIME_TRIGGER_DAILY: return (day - begin) % t.Type.Daily.DaysInterval == 0;
    case TASK_TIME_TRIGGER_WEEKLY: {
      // Weeks are counted from the Sunday on or before the begin date, so an interval of 2 fires
      // in the begin week, skips the next week, and so on, on the masked weekdays. NextStart never
      // passes a day before begin, so the division never sees a negative value.
      std::int64_t firstSunday = begin - DayOfWeek(begin);
      std::int64_t week = (day - firstSunday) / 7;
      return week % t.Type.Weekly.WeeksInterval == 0 && (t.Type.Weekly.rgfDaysOfTheWeek & (1u << weekday));
    }
    case TASK_TIME_TRIGGER_MONTHLYDATE:
      return (t.Type.MonthlyDate.rgfMonths & monthBit) && (t.Type.MonthlyDate.rgfDays & (1u << (date.day - 1)));
    case TASK_TIME_TRIGGER_MONTHLYDOW: {
      const MONTHLYDOW& dow = t.Type.MonthlyDOW;
      if (!(dow.rgfMonths & monthBit) || !(dow.rgfDaysOfTheWeek & (1u << weekday))) return false;
      // Last week: the weekday fires if the same weekday one week later falls past the month's
      // end. In a 31-day month, days 25..31 qualify and day 24 does not.
      if (dow.wWhichWeek == 5) return date.day + 7 > DaysInMonth(date.year, date.month);
      // Weeks 1..4 cover days 1-7, 8-14, 15-21 and 22-28.
      return (date.day - 1) / 7 + 1 == dow.wWhichWeek;
    }
    default: return false;
  }
}

// How far ahead a repeating trigger is searched: a few years covers every
// month and weekday combination.
constexpr std::int64_t kSearchDays = 8 * 366;

}  // namespace

// The size and reserved fields are not looked at, and an end before the
// begin is taken as it stands (such a trigger simply never fires): a
// trigger another tool wrote goes back through SetTrigger unchanged.
bool IsValidTrigger(const TASK_TRIGGER& t) {
  if (!IsRealDate(t.wBeginYear, t.wBeginMonth, t.wBeginDay)) return false;
  // The end date is checked only when the flag says it is used.
  if ((t.rgFlags & TASK_TRIGGER_FLAG_HAS_END_DATE) && !IsRealDate(t.wEndYear, t.wEndMonth, t.wEndDay)) return false;
  if (t.wStartHour > 23 || t.wStartMinute > 59) return false;
  // A repeat interval must be shorter than the repeat duration. An interval of 0 means no
  // repetition and leaves the duration unchecked.
  if (t.MinutesInterval != 0 && t.MinutesInterval >= t.MinutesDuration) return false;
  switch (t.TriggerType) {
    case TASK_TIME_TRIGGER_DAILY: return t.Type.Daily.DaysInterval >= 1;
    case TASK_TIME_TRIGGER_WEEKLY:
      return t.Type.Weekly.WeeksInterval >= 1 && MaskIn(t.Type.Weekly.rgfDaysOfTheWeek, 0x7F);
    case TASK_TIME_TRIGGER_MONTHLYDATE:
      return MaskIn(t.Type.MonthlyDate.rgfMonths, 0xFFF) && MaskIn(t.Type.MonthlyDate.rgfDays, 0x7FFFFFFF);
    case TASK_TIME_TRIGGER_MONTHLYDOW:
      return t.Type.MonthlyDOW.wWhichWeek >= 1 && t.Type.MonthlyDOW.wWhichWeek <= 5 &&
             MaskIn(t.Type.MonthlyDOW.rgfDaysOfTheWeek, 0x7F) && MaskIn(t.Type.MonthlyDOW.rgfMonths, 0xFFF);
    case TASK_TIME_TRIGGER_ONCE:
    case TASK_EVENT_TRIGGER_ON_IDLE:
    case TASK_EVENT_TRIGGER_AT_SYSTEMSTART:
    // These kinds have no type-specific part to check.
    case TASK_EVENT_TRIGGER_AT_LOGON: return true;
    default: return false;
  }
}

TASK_TRIGGER WithoutReserved(TASK_TRIGGER trigger) {
  trigger.Reserved1 = 0;
  trigger.Reserved2 = 0;
  return trigger;
}

TASK_TRIGGER AsSet(TASK_TRIGGER trigger) {
  trigger.wRandomMinutesInterval = 0;
  return WithoutReserved(trigger);
}

void HandOut(const TASK_TRIGGER& stored, TASK_TRIGGER& out) {
  // The caller's union is saved before the assignment below overwrites it.
  TRIGGER_TYPE_UNION callers = out.Type;
  out = WithoutReserved(stored);
  out.cbTriggerSize = sizeof(TASK_TRIGGER);
  if (stored.TriggerType == TASK_TIME_TRIGGER_ONCE) out.Type = callers;
}

std::string TriggerText(const TASK_TRIGGER& t) {
  // The time and begin-date pieces are built up front, even for event triggers that do not use
  // them.
  std::string at = "At " + ClockText(t.wStartHour, t.wStartMinute);
  std::string starting = ", starting " + DateText(t.wBeginYear, t.wBeginMonth, t.wBeginDay);
  std::string text;
  switch (t.TriggerType) {
    case TASK_TIME_TRIGGER_ONCE: text = at + " on " + DateText(t.wBeginYear, t.wBeginMonth, t.wBeginDay); break;
    case TASK_TIME_TRIGGER_DAILY: {
      WORD n = t.Type.Daily.DaysInterval;
      text = at + (n == 1 ? " every day" : " every " + std::to_string(n) + " days") + starting;
      break;
    }
    case TASK_TIME_TRIGGER_WEEKLY: {
      WORD n = t.Type.Weekly.WeeksInterval;
      text = at + " every " + JoinBits(t.Type.Weekly.rgfDaysOfTheWeek, kDayNames, 7) + " of " +
             (n == 1 ? "every week" : "every " + std::to_string(n) + " weeks") + starting;
      break;
    }
    case TASK_TIME_TRIGGER_MONTHLYDATE:
      text = at + " on day " + DayList(t.Type.MonthlyDate.rgfDays) + " of " +
             JoinBits(t.Type.MonthlyDate.rgfMonths, kMonthNames, 12) + starting;
      break;
    case TASK_TIME_TRIGGER_MONTHLYDOW: {
      WORD week = t.Type.MonthlyDOW.wWhichWeek;
      // A week number outside 1..5 prints "?" instead of indexing past kWeekNames.
      text = at + " on the " + (week >= 1 && week <= 5 ? kWeekNames[week - 1] : "?") + " " +
             JoinBits(t.Type.MonthlyDOW.rgfDaysOfTheWeek, kDayNames, 7) + " of " +
             JoinBits(t.Type.MonthlyDOW.rgfMonths, kMonthNames, 12) + starting;
      break;
    }
    case TASK_EVENT_TRIGGER_ON_IDLE: text = "When computer is idle"; break;
    case TASK_EVENT_TRIGGER_AT_SYSTEMSTART: text = "At system startup"; break;
    case TASK_EVENT_TRIGGER_AT_LOGON: text = "At logon"; break;
    default: text = "Unknown trigger"; break;
  }
  // The disabled marker is added to every kind, event triggers included.
  if (t.rgFlags & TASK_TRIGGER_FLAG_DISABLED) text += " (disabled)";
  return text;
}

bool IsEventTrigger(const TASK_TRIGGER& t) {
  return t.TriggerType == TASK_EVENT_TRIGGER_ON_IDLE || t.TriggerType == TASK_EVENT_TRIGGER_AT_SYSTEMSTART ||
         t.TriggerType == TASK_EVENT_TRIGGER_AT_LOGON;
}

std::optional<LocalMinutes> NextStart(const TASK_TRIGGER& t, LocalMinutes now) {
  // Validating here also guarantees the nonzero intervals that FiresOn divides by.
  if ((t.rgFlags & TASK_TRIGGER_FLAG_DISABLED) || IsEventTrigger(t) || !IsValidTrigger(t)) return std::nullopt;
  std::int64_t begin = DaysFromCivil(t.wBeginYear, t.wBeginMonth, t.wBeginDay);
  // Without an end date, the search stops kSearchDays past the begin date.
  std::int64_t last = begin + kSearchDays;
  if (t.rgFlags & TASK_TRIGGER_FLAG_HAS_END_DATE) last = DaysFromCivil(t.wEndYear, t.wEndMonth, t.wEndDay);
  // Floor division, so a negative now lands on the day it belongs to: now = -1 gives day -1, not
  // day 0.
  std::int64_t today = now >= 0 ? now / 1440 : (now - 1439) / 1440;
  std::int64_t first = std::max(begin, today - 1);  // a repetition may run past midnight
  // The window is also capped at kSearchDays past today, so the loop stays bounded for an old
  // begin date. An end date before first leaves the loop empty.
  last = std::min(last, std::max(first, today) + kSearchDays);
  LocalMinutes startOfDay = t.wStartHour * 60 + t.wStartMinute;
  // Repetitions within the duration, else the one start.
  std::vector<LocalMinutes> offsets = {0};
  if (t.MinutesInterval > 0)
    for (LocalMinutes k = t.MinutesInterval; k < t.MinutesDuration; k += t.MinutesInterval) offsets.push_back(k);
  for (std::int64_t day = first; day <= last; ++day) {
    if (!FiresOn(t, day, begin)) continue;
    for (LocalMinutes offset : offsets) {
      LocalMinutes start = day * 1440 + startOfDay + offset;
      // Days are visited in ascending order and offsets ascend within each day, so the first start
      // not before now is the earliest one.
      if (start >= now) return start;
    }
  }
  return std::nullopt;
}

TASK_TRIGGER DefaultTrigger(const SYSTEMTIME& now) {
  // Value-initialised, so the end date, repetition, random delay and reserved fields all start at
  // 0.
  TASK_TRIGGER t{};
  t.cbTriggerSize = sizeof(TASK_TRIGGER);
  t.wBeginYear = now.wYear;
  t.wBeginMonth = now.wMonth;
  t.wBeginDay = now.wDay;
  t.wStartHour = now.wHour;
  t.wStartMinute = now.wMinute;
  // Disabled is the only flag set, so there is no end date.
  t.rgFlags = TASK_TRIGGER_FLAG_DISABLED;
  t.TriggerType = TASK_TIME_TRIGGER_DAILY;
  t.Type.Daily.DaysInterval = 1;
  return t;
}

LocalMinutes MinutesOf(const SYSTEMTIME& time) {
  // Seconds and the weekday field are ignored.
  return DaysFromCivil(time.wYear, time.wMonth, time.wDay) * 1440 + time.wHour * 60 + time.wMinute;
}

SYSTEMTIME SystemTimeOf(LocalMinutes minutes) {
  // Same floor division as in NextStart: minutes = -1 gives day -1 and 1439 minutes into that day,
  // which is 1969-12-31 23:59.
  std::int64_t day = minutes >= 0 ? minutes / 1440 : (minutes - 1439) / 1440;
  LocalMinutes inDay = minutes - day * 1440;
  CivilDate date = CivilFromDays(day);
  // Seconds and milliseconds stay 0.
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(date.year);
  st.wMonth = static_cast<WORD>(date.month);
  st.wDay = static_cast<WORD>(date.day);
  st.wDayOfWeek = static_cast<WORD>(DayOfWeek(day));
  st.wHour = static_cast<WORD>(inDay / 60);
  st.wMinute = static_cast<WORD>(inDay % 60);
  return st;
}

}  // namespace platform::taskscheduler
