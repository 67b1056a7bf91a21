/*
 * Expands a format text against its arguments in one pass from left to right. Run copies literal
 * text and hands each "%" to Specifier, which parses the options, lets Value append the converted
 * argument to FOut, then pads what was appended. FArgIndex is the shared cursor: "*" numbers and
 * converted values both draw from it in the order they occur, and an explicit index moves it. An
 * error leaves by EConvertError, so no partial result reaches the caller.
 */
#include "platform/core/format.h"

#include "platform/core/convert.h"
#include "platform/core/exceptions.h"

#include <algorithm>

namespace qk {
namespace {

// Widths, precisions and indexes beyond this are refused as a bad format: a
// format text may come from a language file and must not ask for gigabytes.
constexpr int kMaxFormatNumber = 0xFFFF;

class TFormatter {
public:
  // FArgs points into the array behind the initializer list, and FFormat and FSettings also refer
  // to the caller's data, so a formatter must not outlive the call it was made for.
  TFormatter(StringView format, std::initializer_list<TVarRec> args, const TFormatSettings& settings)
      : FFormat(format), FArgs(args.begin()), FArgCount(args.size()), FSettings(settings) {
    FOut.reserve(format.size() + 16 * args.size());
  }

  String Run() {
    size_t i = 0;
    while (i < FFormat.size()) {
      const size_t percent = FFormat.find(u'%', i);
      if (percent == StringView::npos) {
        FOut.append(FFormat, i);
        break;
      }
      FOut.append(FFormat, i, percent - i);
      // Specifier returns the position after the type letter, so the scan resumes there and a "%"
      // already handled is not seen again.
      i = Specifier(percent + 1);
    }
    // A member is not moved implicitly on return. The move gives FOut away, so Run is good for one
    // call per formatter.
    return std::move(FOut);
  }

private:
  [[noreturn]] void Invalid() const {
    throw EConvertError(u"Format '" + String(FFormat) + u"' invalid or incompatible with argument");
  }

  // Reading past the end yields 0, which is no digit, sign or type letter. The parser can
  // therefore look ahead freely, and a format ending in "50%" fails at the type check.
  Char At(size_t i) const { return i < FFormat.size() ? FFormat[i] : Char(0); }

  // An explicit index is stored unchecked; this test is what refuses "%5:d" when only two
  // arguments were passed.
  const TVarRec& NextArg() {
    if (FArgIndex >= FArgCount) throw EConvertError(u"No argument for format '" + String(FFormat) + u"'");
    return FArgs[FArgIndex++];
  }

  // A decimal number or "*" (the next argument, an integer). False when
  // neither is there.
  bool Number(size_t& i, int& value) {
    if (At(i) == u'*') {
      ++i;
      const TVarRec& arg = NextArg();
      if (arg.VType != TVarRec::vtInteger) Invalid();
      value = arg.VInteger;
      // Only the upper limit is checked here. Negative values pass, and Specifier deals with them:
      // index 0, no padding, or no precision.
      if (value > kMaxFormatNumber) Invalid();
      return true;
    }
    if (At(i) < u'0' || At(i) > u'9') return false;
    value = 0;
    for (; At(i) >= u'0' && At(i) <= u'9'; ++i) {
      value = value * 10 + (At(i) - u'0');
      // Testing after every digit keeps the product small: it never exceeds 65535 * 10 + 9, so a
      // long run of digits cannot overflow int.
      if (value > kMaxFormatNumber) Invalid();
    }
    return true;
  }

  // Parses and writes one specifier; i is just after its "%".
  size_t Specifier(size_t i) {
    if (At(i) == u'%') {
      FOut += u'%';
      return i + 1;
    }
    int width = 0, precision = -1, first;
    bool left = false;
    // A leading number may be an index or a width, and only the character after it tells. "%1:5d"
    // reads 1, sees ":" and then reads 5 as the width; "%5d" keeps 5 as the width.
    bool haveFirst = Number(i, first);
    if (haveFirst && At(i) == u':') {
      FArgIndex = static_cast<size_t>(std::max(first, 0));
      haveFirst = false;
      ++i;
    }
    if (haveFirst) {
      width = first;
    } else {
      // The sign is accepted only before the width, so "%-5d" and "%0:-5d" are valid, while "%5-d"
      // ends at the type check.
      if (At(i) == u'-') {
        left = true;
        ++i;
      }
      Number(i, width);
    }
    if (At(i) == u'.') {
      ++i;
      if (!Number(i, precision)) precision = 0;
    }
    if (precision < -1) precision = -1;  // a negative "*" precision means none

    const Char type = At(i);
    // Checked before NextArg, so an unknown letter is reported as a bad format even when no
    // arguments are left.
    if (type == 0 || StringView(u"sduxefgnmpSDUXEFGNMP").find(type) == StringView::npos) Invalid();
    // Marks where this value begins, since padding must count and shift only its own characters.
    // With 42, "%5d" inserts three spaces here and "%-5d" appends them.
    const size_t start = FOut.size();
    Value(type, NextArg(), precision);
    const size_t length = FOut.size() - start;
    if (width > 0 && length < static_cast<size_t>(width)) {
      if (left) FOut.append(width - length, u' ');
      else FOut.insert(start, width - length, u' ');
    }
    return i + 1;
  }

  void Value(Char type, const TVarRec& arg, int precision) {
    switch (type) {
      case u's': case u'S':
        return Text(arg, precision);
      case u'd': case u'D':
        if (arg.VType == TVarRec::vtInteger) return Integer(arg.VInteger < 0, Magnitude(arg.VInteger), 10, precision);
        if (arg.VType == TVarRec::vtInt64) return Integer(arg.VInt64 < 0, Magnitude(arg.VInt64), 10, precision);
        Invalid();
      case u'u': case u'U':
        return Integer(false, Unsigned(arg), 10, precision);
      case u'x': case u'X':
        return Integer(false, Unsigned(arg), 16, precision);
      case u'e': case u'E':
        // The third argument carries the significant digits and the fourth the exponent digits or
        // decimals. That is why precision moves to the last place for f, n and m.
        FOut += FloatToStrF(Float(arg), ffExponent, precision < 0 ? 15 : precision, 3, FSettings);
        return;
      case u'f': case u'F':
        FOut += FloatToStrF(Float(arg), ffFixed, 18, precision < 0 ? 2 : precision, FSettings);
        return;
      case u'g': case u'G':
        FOut += FloatToStrF(Float(arg), ffGeneral, precision < 0 ? 15 : precision, 0, FSettings);
        return;
      case u'n': case u'N':
        FOut += FloatToStrF(Float(arg), ffNumber, 18, precision < 0 ? 2 : precision, FSettings);
        return;
      case u'm': case u'M':
        FOut += FloatToStrF(Float(arg), ffCurrency, 18, precision < 0 ? FSettings.CurrencyDecimals : precision,
                            FSettings);
        return;
      case u'p': case u'P':
        if (arg.VType != TVarRec::vtPointer) Invalid();
        // Pads to the full pointer width, so a null pointer prints as 16 zeros where pointers have
        // 8 bytes.
        return Integer(false, reinterpret_cast<std::uintptr_t>(arg.VPointer), 16, 2 * sizeof(void*));
      default:
        Invalid();
    }
  }

  void Text(const TVarRec& arg, int precision) {
    StringView text;
    switch (arg.VType) {
      case TVarRec::vtUnicodeString: text = arg.VText; break;
      case TVarRec::vtPWideChar: text = arg.VPWideChar ? StringView(arg.VPWideChar) : StringView(); break;
      // The view refers to the character inside arg itself, which stays alive until the text is
      // appended below.
      case TVarRec::vtWideChar: text = StringView(&arg.VWideChar, 1); break;
      default: Invalid();
    }
    if (precision >= 0 && text.size() > static_cast<size_t>(precision)) text = text.substr(0, precision);
    FOut.append(text);
  }

  static std::uint64_t Magnitude(std::int64_t v) {
    // Negating as unsigned is defined for the lowest value too, whose magnitude
    // 9223372036854775808 does not fit in int64.
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  }

  // An integer as unsigned: its bit pattern in its own width.
  std::uint64_t Unsigned(const TVarRec& arg) const {
    // Going through 32 bits prevents sign extension: -1 prints as FFFFFFFF with %x, not as sixteen
    // F digits.
    if (arg.VType == TVarRec::vtInteger) return static_cast<std::uint32_t>(arg.VInteger);
    if (arg.VType == TVarRec::vtInt64) return static_cast<std::uint64_t>(arg.VInt64);
    Invalid();
  }

  long double Float(const TVarRec& arg) const {
    if (arg.VType != TVarRec::vtExtended) Invalid();
    return arg.VExtended;
  }

  // Digits are produced from the lowest up, filling the buffer backwards; the do loop gives 0 its
  // one digit. minDigits does not count the sign, so -5 with precision 3 becomes "-005".
  void Integer(bool negative, std::uint64_t magnitude, unsigned base, int minDigits) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    Char buffer[64];
    Char* end = buffer + 64;
    Char* p = end;
    do {
      *--p = kDigits[magnitude % base];
      magnitude /= base;
    } while (magnitude);
    if (negative) FOut += u'-';
    if (end - p < minDigits) FOut.append(minDigits - (end - p), u'0');
    FOut.append(p, end);
  }

  StringView FFormat;
  const TVarRec* FArgs;
  size_t FArgCount;
  size_t FArgIndex = 0;
  const TFormatSettings& FSettings;
  String FOut;
};

}  // namespace

String Format(StringView format, std::initializer_list<TVarRec> args, const TFormatSettings& settings) {
  return TFormatter(format, args, settings).Run();
}

String Format(StringView format, std::initializer_list<TVarRec> args) {
  return Format(format, args, FormatSettings);
}

}  // namespace qk
