// The platform's date and time values and their text forms.
//
// A TDateTime counts days since 1899-12-30 00:00; the fraction is the time of
// day. Before that day the integer part is negative and the fraction still
// counts forward from midnight (-1.25 is 1899-12-29 06:00).
#pragma once

#include "platform/core/formatsettings.h"
#include "platform/core/string.h"

namespace qk {

using TDateTime = double;  // see above

bool IsLeapYear(int year);  // Gregorian
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

// Years 1 to 9999; EConvertError "Invalid argument to date encode".
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime& value);
// Hour 0-23, minute and second 0-59, millisecond 0-999; EConvertError
// "Invalid argument to time encode".
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& value);

// A value outside years 1 to 9999 (or not a number) decodes to all zeros.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);
int DayOfWeek(TDateTime value);  // 1 = Sunday ... 7 = Saturday; 0 for a value DecodeDate refuses

TDateTime Now();   // local time
TDateTime Date();  // today, midnight
TDateTime Time();  // the time of day only

// Format letters, in either case:
//   d dd ddd dddd (short/long day name) ddddd (short date) dddddd (long date)
//   m mm mmm mmmm (short/long month name); m and mm right after h or hh are minutes
//   yy yyyy  h hh  n nn  s ss  z zzz (milliseconds)
//   am/pm a/p (12-hour clock; written in the case given) ampm (TimeAMString/TimePMString)
//   c (short date, then the long time unless it is midnight)  t (short time)  tt (long time)
//   / (DateSeparator)  : (TimeSeparator)  'text' "text" (literal)  anything else as it is
String FormatDateTime(StringView format, TDateTime value, const TFormatSettings& settings = FormatSettings);
// In ShortDateFormat, LongTimeFormat, and "c".
String DateToStr(TDateTime value, const TFormatSettings& settings = FormatSettings);
String TimeToStr(TDateTime value, const TFormatSettings& settings = FormatSettings);
String DateTimeToStr(TDateTime value, const TFormatSettings& settings = FormatSettings);

// A date is two or three numbers separated by DateSeparator, in the order
// of day, month and year in ShortDateFormat; without a year, the current
// year; a year of one or two digits is placed by TwoDigitYearCenturyWindow.
// A time is hours, optionally ":" minutes, ":" seconds and DecimalSeparator
// milliseconds, with an AM/PM suffix or prefix (TimeAMString, TimePMString,
// or "AM"/"PM"). Blanks may surround the parts.
bool TryStrToDate(StringView text, TDateTime& value, const TFormatSettings& settings = FormatSettings);
bool TryStrToTime(StringView text, TDateTime& value, const TFormatSettings& settings = FormatSettings);
bool TryStrToDateTime(StringView text, TDateTime& value, const TFormatSettings& settings = FormatSettings);
// EConvertError "'%s' is not a valid date", "... time", "... date and time"
TDateTime StrToDate(StringView text, const TFormatSettings& settings = FormatSettings);
TDateTime StrToTime(StringView text, const TFormatSettings& settings = FormatSettings);
TDateTime StrToDateTime(StringView text, const TFormatSettings& settings = FormatSettings);
// defaultValue for a text the Try forms refuse.
TDateTime StrToDateDef(StringView text, TDateTime defaultValue, const TFormatSettings& settings = FormatSettings);
TDateTime StrToTimeDef(StringView text, TDateTime defaultValue, const TFormatSettings& settings = FormatSettings);
TDateTime StrToDateTimeDef(StringView text, TDateTime defaultValue,
                           const TFormatSettings& settings = FormatSettings);

}  // namespace qk
