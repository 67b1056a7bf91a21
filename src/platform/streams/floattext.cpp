/*
 * Turns real and currency values into decimal text and back. Parsing splits the text into sign,
 * digits and a power of ten, then rounds once to the target: std::from_chars serves float and
 * double, exact big-integer division the extended values, and rounding of the digit string
 * currency. Formatting takes the shortest digits from std::to_chars when a float or double holds
 * the value; other extended values try growing precisions until DecimalToExtended gives the same
 * bits back. FormatDecimal then lays the digits out. The formatter and parser of extended values
 * must agree on the 17-digit limit, or text would read back as another value.
 */
#include "platform/streams/floattext.h"

#include "platform/core/utf.h"
#include "platform/streams/biguint_p.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace qk {

using detail::TBigUInt;

namespace {

// Digits × 10^Exponent; Digits has no leading zeros and is empty for zero.
struct TDecimal {
  bool Negative = false;
  std::string Digits;
  std::int64_t Exponent = 0;
};

// Also the border between two readings: TryParseExtended tries text of up to this many digits as a
// double first, so TryFormatExtended starts one digit higher for values that no double holds.
constexpr int MaxDoubleDigits = 17;
constexpr int MaxExtendedDigits = 21;  // enough for any 64-bit mantissa
// Far beyond any extended value; keeps exponent arithmetic small.
constexpr std::int64_t ExponentLimit = 100000;

// Succeeds only if the whole text fits the grammar, with a digit on both sides of a point, so "5."
// and ".5" fail. Leading zeros go and trailing ones stay: "-0.0250E2" collects "00250" with four
// fraction digits and gives Digits "250" and Exponent 2 - 4 = -2. Negative may already be set when
// it fails.
bool ParseDecimal(StringView text, TDecimal& result) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == u'-') {
    result.Negative = true;
    ++i;
  }
  auto isDigit = [&](std::size_t at) { return at < text.size() && text[at] >= u'0' && text[at] <= u'9'; };
  if (!isDigit(i)) return false;
  std::string digits;
  std::int64_t fractionDigits = 0;
  for (; isDigit(i); ++i) digits += static_cast<char>(text[i]);
  if (i < text.size() && text[i] == u'.') {
    ++i;
    if (!isDigit(i)) return false;
    for (; isDigit(i); ++i, ++fractionDigits) digits += static_cast<char>(text[i]);
  }
  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    if (!isDigit(i)) return false;
    // Capped at each step, so an exponent of any length cannot overflow the integer.
    for (; isDigit(i); ++i) exponent = std::min(exponent * 10 + (text[i] - u'0'), ExponentLimit);
    if (negative) exponent = -exponent;
  }
  if (i != text.size()) return false;
  const auto first = digits.find_first_not_of('0');
  result.Digits = first == std::string::npos ? std::string() : digits.substr(first);
  result.Exponent = exponent - fractionDigits;
  return true;
}

// The shortest digits of a finite float or double, from the scientific text
// of std::to_chars: Digits × 10^Exponent.
template <class F>
TDecimal ShortestDigits(F value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  TDecimal result;
  std::size_t i = 0;
  if (text[i] == '-') {
    result.Negative = true;
    ++i;
  }
  const auto e = text.find('e');
  for (; i < e; ++i)
    if (text[i] != '.') result.Digits += text[i];
  int exponent = 0;
  // from_chars accepts a minus but no plus, so a plus is stepped over.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  while (result.Digits.size() > 1 && result.Digits.back() == '0') result.Digits.pop_back();
  // The text has one digit before the point, the result none after it: "2.5e+10" becomes "25" with
  // exponent 10 - 1 = 9.
  result.Exponent = exponent - static_cast<std::int64_t>(result.Digits.size() - 1);
  if (result.Digits == "0") result.Digits.clear();
  return result;
}

// "1.5", "0.001", "100.0", "2.5E10", "1E-5": a point or an exponent always.
String FormatDecimal(const TDecimal& value) {
  std::string text = value.Negative ? "-" : "";
  if (value.Digits.empty()) return AsciiToString(text + "0.0");
  const std::string& d = value.Digits;
  // The exponent of the first digit, which alone picks the layout: "25" with Exponent 9 has e =
  // 10.
  const std::int64_t e = value.Exponent + static_cast<std::int64_t>(d.size()) - 1;
  if (e >= 15 || e < -4) {
    text += d[0];
    if (d.size() > 1) text += "." + d.substr(1);
    text += "E" + std::to_string(e);
  } else if (e >= 0) {
    // "1" with Exponent 2 needs three integer digits and is filled up to "100.0"; "15" with
    // Exponent -1 needs one and is split into "1.5".
    const auto integerDigits = static_cast<std::size_t>(e + 1);
    if (d.size() <= integerDigits) {
      text += d + std::string(integerDigits - d.size(), '0') + ".0";
    } else {
      text += d.substr(0, integerDigits) + "." + d.substr(integerDigits);
    }
  } else {
    text += "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + d;
  }
  return AsciiToString(text);
}

// Writes the form std::from_chars reads; it needs at least one digit, so the empty string of zero
// becomes "0".
std::string Narrow(const TDecimal& value) {
  return (value.Negative ? "-" : "") + (value.Digits.empty() ? std::string("0") : value.Digits) + "e" +
         std::to_string(value.Exponent);
}

template <class F>
bool ParseNearest(const TDecimal& value, F& result) {
  const std::string text = Narrow(value);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(result);
}

// Digits × 10^Exponent rounded to the extended format, ties to even.
bool DecimalToExtended(TDecimal value, TExtended80& result) {
  // The value stays the same, while the big integers below get smaller.
  while (!value.Digits.empty() && value.Digits.back() == '0') {
    value.Digits.pop_back();
    ++value.Exponent;
  }
  const auto length = static_cast<std::int64_t>(value.Digits.size());
  // Beyond 1.2E4932 overflows; below 1E-4952, under half the smallest
  // denormal, is zero.
  if (length == 0 || length + value.Exponent < -4952) {
    result = PackExtended(value.Negative, 0, 0);
    return true;
  }
  // Only a coarse bound: 2E4932 passes it and is refused at the end, once its biased exponent is
  // known.
  if (length - 1 + value.Exponent > 4933) return false;

  // The value is held exactly as a fraction of two integers, so the only rounding is the one done
  // below.
  TBigUInt numerator = TBigUInt::FromDecimal(value.Digits), denominator(1);
  if (value.Exponent >= 0)
    numerator.MulPow10(static_cast<int>(value.Exponent));
  else
    denominator.MulPow10(static_cast<int>(-value.Exponent));
  // A quotient of 66 or 67 bits leaves two bits beyond the 64 kept.
  const int shift = 66 - (numerator.BitLength() - denominator.BitLength());
  if (shift > 0)
    numerator.ShiftLeft(shift);
  else
    denominator.ShiftLeft(-shift);
  const TBigUInt quotient = numerator.DivMod(denominator);
  // The division leaves its remainder in numerator. If it is not zero, the value lies a little
  // above the quotient, and an apparent tie is really above half.
  const bool sticky = !numerator.IsZero();

  // value = quotient × 2^-shift; keep 64 bits, fewer for a denormal.
  const int bits = quotient.BitLength();
  const int top = bits - 1 - shift;
  // The exponent of the lowest bit kept, which cannot go below that of a denormal. For "1" the
  // shift is 66 and the quotient 2^66, so top is 0, lowest -63 and drop 3, which leaves 2^63 as
  // the mantissa.
  const int lowest = std::max(top - 63, ExtendedMinExponent);
  const int drop = lowest + shift;
  // Even the leading bit lies below the half bit here, so the value is under half the smallest
  // denormal.
  if (drop > bits) {
    result = PackExtended(value.Negative, 0, 0);
    return true;
  }
  std::uint64_t kept = quotient.Bits(drop);
  const bool halfBit = (quotient.Bits(drop - 1) & 1) != 0;
  const bool below = sticky || quotient.AnyBitBelow(drop - 1);
  int exponent = lowest;
  if (halfBit && (below || (kept & 1))) {
    // Adding one to 64 set bits wraps to 0. The true result is 2^64, stored as 2^63 with an
    // exponent one higher.
    if (++kept == 0) {
      kept = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  if (kept == 0) {
    result = PackExtended(value.Negative, 0, 0);
    return true;
  }
  int biased = 0;
  // Without the top bit set the value is a denormal and its biased exponent stays 0. A denormal
  // rounded up to 2^63 gets -16445 + 63 + 16383 = 1, the smallest normal exponent.
  if (kept >> 63) {
    biased = exponent + 63 + ExtendedBias;
    if (biased >= ExtendedMaxBiased) return false;
  }
  result = PackExtended(value.Negative, static_cast<std::uint16_t>(biased), kept);
  return true;
}

// The first `precision` significant digits of Mantissa × 2^Exponent, cut
// off; sticky tells whether anything nonzero was cut.
TDecimal LeadingDigits(const TExtendedParts& parts, int precision, bool& sticky) {
  // The exponent of the leading bit. The mantissa must not be zero: no power would then give the
  // wanted number of digits.
  const int top = parts.Exponent + 63 - std::countl_zero(parts.Mantissa);
  // floor(top × log10 2), give or take one; corrected below.
  std::int64_t power = (static_cast<std::int64_t>(top) * 30103 - (top < 0 ? 99999 : 0)) / 100000;
  // Scales the value so that its integer part has `precision` digits, and moves power by one when
  // the estimate was off. For 1000 at 22 digits, top is 9 and power starts at 2, which gives 23
  // digits; power 3 gives the 22 wanted.
  for (;;) {
    const std::int64_t scale = power - (precision - 1);
    TBigUInt numerator(parts.Mantissa), denominator(1);
    if (parts.Exponent >= 0)
      numerator.ShiftLeft(parts.Exponent);
    else
      denominator.ShiftLeft(-parts.Exponent);
    if (scale >= 0)
      denominator.MulPow10(static_cast<int>(scale));
    else
      numerator.MulPow10(static_cast<int>(-scale));
    TDecimal result;
    result.Negative = parts.Negative;
    result.Digits = numerator.DivMod(denominator).ToDecimal();
    result.Exponent = scale;
    const auto length = static_cast<int>(result.Digits.size());
    if (length == precision) {
      sticky = !numerator.IsZero();
      return result;
    }
    power += length > precision ? 1 : -1;
  }
}

// Exactly `precision` significant digits of value (with sticky: of a value
// a little larger than its digits), rounded half to even.
TDecimal RoundDigits(const TDecimal& value, std::size_t precision, bool sticky) {
  TDecimal result = value;
  std::string& d = result.Digits;
  if (d.size() <= precision) {
    result.Exponent -= static_cast<std::int64_t>(precision - d.size());
    d.append(precision - d.size(), '0');
    return result;
  }
  const std::string dropped = d.substr(precision);
  result.Exponent += static_cast<std::int64_t>(dropped.size());
  d.resize(precision);
  // A dropped 5 is a tie only if nothing nonzero follows it, neither in the digits here nor in the
  // part cut off before, which sticky stands for.
  const bool beyondHalf = sticky || dropped.find_first_not_of('0', 1) != std::string::npos;
  const bool above = dropped[0] > '5' || (dropped[0] == '5' && beyondHalf);
  const bool tie = dropped[0] == '5' && !beyondHalf;
  if (above || (tie && (d.back() - '0') % 2 == 1)) {
    std::size_t i = d.size();
    while (i > 0 && d[i - 1] == '9') d[--i] = '0';
    // Every kept digit was a 9: "999" has become "000" and turns into "100" with the exponent one
    // higher, so the length stays the same.
    if (i == 0) {
      d.insert(d.begin(), '1');
      d.pop_back();
      ++result.Exponent;
    } else {
      ++d[i - 1];
    }
  }
  return result;
}

}  // namespace

bool TryFormatExtended(const TExtended80& value, String& text) {
  const TExtendedParts parts = DecodeExtended(value);
  if (parts.Kind == TExtendedKind::Zero) {
    text = parts.Negative ? u"-0.0" : u"0.0";
    return true;
  }
  if (parts.Kind != TExtendedKind::Finite) return false;
  const double nearest = ExtendedToDouble(value);
  // Compares the encodings, so only a value that a double holds exactly takes the short form.
  if (std::isfinite(nearest) && DoubleToExtended(nearest) == value) {
    text = FormatDecimal(ShortestDigits(nearest));
    return true;
  }
  // One digit more than ever kept, to round from.
  bool sticky;
  const TDecimal leading = LeadingDigits(parts, MaxExtendedDigits + 1, sticky);
  TDecimal rounded;
  // Each try rounds the same 22 leading digits, not the previous try's result, because rounding
  // twice could turn a value just below a tie the wrong way. Trailing zeros are kept, since the
  // text needs at least 18 digits to be read as an extended value.
  for (int precision = MaxDoubleDigits + 1; precision <= MaxExtendedDigits; ++precision) {
    rounded = RoundDigits(leading, static_cast<std::size_t>(precision), sticky);
    TExtended80 back;
    if (DecimalToExtended(rounded, back) && back == value) break;
  }
  text = FormatDecimal(rounded);
  return true;
}

bool TryFormatDouble(double value, String& text) {
  if (!std::isfinite(value)) return false;
  text = FormatDecimal(ShortestDigits(value));
  return true;
}

bool TryFormatSingle(float value, String& text) {
  if (!std::isfinite(value)) return false;
  // Works on the float itself: widened to double, 0.1f would need many more digits than "0.1".
  text = FormatDecimal(ShortestDigits(value));
  return true;
}

String FormatCurrency(std::int64_t scaled) {
  // Negated as unsigned, because the lowest 64-bit integer has no positive counterpart.
  const std::uint64_t magnitude =
      scaled < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
  std::string fraction = std::to_string(magnitude % 10000);
  // The remainder loses its leading zeros as a number: 10500 leaves 500, which is padded to "0500"
  // and then trimmed, giving "1.05". One digit always stays, so 20000 gives "2.0".
  fraction.insert(0, 4 - fraction.size(), '0');
  while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
  return AsciiToString((scaled < 0 ? "-" : "") + std::to_string(magnitude / 10000) + "." + fraction);
}

bool TryParseExtended(StringView text, TExtended80& value) {
  TDecimal decimal;
  if (!ParseDecimal(text, decimal)) return false;
  double nearest;
  // A short number outside the range of doubles, such as 1E400, fails here and is rounded to the
  // extended format below.
  if (decimal.Digits.size() <= MaxDoubleDigits && ParseNearest(decimal, nearest)) {
    // from_chars gives +0 for "-0": keep the sign.
    value = DoubleToExtended(decimal.Negative ? -std::fabs(nearest) : nearest);
    return true;
  }
  return DecimalToExtended(decimal, value);
}

bool TryParseDouble(StringView text, double& value) {
  TDecimal decimal;
  if (!ParseDecimal(text, decimal)) return false;
  // Zero is answered here with its sign, whatever its exponent.
  if (decimal.Digits.empty()) {
    value = decimal.Negative ? -0.0 : 0.0;
    return true;
  }
  return ParseNearest(decimal, value);
}

bool TryParseSingle(StringView text, float& value) {
  TDecimal decimal;
  if (!ParseDecimal(text, decimal)) return false;
  if (decimal.Digits.empty()) {
    value = decimal.Negative ? -0.0f : 0.0f;
    return true;
  }
  // Rounds straight to float; going through a double would round twice and could miss the nearest
  // float.
  return ParseNearest(decimal, value);
}

bool TryParseCurrency(StringView text, std::int64_t& scaled) {
  TDecimal decimal;
  if (!ParseDecimal(text, decimal)) return false;
  // Digits × 10^(Exponent + 4) as an integer: the digits before the point
  // of that scaled number, the rest rounded away.
  const std::int64_t point = static_cast<std::int64_t>(decimal.Digits.size()) + decimal.Exponent + 4;
  // The largest 64-bit integer has 19 digits and Digits has no leading zeros, so a nonzero number
  // with a higher point cannot fit.
  if (point > 19) return false;
  if (point < 0) {  // below half of the last decimal kept
    scaled = 0;
    return true;
  }
  std::string integer;
  bool roundUp = false;
  // "2.5" is "25" with Exponent -1, so point is 2 - 1 + 4 = 5 and the scaled integer is "25000".
  if (point >= static_cast<std::int64_t>(decimal.Digits.size())) {
    integer = decimal.Digits + std::string(static_cast<std::size_t>(point) - decimal.Digits.size(), '0');
  } else {
    // With point 0 nothing is kept and the integer counts as an even 0: "0.00005" is a tie and
    // gives 0, "0.00006" rounds up to 1, which is 0.0001.
    const auto kept = static_cast<std::size_t>(point);
    integer = decimal.Digits.substr(0, kept);
    const std::string dropped = decimal.Digits.substr(kept);
    const bool above = dropped[0] > '5' ||
                       (dropped[0] == '5' && dropped.find_first_not_of('0', 1) != std::string::npos);
    const bool tie = dropped[0] == '5' && !above;
    roundUp = above || (tie && !integer.empty() && (integer.back() - '0') % 2 == 1);
  }
  std::uint64_t magnitude = 0;
  for (char c : integer) {
    // Checked before multiplying, so the sum cannot wrap around and pass the limit below.
    if (magnitude > (std::numeric_limits<std::uint64_t>::max() - 9) / 10) return false;
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (roundUp) ++magnitude;
  // The negative side reaches one further: -922337203685477.5808 is accepted, the same number
  // without its sign is not.
  const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) +
                              (decimal.Negative ? 1 : 0);
  if (magnitude > limit) return false;
  // Negated while unsigned, because the magnitude of the lowest value does not fit the signed
  // type.
  scaled = decimal.Negative ? static_cast<std::int64_t>(std::uint64_t{0} - magnitude)
                            : static_cast<std::int64_t>(magnitude);
  return true;
}

}  // namespace qk
