// Format and FormatDateTime with format texts from the input: format texts
// come from language files. Only EConvertError may come out.
#include "platform/core/datetime.h"
#include "platform/core/exceptions.h"
#include "platform/core/format.h"
#include "platform/core/utf.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

qk::TFormatSettings German() {
  qk::TFormatSettings s;
  s.ThousandSeparator = u'.';
  s.DecimalSeparator = u',';
  s.DateSeparator = u'.';
  s.CurrencyString = u"\u20ac";
  s.CurrencyFormat = 3;
  s.NegCurrFormat = 8;
  s.ShortDateFormat = u"dd.MM.yyyy";
  s.LongTimeFormat = u"hh:mm:ss";
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const qk::TFormatSettings us, german = German();
  const qk::TFormatSettings& settings = data[0] & 1 ? german : us;
  const qk::String format =
      qk::Utf8ToString(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  const qk::String text = u"text";
  int object = 0;
  try {
    qk::Format(format,
               {42, -7, INT64_MIN, 4294967295u, 3, 3.14159, -2.5e300, std::nan(""), HUGE_VAL, 0.0, 1e-320,
                u"wide", text, u'c', true, &object, nullptr, 12345678.9L},
               settings);
  } catch (const qk::EConvertError&) {
  }

  // Date formats may also come from a language file, as a setting or directly.
  qk::TFormatSettings dates = settings;
  dates.ShortDateFormat = format;
  dates.LongTimeFormat = format;
  const double values[] = {45356.5884, -1.25, 0, 2958465.99999, std::nan(""), 1e300};
  for (double v : values) {
    qk::FormatDateTime(format, v, settings);
    qk::DateTimeToStr(v, dates);
  }
  return 0;
}
