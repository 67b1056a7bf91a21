// The text-to-value conversions on random text and with random separators:
// INI values and component properties are read with them.
#include "platform/core/convert.h"
#include "platform/core/datetime.h"
#include "platform/core/utf.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  qk::TFormatSettings s;
  // The first bytes choose the separators and the date order.
  s.DecimalSeparator = static_cast<qk::Char>(data[0]);
  s.DateSeparator = static_cast<qk::Char>(data[1]);
  s.TimeSeparator = static_cast<qk::Char>(data[2]);
  const char16_t* orders[] = {u"M/d/yyyy", u"dd.MM.yyyy", u"yyyy-MM-dd", u""};
  s.ShortDateFormat = orders[data[3] % 4];
  s.TwoDigitYearCenturyWindow = data[3] >> 4;
  if (data[3] & 4) s.TimeAMString = s.TimePMString = u"";

  const qk::String text = qk::Utf8ToString(std::string_view(reinterpret_cast<const char*>(data + 4), size - 4));
  double number;
  qk::TDateTime date;
  bool flag;
  if (qk::TryStrToFloat(text, number, s)) qk::FloatToStr(number, s);
  if (qk::TryStrToDate(text, date, s)) qk::DateToStr(date, s);
  if (qk::TryStrToTime(text, date, s)) qk::TimeToStr(date, s);
  if (qk::TryStrToDateTime(text, date, s)) qk::DateTimeToStr(date, s);
  qk::TryStrToBool(text, flag);
  return 0;
}
