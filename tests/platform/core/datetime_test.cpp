/*
 * Checks the conversions between TDateTime, a day count whose fraction is the time of day, and
 * calendar parts or text. The tests start with encoding and decoding of numbers, go on to
 * formatting, and end with parsing and round trips through text. Most run a table of cases through
 * one loop. The formatting and parsing tests share the moment kSample, and the parsing tables go
 * through ExpectParses. Settings are passed in explicitly wherever the expected text depends on
 * them, so those results do not follow the machine's locale.
 */
#include "platform/core/datetime.h"
#include "platform/core/exceptions.h"

#include "platform/core/settings_fixture.h"

#include "platform/core/utf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qk {
namespace {

// Day 0 is 30 December 1899, so 1 January 1900 is day 2. 1900 has no 29 February, which puts 1
// March at 2 + 31 + 28 = 61. The first and last cases are the limits of the supported range.
TEST(EncodeDate, DayNumbersFromTheEpoch) {
  struct Case {
    int y, m, d;
    double value;
  };
  const Case cases[] = {{1899, 12, 30, 0},   {1899, 12, 31, 1},      {1900, 1, 1, 2},        {1900, 3, 1, 61},
                        {2000, 2, 29, 36585}, {2024, 3, 5, 45356}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465}};
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.value) << c.y << "-" << c.m << "-" << c.d;
    int y, m, d;
    DecodeDate(c.value, y, m, d);
    // Packing the three parts into one number lets a single check compare them all: 5 March 2024
    // becomes 20240305.
    EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.value;
  }
}

// The weekday counter takes its start from DayOfWeek itself, so the loop proves that weekdays
// follow one another without a gap, 7 wrapping to 1 through 7 % 7 + 1.
TEST(EncodeDate, EveryDayRoundTrips) {
  // Every day of the range, so that every month length and leap rule is hit.
  int expectedWeekday = DayOfWeek(-693593);
  for (int day = -693593; day <= 2958465; ++day) {
    int y, m, d;
    DecodeDate(day, y, m, d);
    TDateTime back;
    // ASSERT stops at the first bad day. With EXPECT, one wrong rule could print a message for
    // each of more than three million days.
    ASSERT_TRUE(TryEncodeDate(y, m, d, back)) << day;
    ASSERT_EQ(back, day);
    ASSERT_EQ(DayOfWeek(day), expectedWeekday) << day;
    expectedWeekday = expectedWeekday % 7 + 1;
  }
}

// Each impossible date goes through both forms: TryEncodeDate reports false, EncodeDate raises.
// 1900 stands next to 2001 because a century year is a leap year only when 400 divides it.
TEST(EncodeDate, RefusesImpossibleDates) {
  const int bad[][3] = {{2001, 2, 29}, {1900, 2, 29}, {2024, 13, 1}, {2024, 0, 1}, {2024, 4, 31}, {0, 1, 1}, {10000, 1, 1}};
  for (const auto& b : bad) {
    TDateTime v;
    EXPECT_FALSE(TryEncodeDate(b[0], b[1], b[2], v));
    try {
      EncodeDate(b[0], b[1], b[2]);
      // Reached only when EncodeDate did not raise, which would otherwise pass unnoticed.
      ADD_FAILURE();
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), u"Invalid argument to date encode");
    }
  }
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(2100, 2), 28);
}

TEST(EncodeTime, FractionsOfADayAndTheirLimits) {
  // Quarters and halves of a day are exact in binary, so plain equality is enough here.
  EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  TDateTime v;
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, v));
  EXPECT_FALSE(TryEncodeTime(1, 60, 0, 0, v));
  EXPECT_FALSE(TryEncodeTime(1, 0, 60, 0, v));
  EXPECT_FALSE(TryEncodeTime(1, 0, 0, 1000, v));
  EXPECT_THROW(EncodeTime(-1, 0, 0, 0), EConvertError);
  int h, n, s, ms;
  // The last millisecond of the day is not exact as a fraction, so decoding has to round to the
  // nearest millisecond; cutting off could give 998.
  DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
  EXPECT_EQ(h * 10000000 + n * 100000 + s * 1000 + ms, 235959999);
}

// The whole part of a negative value picks the day and the size of the fraction gives the time,
// still counted forward from midnight. So -1.25 is day -1, 29 December 1899, at 0.25 of a day,
// 06:00.
TEST(DecodeDate, NegativeValuesCountTheTimeForward) {
  int y, m, d, h, n, s, ms;
  DecodeDate(-1.25, y, m, d);
  DecodeTime(-1.25, h, n, s, ms);
  EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
  EXPECT_EQ(h, 6);
  // Just under midnight rounds into the next day, not to 24:00.
  DecodeDate(1 - 1e-10, y, m, d);
  // 1e-10 of a day is under a hundredth of a millisecond. Date and time must round alike: were
  // only the time rounded, the result would be midnight at the start of the wrong day.
  DecodeTime(1 - 1e-10, h, n, s, ms);
  EXPECT_EQ(d, 31);
  EXPECT_EQ(h, 0);
}

TEST(DecodeDate, OutOfRangeAndNotANumberGiveZeros) {
  // The first two values lie one day outside the range at either end.
  for (double v : {-693594.0, 2958466.0, 1e300, std::nan(""), -HUGE_VAL}) {
    // Starting from 1 shows that DecodeDate really writes the zeros and does not just leave its
    // outputs alone.
    int y = 1, m = 1, d = 1;
    DecodeDate(v, y, m, d);
    EXPECT_EQ(y + m + d, 0) << v;
    EXPECT_EQ(DayOfWeek(v), 0) << v;
  }
  // Numeric parts come out as zeros and the month and weekday names as nothing, which leaves three
  // blanks in a row.
  EXPECT_EQ(FormatDateTime(u"dd mmm ddd yyyy", std::nan("")), u"00   0000");
}

TEST(Now, IsTodayAndSplitsIntoDateAndTime) {
  const TDateTime now = Now();
  EXPECT_GT(now, EncodeDate(2024, 1, 1));
  // Now, Date and Time read the clock separately, so they are compared within an hour (1/24 of a
  // day), not for equality.
  EXPECT_LT(std::fabs(Date() + Time() - now), 1.0 / 24);
  EXPECT_EQ(Date(), std::trunc(Date()));
  EXPECT_LT(Time(), 1.0);
}

// Day, month, minute and second have one digit, which shows padding, and the hour is past noon,
// which shows the 12-hour clock. Changing this moment changes the expected text in several tests
// below.
const TDateTime kSample = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);  // a Tuesday

TEST(FormatDateTime, EveryLetterWithUsSettings) {
  struct Case {
    const char16_t* format;
    const char16_t* expected;
  };
  // An am/pm marker turns h into 12 hours although it stands after it, so the formatter must look
  // ahead. The am/pm and a/p markers keep the letter case of the format, while AMPM takes its text
  // from the settings. An empty format acts like "c".
  const Case cases[] = {
      {u"d dd ddd dddd", u"5 05 Tue Tuesday"},
      {u"ddddd", u"3/5/2024"},
      {u"dddddd", u"Tuesday, March 5, 2024"},
      {u"m mm mmm mmmm", u"3 03 Mar March"},
      {u"M MM MMM MMMM", u"3 03 Mar March"},
      {u"yy yyyy", u"24 2024"},
      {u"h:nn:ss.zzz", u"14:07:09.045"},
      {u"hh:mm", u"14:07"},  // m right after h is minutes
      {u"H:MM", u"14:07"},
      {u"z", u"45"},
      {u"h:mm am/pm", u"2:07 pm"},
      {u"h:mm AM/PM", u"2:07 PM"},
      {u"h:mm Am/pM", u"2:07 pM"},
      {u"h a/p", u"2 p"},
      {u"hh AMPM", u"02 PM"},
      {u"t", u"2:07 PM"},
      {u"tt", u"2:07:09 PM"},
      {u"c", u"3/5/2024 2:07:09 PM"},
      {u"", u"3/5/2024 2:07:09 PM"},
      {u"yyyy/mm/dd", u"2024/03/05"},
      {u"'h' h \"mm\"", u"h 14 mm"},
      {u"'unterminated h", u"unterminated h"},
      {u"h 'am/pm'", u"14 am/pm"},  // a quoted marker does not switch to 12 hours
      {u"[x]-#", u"[x]-#"},
      {u"a b", u"a b"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDateTime(c.format, kSample, test::UsSettings()), c.expected) << StringToUtf8(c.format);
}

// Hours 0 and 12 both show as 12 on this clock; only the marker tells them apart.
TEST(FormatDateTime, TwelveHourClockAtMidnightAndNoon) {
  const TFormatSettings us = test::UsSettings();
  EXPECT_EQ(FormatDateTime(u"h:mm AMPM", EncodeTime(0, 5, 0, 0), us), u"12:05 AM");
  EXPECT_EQ(FormatDateTime(u"h:mm AMPM", EncodeTime(12, 5, 0, 0), us), u"12:05 PM");
  EXPECT_EQ(FormatDateTime(u"h:mm a/p", EncodeTime(11, 59, 0, 0), us), u"11:59 a");
}

TEST(FormatDateTime, GermanSettings) {
  const TFormatSettings de = test::GermanSettings();
  EXPECT_EQ(FormatDateTime(u"c", kSample, de), u"05.03.2024 14:07:09");
  EXPECT_EQ(FormatDateTime(u"dddddd", kSample, de), u"Dienstag, 5. M\u00e4rz 2024");
  EXPECT_EQ(FormatDateTime(u"ddd mmm", kSample, de), u"Di M\u00e4r");
  // The slash is a placeholder for the date separator of the settings, so it comes out as a dot
  // here.
  EXPECT_EQ(FormatDateTime(u"yyyy/mm/dd hh:nn", kSample, de), u"2024.03.05 14:07");
  EXPECT_EQ(FormatDateTime(u"h:nn AMPM", kSample, de), u"2:07 ");  // the German settings have no PM text
}

TEST(FormatDateTime, SelfReferringFormatsStop) {
  TFormatSettings s = test::UsSettings();
  // One blank in the first result comes from the outer "c" and one from the "c" inside the short
  // date format, whose own parts are no longer expanded.
  s.ShortDateFormat = u"c";
  s.LongTimeFormat = u"tt";
  s.ShortTimeFormat = u"t";
  // Only one level of nested formats is expanded, so this ends.
  EXPECT_EQ(FormatDateTime(u"c", kSample, s), u"  ");
  // Both time formats expand to themselves and so to nothing; only the literal hyphen is left.
  EXPECT_EQ(FormatDateTime(u"t-tt", kSample, s), u"-");
}

TEST(DateToStr, DateTimeAndBoth) {
  const TFormatSettings us = test::UsSettings();
  EXPECT_EQ(DateToStr(kSample, us), u"3/5/2024");
  EXPECT_EQ(TimeToStr(kSample, us), u"2:07:09 PM");
  EXPECT_EQ(DateTimeToStr(kSample, us), u"3/5/2024 2:07:09 PM");
  EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5), us), u"3/5/2024");  // midnight: no time
  // Day 0 is still written as a date, so a bare time of day passed to DateTimeToStr gains
  // 12/30/1899.
  EXPECT_EQ(DateTimeToStr(0.5, us), u"12/30/1899 12:00:00 PM");
  EXPECT_EQ(DateTimeToStr(-1.25, us), u"12/29/1899 6:00:00 AM");
}

struct ParseCase {
  const char16_t* text;
  bool ok;
  // Not looked at when ok is false; the tables put 0 there.
  TDateTime value;
};

// Taking the parser as a pointer lets one loop serve the date, time and combined forms. The
// tolerance of 1e-9 days is about 0.09 ms, so an error of a single millisecond still fails.
void ExpectParses(bool (*parse)(StringView, TDateTime&, const TFormatSettings&), const ParseCase* begin,
                  const ParseCase* end, const TFormatSettings& settings) {
  for (const ParseCase* c = begin; c != end; ++c) {
    // No case expects this value, so a parser that returns true without storing a result is
    // caught.
    TDateTime v = -12345;
    EXPECT_EQ(parse(c->text, v, settings), c->ok) << StringToUtf8(c->text);
    if (c->ok) {
      EXPECT_NEAR(v, c->value, 1e-9) << StringToUtf8(c->text);
    }
  }
}

// Supplies the year that parsing fills in when the text has none, so those cases do not go stale.
int ThisYear() {
  int y, m, d;
  DecodeDate(Date(), y, m, d);
  return y;
}

TEST(StrToDate, UsOrderAndSeparators) {
  const TDateTime march5 = EncodeDate(2024, 3, 5);
  // Two-digit years go through the century window, giving 2030 for 30 but 1999 for 99. A separator
  // after a full date is accepted, but "3/5/" fails because a separator after the second part
  // demands a year.
  const ParseCase cases[] = {
      {u"3/5/2024", true, march5},
      {u" 3 / 5 / 2024 ", true, march5},
      {u"03/05/2024", true, march5},
      {u"3/5/2024/", true, march5},  // a trailing separator is allowed
      {u"3/5/24", true, march5},
      {u"3/5/30", true, EncodeDate(2030, 3, 5)},
      {u"3/5/99", true, EncodeDate(1999, 3, 5)},
      {u"3/5/0099", true, EncodeDate(99, 3, 5)},  // four digits: the year as written
      {u"3/5", true, EncodeDate(ThisYear(), 3, 5)},
      {u"2/29/2023", false, 0},
      {u"13/5/2024", false, 0},
      {u"3/5/2024x", false, 0},
      {u"3-5-2024", false, 0},
      {u"3/5/20245", false, 0},
      {u"3/5/", false, 0},
      {u"3", false, 0},
      {u"", false, 0},
      {u"3/5/2024 10:00", false, 0},
  };
  ExpectParses(TryStrToDate, std::begin(cases), std::end(cases), test::UsSettings());
}

TEST(StrToDate, CenturyWindowZeroMeansThisCentury) {
  TFormatSettings s = test::UsSettings();
  s.TwoDigitYearCenturyWindow = 0;
  // Integer division drops the last two digits: 2024 / 100 * 100 + 99 is 2099, where the unchanged
  // US settings give 1999.
  EXPECT_EQ(StrToDate(u"3/5/99", s), EncodeDate(ThisYear() / 100 * 100 + 99, 3, 5));
}

TEST(StrToDate, GermanAndYearFirstOrders) {
  // The day comes first here, so "12.31.1999" asks for month 31 and is refused, not silently
  // swapped.
  const ParseCase german[] = {
      {u"05.03.2024", true, EncodeDate(2024, 3, 5)},
      {u"5.3.24", true, EncodeDate(2024, 3, 5)},
      {u"31.12.1999", true, EncodeDate(1999, 12, 31)},
      {u"05/03/2024", false, 0},
      {u"12.31.1999", false, 0},
  };
  ExpectParses(TryStrToDate, std::begin(german), std::end(german), test::GermanSettings());

  TFormatSettings iso = test::UsSettings();
  iso.ShortDateFormat = u"yyyy-MM-dd";
  iso.DateSeparator = u'-';
  // The order of the parts comes from the short date format. With only two parts the year is the
  // one left out, so "03-05" is 5 March.
  const ParseCase ymd[] = {{u"2024-03-05", true, EncodeDate(2024, 3, 5)}, {u"03-05", true, EncodeDate(ThisYear(), 3, 5)}};
  ExpectParses(TryStrToDate, std::begin(ymd), std::end(ymd), iso);
}

TEST(StrToTime, HoursMinutesSecondsAndMarkers) {
  // With a marker the hour must be 1 to 12, so "13:00 PM" and "0:30 AM" fail. 12 AM becomes hour
  // 0, while 12 PM stays 12.
  const ParseCase cases[] = {
      {u"14:07", true, EncodeTime(14, 7, 0, 0)},
      {u"2:07 PM", true, EncodeTime(14, 7, 0, 0)},
      {u"2:07:09 pm", true, EncodeTime(14, 7, 9, 0)},
      {u"PM 2:07", true, EncodeTime(14, 7, 0, 0)},
      {u"12:00 AM", true, 0},
      {u"12:30 PM", true, EncodeTime(12, 30, 0, 0)},
      {u"14:07:09.045", true, EncodeTime(14, 7, 9, 45)},
      {u" 14 : 07 ", true, EncodeTime(14, 7, 0, 0)},
      {u"14", true, EncodeTime(14, 0, 0, 0)},
      {u"13:00 PM", false, 0},
      {u"0:30 AM", false, 0},
      {u"25:00", false, 0},
      {u"14:60", false, 0},
      {u"14:", false, 0},
      {u"14:07 xyz", false, 0},
      {u"", false, 0},
  };
  ExpectParses(TryStrToTime, std::begin(cases), std::end(cases), test::UsSettings());

  TFormatSettings s = test::GermanSettings();
  s.TimeAMString = u"vorm.";
  s.TimePMString = u"nachm.";
  // Markers match without regard to case. The digits after the decimal separator count
  // milliseconds, so ",5" is 5 ms and not half a second.
  const ParseCase german[] = {{u"14:07", true, EncodeTime(14, 7, 0, 0)},
                              {u"2:07 NACHM.", true, EncodeTime(14, 7, 0, 0)},
                              {u"14:07:09,5", true, EncodeTime(14, 7, 9, 5)}};
  ExpectParses(TryStrToTime, std::begin(german), std::end(german), s);
}

TEST(StrToDateTime, DateTimeOrBoth) {
  // The text holds whole seconds only, so the 45 ms of kSample are taken off. For a date before
  // day 0 the time is subtracted: -1 - 0.25 = -1.25.
  const ParseCase cases[] = {
      {u"3/5/2024 2:07:09 PM", true, kSample - EncodeTime(0, 0, 0, 45)},
      {u"3/5/2024", true, EncodeDate(2024, 3, 5)},
      {u"2:07 PM", true, EncodeTime(14, 7, 0, 0)},
      {u"12/29/1899 6:00 AM", true, -1.25},
      {u"3/5/2024 junk", false, 0},
      {u"3/5/2024 25:00", false, 0},
  };
  ExpectParses(TryStrToDateTime, std::begin(cases), std::end(cases), test::UsSettings());
}

TEST(StrToDateTime, ReadsBackWhatTheFormatsWrite) {
  // Times are whole seconds because the formats write nothing finer. The 1850 date is negative, so
  // its time is subtracted to mean 08:30 on that same day.
  const TDateTime values[] = {EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 59, 0), EncodeDate(2024, 2, 29),
                              EncodeDate(1850, 6, 1) - EncodeTime(8, 30, 0, 0)};
  for (const TFormatSettings& s : {test::UsSettings(), test::GermanSettings()}) {
    for (TDateTime v : values) {
      EXPECT_NEAR(StrToDateTime(DateTimeToStr(v, s), s), v, 1e-9) << v;
      // Truncation toward zero finds the day for negative values too; rounding down would give the
      // day before.
      EXPECT_EQ(StrToDate(DateToStr(v, s), s), std::trunc(v)) << v;
    }
  }
}

TEST(StrToDateTime, BadTextRaisesPlatformMessages) {
  struct Case {
    // Default arguments are lost in a call through a pointer, so the loop has to pass the global
    // settings itself.
    TDateTime (*parse)(StringView, const TFormatSettings&);
    const char16_t* message;
  };
  const Case cases[] = {{StrToDate, u"'x' is not a valid date"},
                        {StrToTime, u"'x' is not a valid time"},
                        {StrToDateTime, u"'x' is not a valid date and time"}};
  for (const Case& c : cases) {
    try {
      c.parse(u"x", FormatSettings);
      ADD_FAILURE() << StringToUtf8(c.message);
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  // The Def forms return the given fallback where the plain forms raise.
  EXPECT_EQ(StrToDateDef(u"x", 7), 7);
  EXPECT_EQ(StrToTimeDef(u"x", 0.5), 0.5);
  EXPECT_EQ(StrToDateTimeDef(u"x", 8), 8);
}

}  // namespace
}  // namespace qk
