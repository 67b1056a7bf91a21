// Reading dates and times in the order and with the separators of the settings.
#include "platform/core/ansistrings.h"
#include "platform/core/datetime.h"
#include "platform/core/datetimeparts_p.h"
#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"

namespace qk {
namespace {

enum class TDateOrder { MDY, DMY, YMD };

// The order is that of the first day, month or year letter of the format.
TDateOrder DateOrderOf(StringView shortDateFormat) {
  // The first matching letter decides alone: "yyyy-dd-mm" is read as year, month, day.
  for (Char c : shortDateFormat) {
    switch (AsciiToUpper(c)) {
      case u'Y': return TDateOrder::YMD;
      case u'M': return TDateOrder::MDY;
      case u'D': return TDateOrder::DMY;
      default: break;
    }
  }
  return TDateOrder::MDY;
}

// Reads a text from left to right, with FPos as the only state that changes. The readers skip
// blanks first and advance FPos past what they accept. A failed Date or Time does not restore
// FPos, so another attempt needs a new scanner. Text and settings are only referred to and must
// outlive it.
class TDateTimeScanner {
public:
  TDateTimeScanner(StringView text, const TFormatSettings& settings) : FText(text), FSettings(settings) {}

  // Callers check this after reading, so that trailing blanks pass but leftover text is refused.
  bool AtEnd() {
    Blanks();
    return FPos == FText.size();
  }

  bool Date(TDateTime& value) {
    int n1, n2, n3, len1, len2, len3;
    if (!Number(n1, len1) || !Separator(FSettings.DateSeparator) || !Number(n2, len2)) return false;
    const TDateOrder order = DateOrderOf(FSettings.ShortDateFormat);
    int year = 0, month = 0, day = 0, yearLength = 0;
    if (Separator(FSettings.DateSeparator)) {
      if (!Number(n3, len3)) return false;
      switch (order) {
        case TDateOrder::MDY: year = n3, yearLength = len3, month = n1, day = n2; break;
        case TDateOrder::DMY: year = n3, yearLength = len3, month = n2, day = n1; break;
        case TDateOrder::YMD: year = n1, yearLength = len1, month = n2, day = n3; break;
      }
      // The number of digits counts, not the value: "99" is placed in a century, while "0099"
      // stays year 99.
      if (yearLength <= 2) year = FullYear(year);
    } else {
      year = SplitDateTime(qk::Date()).Year;
      // With two numbers, year-first formats read month and day just as month-first ones do.
      if (order == TDateOrder::DMY) day = n1, month = n2;
      else month = n1, day = n2;
    }
    Separator(FSettings.DateSeparator);  // some formats end with the separator
    // Days that do not exist, such as 31 February, are refused here, as the scanner itself checks
    // no ranges.
    return TryEncodeDate(year, month, day, value);
  }

  bool Time(TDateTime& value) {
    // A marker before the hour is tried first, and one after the time only if there was none.
    int baseHour = AmPm();
    int hour, minute = 0, second = 0, millisecond = 0, digits;
    if (!Number(hour, digits)) return false;
    if (Separator(FSettings.TimeSeparator)) {
      if (!Number(minute, digits)) return false;
      if (Separator(FSettings.TimeSeparator)) {
        if (!Number(second, digits)) return false;
        // The digits are a count of milliseconds, not a decimal fraction: with "." as separator,
        // "10:20:30.5" means 5 milliseconds.
        if (Separator(FSettings.DecimalSeparator) && !Number(millisecond, digits)) return false;
      }
    }
    if (baseHour < 0) baseHour = AmPm();
    if (baseHour >= 0) {
      if (hour == 0 || hour > 12) return false;
      // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives 12
      // and 3 PM gives 15.
      hour = hour % 12 + baseHour;
    }
    return TryEncodeTime(hour, minute, second, millisecond, value);
  }

private:
  void Blanks() {
    while (FPos < FText.size() && FText[FPos] == u' ') ++FPos;
  }

  // A miss uses up only blanks, so the caller can go on to try something else at the same place.
  bool Separator(Char c) {
    Blanks();
    if (FPos < FText.size() && FText[FPos] == c) {
      ++FPos;
      return true;
    }
    return false;
  }

  // Digits after blanks, as the platform reads them: reading stops once the
  // value reaches 1000, so no field runs past four significant digits.
  bool Number(int& value, int& length) {
    Blanks();
    const size_t start = FPos;
    value = 0;
    // "20240315" yields 2024 and leaves "0315" unread. The limit also keeps value at 9999 or less,
    // so it cannot overflow. Leading zeros do not count towards the limit but do count in length.
    while (FPos < FText.size() && FText[FPos] >= u'0' && FText[FPos] <= u'9' && value < 1000)
      value = value * 10 + (FText[FPos++] - u'0');
    length = static_cast<int>(FPos - start);
    return length > 0;
  }

  bool Word(StringView word) {
    Blanks();
    // An empty marker in the settings would match anywhere and turn each time into a morning one,
    // so it is rejected first.
    if (word.empty() || FText.size() - FPos < word.size() || !AnsiSameText(FText.substr(FPos, word.size()), word))
      return false;
    FPos += word.size();
    return true;
  }

  // 0 after a morning marker, 12 after an afternoon one, -1 when there is none.
  int AmPm() {
    if (Word(FSettings.TimeAMString) || Word(u"AM")) return 0;
    if (Word(FSettings.TimePMString) || Word(u"PM")) return 12;
    return -1;
  }

  // A year of one or two digits, placed in the century window around today.
  int FullYear(int year) const {
    const int window = FSettings.TwoDigitYearCenturyWindow;
    const int base = SplitDateTime(qk::Date()).Year - window;
    // With a window of 50 in 2024, base is 1974: 80 becomes 1980, while 30 becomes 1930, lies
    // before base and moves to 2030. With a window of 0 the year stays in the current century.
    year += base / 100 * 100;
    if (window > 0 && year < base) year += 100;
    return year;
  }

  StringView FText;
  const TFormatSettings& FSettings;
  size_t FPos = 0;
};

// Never returns, so the callers reach their return statement only with a value that has been set.
[[noreturn]] void NotValid(StringView text, const char16_t* what) {
  throw EConvertError(u"'" + String(text) + u"' is not a valid " + what);
}

}  // namespace

// Reads into a local first, so value is untouched when the text is refused.
bool TryStrToDate(StringView text, TDateTime& value, const TFormatSettings& settings) {
  TDateTimeScanner scanner(text, settings);
  TDateTime date;
  if (!scanner.Date(date) || !scanner.AtEnd()) return false;
  value = date;
  return true;
}

bool TryStrToTime(StringView text, TDateTime& value, const TFormatSettings& settings) {
  TDateTimeScanner scanner(text, settings);
  TDateTime time;
  if (!scanner.Time(time) || !scanner.AtEnd()) return false;
  value = time;
  return true;
}

bool TryStrToDateTime(StringView text, TDateTime& value, const TFormatSettings& settings) {
  TDateTimeScanner scanner(text, settings);
  TDateTime date, time = 0;
  // A date alone leaves time at 0, since the first AtEnd then settles the test. Otherwise a time
  // must follow and reach the end.
  if (scanner.Date(date) && (scanner.AtEnd() || (scanner.Time(time) && scanner.AtEnd()))) {
    value = CombineDateTime(date, time);
    return true;
  }
  // Starts over from the beginning for a text that is only a time. With "/" as date separator,
  // "10:30" fails in Date at the colon and is accepted here, with day 0 as its date.
  return TryStrToTime(text, value, settings);
}

TDateTime StrToDate(StringView text, const TFormatSettings& settings) {
  TDateTime value;
  if (!TryStrToDate(text, value, settings)) NotValid(text, u"date");
  return value;
}

TDateTime StrToTime(StringView text, const TFormatSettings& settings) {
  TDateTime value;
  if (!TryStrToTime(text, value, settings)) NotValid(text, u"time");
  return value;
}

TDateTime StrToDateTime(StringView text, const TFormatSettings& settings) {
  TDateTime value;
  if (!TryStrToDateTime(text, value, settings)) NotValid(text, u"date and time");
  return value;
}

// Gives defaultValue for text that is refused, without raising an exception.
TDateTime StrToDateDef(StringView text, TDateTime defaultValue, const TFormatSettings& settings) {
  TDateTime value;
  return TryStrToDate(text, value, settings) ? value : defaultValue;
}

TDateTime StrToTimeDef(StringView text, TDateTime defaultValue, const TFormatSettings& settings) {
  TDateTime value;
  return TryStrToTime(text, value, settings) ? value : defaultValue;
}

TDateTime StrToDateTimeDef(StringView text, TDateTime defaultValue, const TFormatSettings& settings) {
  TDateTime value;
  return TryStrToDateTime(text, value, settings) ? value : defaultValue;
}

}  // namespace qk
