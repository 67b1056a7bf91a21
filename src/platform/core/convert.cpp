/*
 * Turns floating point and boolean values into text and back. FloatToStrF gets decimal digits in
 * two steps, truncation by the C library and then one decimal rounding, and hands them to the
 * layout function for the chosen format. In the other direction TryStrToFloat checks the shape of
 * the text itself and gives strtod_l only what passed; the other float and boolean readers build
 * on it. Separators and the currency string come from TFormatSettings.
 */
#include "platform/core/convert.h"

#include "platform/core/ansistrings.h"
#include "platform/core/cutf8locale_p.h"
#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"

#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qk {
namespace {

constexpr int kMaxPrecision = 18;

// A finite value as decimal digits: value = 0.d1d2...dn x 10^Exponent.
// Zero has no digits. Digits carry no trailing zeros.
struct TDecimal {
  // Twenty characters without a terminator, exactly what TruncatedDigits writes: one digit and the
  // 19 after the point. A larger kMaxPrecision needs those counts raised as well.
  char Digits[kMaxPrecision + 2];
  int Count = 0;
  int Exponent = 0;
  bool Negative = false;
};

// Digits of |value| truncated (not rounded) to 20 significant digits.
// Truncation composes, so rounding at any position up to 19 from these digits
// is exact: the first dropped digit decides, 5 or more rounds away from zero.
// The C library prints the exact binary value and honours the rounding mode.
TDecimal TruncatedDigits(long double value) {
  TDecimal d;
  d.Negative = std::signbit(value);
  if (value == 0) return d;
  char text[48];
  // The caller's arithmetic depends on this mode, so it is changed for the one call and put back.
  const int mode = std::fegetround();
  std::fesetround(FE_TOWARDZERO);
  std::snprintf(text, sizeof text, "%.19Le", std::fabs(value));
  std::fesetround(mode);
  // text is "d.ddddddddddddddddddde+x"
  d.Digits[0] = text[0];
  std::memcpy(d.Digits + 1, text + 2, 19);
  d.Count = 20;
  // 1234.5 prints as 1.2345000000000000000e+03. Moving the point before the first digit adds one,
  // so Exponent becomes 4.
  d.Exponent = std::atoi(std::strchr(text, 'e') + 1) + 1;
  return d;
}

// Keeps `keep` significant digits, rounding half away from zero.
void RoundDigits(TDecimal& d, int keep) {
  if (d.Count == 0) return;
  // The value is below a tenth of the last place kept: 0.00048828125 at two decimals has Exponent
  // -3, so keep is -1 and the result is zero.
  if (keep < 0) {
    d.Count = 0;
  } else if (keep < d.Count) {
    const bool up = d.Digits[keep] >= '5';
    d.Count = keep;
    if (up) {
      // Nines passed by the carry become zeros and are dropped: 1.99609375 cut to three digits
      // leaves just 2.
      int i = keep - 1;
      while (i >= 0 && d.Digits[i] == '9') --i;
      if (i >= 0) {
        ++d.Digits[i];
        d.Count = i + 1;
      } else {  // all nines, or nothing kept: the value becomes 10^Exponent
        // 99.75 at no decimals becomes digit 1 with Exponent 3, which is 100. With keep at 0,
        // 0.0078125 at two decimals becomes 1 with Exponent -1, which is 0.01.
        d.Digits[0] = '1';
        d.Count = 1;
        ++d.Exponent;
      }
    }
  }
  while (d.Count > 0 && d.Digits[d.Count - 1] == '0') --d.Count;
  if (d.Count == 0) {  // rounded to zero: no sign, no exponent
    d.Exponent = 0;
    d.Negative = false;
  }
}

TDecimal ToDecimal(long double value, int precision) {
  TDecimal d = TruncatedDigits(value);
  RoundDigits(d, precision);
  return d;
}

// Rounded both to `precision` significant digits and to `decimals` places.
TDecimal ToDecimalFixed(long double value, int precision, int decimals) {
  TDecimal d = TruncatedDigits(value);
  // Exponent is the number of digits before the point, so adding decimals gives the significant
  // digits to keep. 1234.5678 at two decimals keeps 4 + 2 = 6 digits, or fewer if precision is
  // smaller.
  RoundDigits(d, std::min(precision, d.Exponent + decimals));
  return d;
}

void AppendExponent(String& out, int exponent, bool plusSign, int minDigits) {
  out += u'E';
  if (exponent < 0) out += u'-';
  else if (plusSign) out += u'+';
  String digits = IntToStr(exponent < 0 ? -exponent : exponent);
  if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), u'0');
  out += digits;
}

String GeneralText(const TDecimal& d, int precision, int expDigits, const TFormatSettings& fs) {
  if (d.Count == 0) return u"0";
  String out;
  if (d.Negative) out += u'-';
  // A whole part longer than precision takes scientific form. At the small end 0.0001 (Exponent
  // -3) is still written out, while 0.00001 becomes 1E-5.
  if (d.Exponent > precision || d.Exponent < -3) {
    out += Char(d.Digits[0]);
    if (d.Count > 1) {
      out += fs.DecimalSeparator;
      out.append(d.Digits + 1, d.Digits + d.Count);
    }
    AppendExponent(out, d.Exponent - 1, false, expDigits);
  } else if (d.Exponent <= 0) {
    out += u'0';
    out += fs.DecimalSeparator;
    out.append(-d.Exponent, u'0');
    out.append(d.Digits, d.Digits + d.Count);
  } else {
    const int whole = std::min(d.Exponent, d.Count);
    out.append(d.Digits, d.Digits + whole);
    // Puts back the trailing zeros that rounding stripped: 1200 is held as 12 with Exponent 4.
    out.append(d.Exponent - whole, u'0');
    if (d.Count > d.Exponent) {
      out += fs.DecimalSeparator;
      out.append(d.Digits + d.Exponent, d.Digits + d.Count);
    }
  }
  return out;
}

// Fills up to precision digits with zeros, unlike GeneralText. 1234.5 at precision 4 with three
// exponent digits gives 1.235E+003.
String ExponentText(const TDecimal& d, int precision, int expDigits, const TFormatSettings& fs) {
  String out;
  if (d.Negative) out += u'-';
  out += d.Count > 0 ? Char(d.Digits[0]) : u'0';
  if (precision > 1) {
    out += fs.DecimalSeparator;
    for (int i = 1; i < precision; ++i) out += i < d.Count ? Char(d.Digits[i]) : u'0';
  }
  AppendExponent(out, d.Count > 0 ? d.Exponent - 1 : 0, true, std::max(expDigits, 1));
  return out;
}

// The unsigned fixed-point text of d, with thousand separators when asked.
String FixedDigits(const TDecimal& d, int decimals, bool thousands, const TFormatSettings& fs) {
  // Positions outside the stored digits read as zero. 0.05 at two decimals has Exponent -1 and
  // firstIndex -2, which gives the leading 0; positions -1 and 0 then give 05.
  auto digitAt = [&](int i) { return i >= 0 && i < d.Count ? Char(d.Digits[i]) : u'0'; };
  String out;
  const int whole = std::max(d.Exponent, 1);
  const int firstIndex = d.Exponent - whole;  // a leading "0" when the value is below one
  for (int i = 0; i < whole; ++i) {
    // Groups count back from the point: 1234567 gets separators before the 2 and the 5. A zero
    // ThousandSeparator turns grouping off.
    if (thousands && i > 0 && (whole - i) % 3 == 0 && fs.ThousandSeparator != 0) out += fs.ThousandSeparator;
    out += digitAt(firstIndex + i);
  }
  if (decimals > 0) {
    out += fs.DecimalSeparator;
    for (int i = 0; i < decimals; ++i) out += digitAt(d.Exponent + i);
  }
  return out;
}

// Currency patterns: '$' stands for the currency string, '1' for the number.
constexpr const char16_t* kPositiveCurrency[] = {u"$1", u"1$", u"$ 1", u"1 $"};
constexpr const char16_t* kNegativeCurrency[] = {
    u"($1)", u"-$1",  u"$-1",  u"$1-",  u"(1$)", u"-1$",   u"1-$",   u"1$-",
    u"-1 $", u"-$ 1", u"1 $-", u"$ 1-", u"$ -1", u"1- $", u"($ 1)", u"(1 $)"};

// number comes unsigned, as the negative patterns bring the minus or the parentheses. A format
// outside its table falls back to entry 0.
String CurrencyText(const TDecimal& d, const String& number, const TFormatSettings& fs) {
  const char16_t* pattern;
  if (d.Negative)
    pattern = kNegativeCurrency[fs.NegCurrFormat >= 0 && fs.NegCurrFormat < 16 ? fs.NegCurrFormat : 0];
  else
    pattern = kPositiveCurrency[fs.CurrencyFormat >= 0 && fs.CurrencyFormat < 4 ? fs.CurrencyFormat : 0];
  String out;
  for (const char16_t* p = pattern; *p; ++p) {
    if (*p == u'$') out += fs.CurrencyString;
    else if (*p == u'1') out += number;
    else out += *p;
  }
  return out;
}

}  // namespace

String FloatToStrF(long double value, TFloatFormat format, int precision, int digits,
                   const TFormatSettings& settings) {
  if (std::isnan(value)) return u"NAN";
  if (std::isinf(value)) return value < 0 ? u"-INF" : u"INF";
  precision = std::clamp(precision, 1, kMaxPrecision);
  switch (format) {
    case ffGeneral:
      return GeneralText(ToDecimal(value, precision), precision, std::clamp(digits, 0, 4), settings);
    case ffExponent:
      return ExponentText(ToDecimal(value, precision), precision, std::clamp(digits, 0, 4), settings);
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
      const int decimals = std::clamp(digits, 0, kMaxPrecision);
      const TDecimal d = ToDecimalFixed(value, precision, decimals);
      // The whole part needs more digits than precision allows, so general form is used, without
      // grouping or currency string: 1234567 at precision 4 and two decimals gives 1.235E06. The
      // test follows the rounding, which can itself lengthen the whole part, as from 9999.75 to
      // 10000.
      if (d.Exponent > precision)
        return GeneralText(ToDecimal(value, precision), precision, std::min(decimals, 4), settings);
      String number = FixedDigits(d, decimals, format != ffFixed, settings);
      if (format == ffCurrency) return CurrencyText(d, number, settings);
      return d.Negative ? u"-" + number : number;
    }
  }
  return String();
}

String FloatToStr(long double value, const TFormatSettings& settings) {
  // Fifteen digits hide the noise of binary fractions, so 0.1 prints as 0.1; a double that needs
  // 17 digits does not read back exactly.
  return FloatToStrF(value, ffGeneral, 15, 0, settings);
}

// Writes value only on success. Spaces around the number are dropped.
bool TryStrToFloat(StringView text, double& value, const TFormatSettings& settings) {
  size_t i = 0, end = text.size();
  while (i < end && text[i] == u' ') ++i;
  while (end > i && text[end - 1] == u' ') --end;
  const StringView body = text.substr(i, end - i);
  // The platform writes these for NaN and the infinities; read them back.
  const StringView unsignedBody = !body.empty() && (body[0] == u'+' || body[0] == u'-') ? body.substr(1) : body;
  if (SameText(unsignedBody, u"INF")) {
    value = body[0] == u'-' ? -HUGE_VAL : HUGE_VAL;
    return true;
  }
  // Compared with any sign in place, so a signed NAN, unlike a signed INF, is refused below for
  // want of digits.
  if (SameText(body, u"NAN")) {
    value = std::nan("");
    return true;
  }

  // Copy into C syntax, checking the shape on the way.
  std::string c;
  c.reserve(body.size());
  size_t p = 0;
  if (p < body.size() && (body[p] == u'+' || body[p] == u'-')) c += char(body[p++]);
  int mantissaDigits = 0;
  bool point = false;
  for (; p < body.size(); ++p) {
    const Char ch = body[p];
    if (ch >= u'0' && ch <= u'9') {
      c += char(ch);
      ++mantissaDigits;
    } else if (ch == settings.DecimalSeparator && !point) {
      c += '.';
      point = true;
    } else {
      break;
    }
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, a lone point or an empty
  // text does not.
  if (mantissaDigits == 0) return false;
  if (p < body.size() && (body[p] == u'e' || body[p] == u'E')) {
    c += 'e';
    ++p;
    if (p < body.size() && (body[p] == u'+' || body[p] == u'-')) c += char(body[p++]);
    const size_t firstExponentDigit = p;
    for (; p < body.size() && body[p] >= u'0' && body[p] <= u'9'; ++p) c += char(body[p]);
    if (p == firstExponentDigit) return false;
  }
  // Something else stopped the scan, such as a second point or the x of "0x10", which strtod_l
  // alone would accept.
  if (p != body.size()) return false;

  // strtod_l sets errno on a range error but does not clear it first. The copy is written with
  // '.', so the parse is given its own locale instead of the process's.
  errno = 0;
  const double parsed = strtod_l(c.c_str(), nullptr, CUtf8Locale());
  if (errno == ERANGE && std::isinf(parsed)) return false;  // overflow; underflow gives zero
  value = parsed;
  return true;
}

double StrToFloat(StringView text, const TFormatSettings& settings) {
  double value;
  if (!TryStrToFloat(text, value, settings))
    throw EConvertError(u"'" + String(text) + u"' is not a valid floating point value");
  return value;
}

double StrToFloatDef(StringView text, double defaultValue, const TFormatSettings& settings) {
  double value;
  return TryStrToFloat(text, value, settings) ? value : defaultValue;
}

String BoolToStr(bool value, bool useBoolStrs) {
  if (useBoolStrs) return value ? u"True" : u"False";
  return value ? u"-1" : u"0";
}

// Numbers are tried first, and any but zero counts as true, 0.5 and INF included. NAN is neither a
// usable number nor one of the words, so it is refused.
bool TryStrToBool(StringView text, bool& value) {
  double number;
  if (TryStrToFloat(text, number) && !std::isnan(number)) {
    value = number != 0;
    return true;
  }
  if (AnsiSameText(text, u"True")) {
    value = true;
    return true;
  }
  if (AnsiSameText(text, u"False")) {
    value = false;
    return true;
  }
  return false;
}

bool StrToBool(StringView text) {
  bool value;
  if (!TryStrToBool(text, value)) throw EConvertError(u"'" + String(text) + u"' is not a valid boolean value");
  return value;
}

bool StrToBoolDef(StringView text, bool defaultValue) {
  bool value;
  return TryStrToBool(text, value) ? value : defaultValue;
}

}  // namespace qk
