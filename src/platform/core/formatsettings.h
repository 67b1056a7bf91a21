// The platform's regional formats: separators, currency, date and time
// formats and the month and day names that number and date conversions read.
// `FormatSettings` is the process-wide set; a language switch may replace its
// items. The default values are those of English (United States).
#pragma once

#include "platform/core/string.h"

#include <array>

namespace qk {

// One set of formats; FormatSettings is the one conversions use unless they
// are given another.
struct TFormatSettings {
  // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
  int CurrencyFormat = 0;
  // 0 "($1)" ... 15 "(1 $)": the sixteen negative currency patterns
  int NegCurrFormat = 0;
  int CurrencyDecimals = 2;      // digits after the decimal separator
  String CurrencyString = u"$";  // the currency's sign

  Char ThousandSeparator = u',';  // 0 for none
  Char DecimalSeparator = u'.';
  Char DateSeparator = u'/';      // what "/" in a date pattern writes
  Char TimeSeparator = u':';      // what ":" in a time pattern writes
  Char ListSeparator = u',';      // kept for programs: nothing here writes lists with it

  // Patterns of FormatDateTime (datetime.h); AMPM stands for TimeAMString or TimePMString.
  String ShortDateFormat = u"M/d/yyyy";
  String LongDateFormat = u"dddd, MMMM d, yyyy";
  String ShortTimeFormat = u"h:mm AMPM";
  String LongTimeFormat = u"h:mm:ss AMPM";
  String TimeAMString = u"AM";
  String TimePMString = u"PM";

  // Index 0 is January; day names start with Sunday at index 0.
  std::array<String, 12> ShortMonthNames{u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                         u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
  std::array<String, 12> LongMonthNames{u"January", u"February", u"March",     u"April",
                                        u"May",     u"June",     u"July",      u"August",
                                        u"September", u"October", u"November", u"December"};
  std::array<String, 7> ShortDayNames{u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
  std::array<String, 7> LongDayNames{u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                     u"Thursday", u"Friday", u"Saturday"};

  // A two-digit year is placed within this many years before today's year
  // and 100 - this many after; 0 puts it in the current century.
  int TwoDigitYearCenturyWindow = 50;
};

// The process-wide settings. Constructed during static initialisation, so
// code that runs before main() in another file must not rely on it.
extern TFormatSettings FormatSettings;

}  // namespace qk
