// FormatDateTime and the conversions built on it.
#include "platform/core/datetime.h"
#include "platform/core/datetimeparts_p.h"
#include "platform/core/sysutils.h"

namespace qk {
namespace {

// True when text at i starts with word, ASCII letters compared without case.
bool StartsWithText(StringView text, size_t i, StringView word) {
  // Needs i <= text.size(), because the subtraction is unsigned and would wrap.
  return text.size() - i >= word.size() && SameText(text.substr(i, word.size()), word);
}

// Formats one value: the constructor splits it once, and Append then walks the format and collects
// the text in FOut. The settings are held by reference and must outlive the formatter.
class TDateTimeFormatter {
public:
  TDateTimeFormatter(TDateTime value, const TFormatSettings& settings)
      : FParts(SplitDateTime(value)), FSettings(settings) {}

  // An empty format stands for "c". The result is moved out, so a formatter is good for one run.
  String Run(StringView format) {
    Append(format.empty() ? StringView(u"c") : format, 1);
    return std::move(FOut);
  }

private:
  // Formats from the settings may name other formats; like the platform we
  // expand one level of them and ignore deeper ones, which ends any cycle.
  void AppendNested(StringView format, int level) {
    // With "c" at level 1, ShortDateFormat is expanded at level 2, and a "ddddd" inside it writes
    // nothing.
    if (level < 2) Append(format, level + 1);
  }

  // Pads with zeros on the left but never cuts: 7 with three digits gives "007", and 2024 with two
  // stays "2024".
  void Number(int value, int minDigits) {
    const String digits = IntToStr(value);
    if (static_cast<int>(digits.size()) < minDigits) FOut.append(minDigits - digits.size(), u'0');
    FOut += digits;
  }

  // Null for an index outside the list. A value that cannot be decoded has month 0 and so index
  // -1, and its name is left out.
  static const String* Name(const auto& names, int index) {
    return index >= 0 && static_cast<size_t>(index) < names.size() ? &names[index] : nullptr;
  }
  void AppendName(const String* name) {
    if (name) FOut += *name;
  }

  // Whether the hours written at i (just after the h run) use the 12-hour
  // clock: the next "a" outside quotes, before any other "h", starts an
  // AM/PM marker.
  static bool Uses12HourClock(StringView format, size_t i) {
    bool quoted = false;
    for (; i < format.size(); ++i) {
      const Char c = AsciiToUpper(format[i]);
      if (c == u'\'' || c == u'"') {
        quoted = !quoted;
      } else if (quoted) {
        continue;
      } else if (c == u'H') {
        return false;
      } else if (c == u'A') {
        // An "a" that starts no marker also ends the search and leaves the 24-hour clock in use.
        return StartsWithText(format, i, u"AM/PM") || StartsWithText(format, i, u"A/P") ||
               StartsWithText(format, i, u"AMPM");
      }
    }
    return false;
  }

  // Works on the rounded parts, so a time that rounds to midnight counts as none.
  bool HasTime() const {
    return FParts.Hour != 0 || FParts.Minute != 0 || FParts.Second != 0 || FParts.Millisecond != 0;
  }

  // Takes the format run by run: a letter repeated in either case is one token, and its length
  // selects the form. lastLetter is local, so an "h" in a nested format does not turn an outer "m"
  // into minutes.
  void Append(StringView format, int level) {
    Char lastLetter = 0;
    size_t i = 0;
    while (i < format.size()) {
      const Char original = format[i];
      Char token = AsciiToUpper(original);
      if (token >= u'A' && token <= u'Z') {
        // Separators and quoted text leave lastLetter alone, which is why the colon in "h:mm" does
        // not matter. The token is stored as N, so in "hh:mm mm" the second "mm" is the month
        // again.
        if (token == u'M' && lastLetter == u'H') token = u'N';  // "h:mm" means minutes
        lastLetter = token;
      }
      size_t count = 1;
      // Compares with the original character, since the token may have changed from M to N. Quotes
      // are not gathered into runs, because each opens or closes a literal.
      while (i + count < format.size() && AsciiToUpper(format[i + count]) == AsciiToUpper(original) &&
             original != u'\'' && original != u'"')
        ++count;
      switch (token) {
        case u'Y':
          if (count <= 2) Number(FParts.Year % 100, 2);
          else Number(FParts.Year, 4);
          break;
        case u'M':
          if (count == 1) Number(FParts.Month, 1);
          else if (count == 2) Number(FParts.Month, 2);
          else if (count == 3) AppendName(Name(FSettings.ShortMonthNames, FParts.Month - 1));
          else AppendName(Name(FSettings.LongMonthNames, FParts.Month - 1));
          break;
        case u'D':
          if (count <= 2) Number(FParts.Day, static_cast<int>(count));
          else if (count == 3) AppendName(Name(FSettings.ShortDayNames, FParts.DayOfWeek - 1));
          else if (count == 4) AppendName(Name(FSettings.LongDayNames, FParts.DayOfWeek - 1));
          else if (count == 5) AppendNested(FSettings.ShortDateFormat, level);
          else AppendNested(FSettings.LongDateFormat, level);
          break;
        case u'H': {
          int hour = FParts.Hour;
          // Hours 0 and 12 are both written as 12, and 13 becomes 1.
          if (Uses12HourClock(format, i + count)) {
            hour %= 12;
            if (hour == 0) hour = 12;
          }
          Number(hour, count >= 2 ? 2 : 1);
          break;
        }
        case u'N':
          Number(FParts.Minute, count >= 2 ? 2 : 1);
          break;
        case u'S':
          Number(FParts.Second, count >= 2 ? 2 : 1);
          break;
        // Only three or more letters pad: 7 milliseconds are "7" for "z" and "zz", but "007" for
        // "zzz".
        case u'Z':
          Number(FParts.Millisecond, count >= 3 ? 3 : 1);
          break;
        case u'T':
          AppendNested(count == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat, level);
          break;
        case u'C':
          AppendNested(FSettings.ShortDateFormat, level);
          if (HasTime()) {
            FOut += u' ';
            AppendNested(FSettings.LongTimeFormat, level);
          }
          break;
        case u'A':
          // Replaces the run length, as a marker such as "am/pm" consists of different characters.
          count = AmPm(format, i);
          break;
        case u'/':
          FOut.append(count, FSettings.DateSeparator);
          break;
        case u':':
          FOut.append(count, FSettings.TimeSeparator);
          break;
        case u'\'':
        case u'"': {
          // A literal ends at the same kind of quote, so the other kind may stand inside it. An
          // unclosed one takes the rest of the format. For 'at' at position 0, close is 3, two
          // characters are copied and count is 4.
          const size_t close = format.find(original, i + 1);
          const size_t end = close == StringView::npos ? format.size() : close;
          FOut.append(format.substr(i + 1, end - i - 1));
          count = (close == StringView::npos ? end : end + 1) - i;
          break;
        }
        default:
          FOut.append(format.substr(i, count));
          break;
      }
      // The count is at least 1 in each branch, so the loop always advances.
      i += count;
    }
  }

  // Writes an AM/PM marker at i, or the "a" itself; returns the units used.
  size_t AmPm(StringView format, size_t i) {
    const bool pm = FParts.Hour >= 12;
    if (StartsWithText(format, i, u"AM/PM")) {
      // The afternoon half of "am/pm" begins three characters in, after the slash.
      FOut.append(format.substr(pm ? i + 3 : i, 2));  // in the letter case of the format
      return 5;
    }
    if (StartsWithText(format, i, u"A/P")) {
      FOut += format[pm ? i + 2 : i];
      return 3;
    }
    if (StartsWithText(format, i, u"AMPM")) {
      FOut += pm ? FSettings.TimePMString : FSettings.TimeAMString;
      return 4;
    }
    FOut += format[i];
    return 1;
  }

  TDateTimeParts FParts;
  const TFormatSettings& FSettings;
  String FOut;
};

}  // namespace

String FormatDateTime(StringView format, TDateTime value, const TFormatSettings& settings) {
  return TDateTimeFormatter(value, settings).Run(format);
}

String DateToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime(settings.ShortDateFormat, value, settings);
}

// Writes the time at midnight too, whereas DateTimeToStr leaves it out there.
String TimeToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime(settings.LongTimeFormat, value, settings);
}

String DateTimeToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime(u"c", value, settings);
}

}  // namespace qk
