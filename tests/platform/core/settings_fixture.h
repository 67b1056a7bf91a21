// Format settings for tests: the English (United States) defaults and a
// German set with ',' as decimal and '.' as thousand separator.
#pragma once

#include "platform/core/formatsettings.h"

namespace qk::test {

// Takes the member defaults of TFormatSettings as they are, so a change to those defaults reaches
// the tests that use this.
inline TFormatSettings UsSettings() { return TFormatSettings{}; }

// Starts from the same defaults, so a member not assigned below keeps its English value.
inline TFormatSettings GermanSettings() {
  TFormatSettings s;
  s.CurrencyString = u"\u20ac";
  s.CurrencyFormat = 3;  // "1 €"
  s.NegCurrFormat = 8;   // "-1 €"
  s.ThousandSeparator = u'.';
  s.DecimalSeparator = u',';
  s.DateSeparator = u'.';
  s.TimeSeparator = u':';
  // The comma is already the decimal separator, so lists need another character.
  s.ListSeparator = u';';
  s.ShortDateFormat = u"dd.MM.yyyy";
  s.LongDateFormat = u"dddd, d. MMMM yyyy";
  s.ShortTimeFormat = u"hh:mm";
  s.LongTimeFormat = u"hh:mm:ss";
  s.TimeAMString = u"";
  s.TimePMString = u"";
  s.ShortMonthNames = {u"Jan", u"Feb", u"M\u00e4r", u"Apr", u"Mai", u"Jun",
                       u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"};
  s.LongMonthNames = {u"Januar", u"Februar", u"M\u00e4rz",    u"April",    u"Mai",      u"Juni",
                      u"Juli",   u"August",  u"September", u"Oktober", u"November", u"Dezember"};
  // Day names start with Sunday at index 0, in the short and the long array alike.
  s.ShortDayNames = {u"So", u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa"};
  s.LongDayNames = {u"Sonntag", u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag"};
  return s;
}

}  // namespace qk::test
