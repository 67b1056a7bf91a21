/*
 * Converts between calendar fields and the day count that a TDateTime holds. Encoding checks the
 * ranges and then adds up days or milliseconds, while DecodeDate, DecodeTime and DayOfWeek read
 * their fields from SplitDateTime. Both directions share kDateDelta and the month table, so a
 * change there must suit both. Now builds its value with the same encoders, and Date and Time take
 * its whole and fractional part.
 */
#include "platform/core/datetime.h"

#include "platform/core/datetimeparts_p.h"
#include "platform/core/exceptions.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace qk {
namespace {

constexpr std::int64_t kMSecsPerDay = 24 * 60 * 60 * 1000;
// Days from 0001-01-01 to 1899-12-30, plus one: day numbers count from 1.
constexpr std::int64_t kDateDelta = 693594;
constexpr std::int64_t kMaxDayNumber = 3652059;  // 9999-12-31

// Days before the end of each month, row 1 for leap years. Neighbouring entries differ by a
// month's length: 60 - 31 = 29 for a leap February.
constexpr int kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  // Keeps month and month - 1 inside the table.
  if (month < 1 || month > 12) return 0;
  const int leap = IsLeapYear(year) ? 1 : 0;
  return kDaysBeforeMonth[leap][month] - kDaysBeforeMonth[leap][month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& value) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return false;
  const std::int64_t y = year - 1;
  // For 1899-12-30, y is 1898: 692770 + 474 - 18 + 4 + 334 + 30 = 693594, which less kDateDelta is
  // day 0.
  const std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400 +
                            kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0][month - 1] + day;
  value = static_cast<double>(days - kDateDelta);
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime value;
  if (!TryEncodeDate(year, month, day, value)) throw EConvertError(u"Invalid argument to date encode");
  return value;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& value) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    return false;
  value = static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond) / kMSecsPerDay;
  return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  TDateTime value;
  if (!TryEncodeTime(hour, minute, second, millisecond, value)) throw EConvertError(u"Invalid argument to time encode");
  return value;
}

TDateTime CombineDateTime(TDateTime date, TDateTime time) { return date >= 0 ? date + time : date - time; }

TDateTimeParts SplitDateTime(TDateTime value) {
  TDateTimeParts parts;
  // Rounding to whole milliseconds first lets 23:59:59.9999 carry into the next day.
  if (!std::isfinite(value) || value <= -static_cast<double>(kDateDelta) ||
      value >= static_cast<double>(kMaxDayNumber - kDateDelta + 1))
    return parts;
  // The range check has to come first, so that the product fits 64 bits. For -1.25 the total is
  // -108000000; the division truncates to day -1, and the remainder of the magnitude is 21600000,
  // or 06:00.
  const std::int64_t total = std::llround(value * kMSecsPerDay);
  const std::int64_t dayNumber = total / kMSecsPerDay + kDateDelta;
  // Rounding can carry the last instant of 9999-12-31 into the next day, so the range is checked
  // again.
  if (dayNumber < 1 || dayNumber > kMaxDayNumber) return parts;
  std::int64_t ms = (total < 0 ? -total : total) % kMSecsPerDay;
  parts.Millisecond = static_cast<int>(ms % 1000);
  ms /= 1000;
  parts.Second = static_cast<int>(ms % 60);
  ms /= 60;
  parts.Minute = static_cast<int>(ms % 60);
  parts.Hour = static_cast<int>(ms / 60);

  // Day number 1 is a Monday: 1 % 7 + 1 = 2.
  parts.DayOfWeek = static_cast<int>(dayNumber % 7) + 1;
  std::int64_t t = dayNumber - 1;
  const std::int64_t y400 = t / 146097;
  t %= 146097;
  std::int64_t y100 = t / 36524;
  t %= 36524;
  // For 0400-12-31, t is 146096 and 146096 / 36524 is 4, although the cycle has only centuries 0
  // to 3. Putting the day back into century 3 leads to year 400 instead of 401.
  if (y100 == 4) {  // the last day of a 400-year cycle
    y100 = 3;
    t += 36524;
  }
  const std::int64_t y4 = t / 1461;
  t %= 1461;
  std::int64_t y1 = t / 365;
  t %= 365;
  if (y1 == 4) {  // the last day of a leap cycle
    y1 = 3;
    t += 365;
  }
  parts.Year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  const int leap = IsLeapYear(parts.Year) ? 1 : 0;
  // t is less than the length of the year, the last table entry, so the search ends by month 12.
  int month = 1;
  while (t >= kDaysBeforeMonth[leap][month]) ++month;
  parts.Month = month;
  parts.Day = static_cast<int>(t - kDaysBeforeMonth[leap][month - 1]) + 1;
  return parts;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  const TDateTimeParts parts = SplitDateTime(value);
  year = parts.Year;
  month = parts.Month;
  day = parts.Day;
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
  const TDateTimeParts parts = SplitDateTime(value);
  hour = parts.Hour;
  minute = parts.Minute;
  second = parts.Second;
  millisecond = parts.Millisecond;
}

int DayOfWeek(TDateTime value) { return SplitDateTime(value).DayOfWeek; }

TDateTime Now() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  tm local;
  localtime_r(&now.tv_sec, &local);
  // The C library counts years from 1900 and months from 0. It may report second 60 for a leap
  // second, which EncodeTime would refuse, hence the cap at 59.
  return CombineDateTime(EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                         EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                                    static_cast<int>(now.tv_nsec / 1000000)));
}

TDateTime Date() { return std::trunc(Now()); }

// Reads the clock anew, so a caller that needs date and time of one instant should split a single
// Now() instead.
TDateTime Time() {
  const TDateTime now = Now();
  return now - std::trunc(now);
}

}  // namespace qk
