/*
 * Turns the text of a form into tokens, one at a time. NextToken skips blanks, notes the line and
 * column, then picks a scanner by the first character; the scanner fills FToken and leaves FPos
 * just after the token. At yields 0 beyond the text, which no scanner accepts as part of a token,
 * so their loops stop there. ReadHexBinary bypasses the tokens and reads raw characters from FPos,
 * so it has to be called while "{" is still the current token.
 */
#include "platform/streams/formparser_p.h"

#include "platform/core/errormessages.h"
#include "platform/core/sysutils.h"
#include "platform/streams/textform.h"

#include <limits>

namespace qk {

namespace {

bool IsDigit(Char c) { return c >= u'0' && c <= u'9'; }
bool IsIdentStart(Char c) { return IsAsciiUpper(c) || IsAsciiLower(c) || c == u'_'; }
bool IsIdentChar(Char c) { return IsIdentStart(c) || IsDigit(c); }
// Returns -1 for anything that is not a hexadecimal digit, including the 0 that At gives at the
// end.
int HexValue(Char c) {
  if (IsDigit(c)) return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

constexpr StringView Symbols = u"=:[](){}<>,+.";
constexpr StringView RealSuffixes = u"sfcdSFCD";
constexpr StringView StringSuffixes = u"aluwALUW";
// A string or a number this long is not a form; stops absurd input early.
constexpr std::size_t MaxTokenLength = 1 << 24;

}  // namespace

EParserError::EParserError(const String& message, int line, int column)
    : Exception(u"Line " + IntToStr(line) + u", column " + IntToStr(column) + u": " + message),
      FLine(line),
      FColumn(column) {}

// The first token is read here, so Token() is valid at once and a bad first character already
// throws from the constructor.
TFormParser::TFormParser(String text) : FText(std::move(text)) { NextToken(); }

void TFormParser::Error(const String& message) const {
  throw EParserError(message, FToken.Line, FToken.Column);
}

// Reports the place the scanner has reached, whereas Error reports the start of the current token.
void TFormParser::ErrorHere(const String& message) const { throw EParserError(message, FLine, Column()); }

bool TFormParser::IsSymbol(Char symbol) const {
  return FToken.Kind == TFormTokenKind::Symbol && FToken.Symbol == symbol;
}

bool TFormParser::IsKeyword(StringView keyword) const {
  return FToken.Kind == TFormTokenKind::Ident && SameText(FToken.Text, keyword);
}

void TFormParser::CheckSymbol(Char symbol) const {
  if (!IsSymbol(symbol)) Error(u"'" + String(1, symbol) + u"' expected");
}

const String& TFormParser::CheckIdent() const {
  if (FToken.Kind != TFormTokenKind::Ident) Error(u"Identifier expected");
  return FToken.Text;
}

void TFormParser::SkipBlanks() {
  while (FPos < FText.size() && FText[FPos] <= u' ') {
    const Char c = FText[FPos++];
    // CR LF, LF and a lone CR each end a line.
    if (c == u'\n' || (c == u'\r' && At(FPos) != u'\n')) {
      ++FLine;
      FLineStart = FPos;
    }
  }
}

Char TFormParser::PeekChar() const {
  std::size_t i = FPos;
  while (i < FText.size() && FText[i] <= u' ') ++i;
  return At(i);
}

void TFormParser::NextToken() {
  SkipBlanks();
  // Starting from a fresh token drops the old suffix and number; its default kind is End, which is
  // what remains when the text has run out.
  FToken = TFormToken();
  FToken.Line = FLine;
  FToken.Column = Column();
  if (FPos >= FText.size()) return;
  const Char c = FText[FPos];
  if (IsIdentStart(c)) {
    const std::size_t start = FPos;
    while (IsIdentChar(At(FPos))) ++FPos;
    FToken.Kind = TFormTokenKind::Ident;
    FToken.Text = FText.substr(start, FPos - start);
  } else if (IsDigit(c) || c == u'$' || c == u'-') {
    ScanNumber();
  } else if (c == u'\'' || c == u'#') {
    ScanString();
  } else if (Symbols.find(c) != StringView::npos) {
    FToken.Kind = TFormTokenKind::Symbol;
    FToken.Symbol = c;
    ++FPos;
  } else {
    ErrorHere(u"Invalid character #" + IntToStr(c));
  }
}

void TFormParser::ScanNumber() {
  const std::size_t start = FPos;
  const bool negative = At(FPos) == u'-';
  if (negative) ++FPos;
  if (At(FPos) == u'$') {
    ++FPos;
    std::uint64_t value = 0;
    int digits = 0;
    // Takes at most 16 digits, leading zeros included, which fill 64 bits. "$1F" gives 1, then 1 *
    // 16 + 15 = 31.
    for (int v; (v = HexValue(At(FPos))) >= 0; ++FPos, ++digits) {
      if (digits == 16) ErrorHere(InvalidNumericValueText());
      value = value * 16 + static_cast<std::uint64_t>(v);
    }
    if (digits == 0 || IsIdentChar(At(FPos))) ErrorHere(InvalidNumericValueText());
    FToken.Kind = TFormTokenKind::Integer;
    // $FFFFFFFFFFFFFFFF is -1, as the bits say.
    FToken.Integer = static_cast<std::int64_t>(negative ? std::uint64_t{0} - value : value);
    return;
  }
  if (!IsDigit(At(FPos))) ErrorHere(InvalidNumericValueText());
  bool real = false;
  while (IsDigit(At(FPos))) ++FPos;
  // A dot belongs to the number only when a digit follows; in "1." it is left to become a symbol
  // of its own.
  if (At(FPos) == u'.' && IsDigit(At(FPos + 1))) {
    real = true;
    ++FPos;
    while (IsDigit(At(FPos))) ++FPos;
  }
  if ((At(FPos) == u'E' || At(FPos) == u'e') &&
      (IsDigit(At(FPos + 1)) || ((At(FPos + 1) == u'+' || At(FPos + 1) == u'-') && IsDigit(At(FPos + 2))))) {
    real = true;
    // Passes the E and the sign or first digit after it; the loop takes the remaining digits.
    FPos += 2;
    while (IsDigit(At(FPos))) ++FPos;
  }
  if (FPos - start > MaxTokenLength) ErrorHere(InvalidNumericValueText());
  const String digits = FText.substr(start, FPos - start);
  // A suffix letter makes even whole digits a real: "12s" is the real 12 with suffix s, while
  // "12sx" is an error.
  if (At(FPos) && RealSuffixes.find(At(FPos)) != StringView::npos && !IsIdentChar(At(FPos + 1))) {
    real = true;
    FToken.Suffix = AsciiToLower(FText[FPos++]);
  }
  if (IsIdentChar(At(FPos))) ErrorHere(InvalidNumericValueText());
  if (real) {
    FToken.Kind = TFormTokenKind::Real;
    FToken.Text = digits;
    return;
  }
  std::int64_t value;
  if (!TryStrToInt64(digits, value)) Error(InvalidNumericValueText());
  FToken.Kind = TFormTokenKind::Integer;
  FToken.Integer = value;
}

// Joins quoted runs and character codes that touch: 'It''s'#33 becomes It's! as one token. A
// quoted run has to close on its own line.
void TFormParser::ScanString() {
  String value;
  for (;;) {
    if (At(FPos) == u'\'') {
      ++FPos;
      for (;;) {
        if (FPos >= FText.size() || FText[FPos] == u'\r' || FText[FPos] == u'\n')
          ErrorHere(u"Unterminated string");
        if (FText[FPos] == u'\'') {
          // A single quote closes the run; of a doubled one the first is passed over and the
          // second is added.
          if (At(FPos + 1) != u'\'') break;
          ++FPos;
        }
        value += FText[FPos++];
      }
      ++FPos;
    } else if (At(FPos) == u'#') {
      ++FPos;
      value += static_cast<Char>(ScanCharCode());
    } else {
      break;
    }
    if (value.size() > MaxTokenLength) ErrorHere(InvalidStringConstantText());
  }
  if (At(FPos) && StringSuffixes.find(At(FPos)) != StringView::npos && !IsIdentChar(At(FPos + 1)))
    FToken.Suffix = AsciiToLower(FText[FPos++]);
  if (IsIdentChar(At(FPos))) ErrorHere(InvalidStringConstantText());
  FToken.Kind = TFormTokenKind::String;
  FToken.Text = std::move(value);
}

// #nnn or #$hhhh: one UTF-16 code unit.
std::uint32_t TFormParser::ScanCharCode() {
  const bool hex = At(FPos) == u'$';
  if (hex) ++FPos;
  std::uint32_t code = 0;
  int digits = 0;
  for (;; ++FPos, ++digits) {
    const int v = hex ? HexValue(At(FPos)) : (IsDigit(At(FPos)) ? At(FPos) - u'0' : -1);
    if (v < 0) break;
    code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
    // Checked after each digit, so code cannot overflow before the test and the result fits one
    // Char. "#$41" gives 4 * 16 + 1 = 65.
    if (code > 0xFFFF) ErrorHere(InvalidStringConstantText());
  }
  if (digits == 0) ErrorHere(InvalidStringConstantText());
  return code;
}

std::string TFormParser::ReadHexBinary() {
  std::string bytes;
  for (;;) {
    SkipBlanks();
    if (At(FPos) == u'}') break;
    const int high = HexValue(At(FPos));
    // A bad first digit makes low -1 too, so one test covers both. Blanks are skipped before a
    // pair, not inside it: "4A" is 4 * 16 + 10 = 74.
    const int low = high < 0 ? -1 : HexValue(At(FPos + 1));
    if (low < 0) ErrorHere(u"Invalid binary value");
    bytes += static_cast<char>(high * 16 + low);
    FPos += 2;
  }
  ++FPos;
  NextToken();
  return bytes;
}

}  // namespace qk
