// The tokens of the text form format, with the line and column of each for
// error messages (EParserError, textform.h).
#pragma once

#include "platform/core/string.h"

#include <cstdint>
#include <string>

// Inside the library only: not exported from the shared library.
#pragma GCC visibility push(hidden)

namespace qk {

enum class TFormTokenKind {
  End,      // no more text
  Symbol,   // one of = : [ ] ( ) < > { } , + .
  Ident,    // a letter or "_", then letters, digits or "_"
  Integer,  // [-]digits or [-]$hex
  Real,     // [-]digits[.digits][E[+|-]digits], with its type suffix if any
  String,   // adjacent 'quoted' runs and #nnn codes, with its tag suffix if any
};

struct TFormToken {
  TFormTokenKind Kind = TFormTokenKind::End;
  Char Symbol = 0;
  String Text;    // the identifier, the real's digits, the string's characters
  Char Suffix = 0;  // of a real (s f c d) or a string (a l u w), lower case
  std::int64_t Integer = 0;
  int Line = 1;
  int Column = 1;
};

class TFormParser {
public:
  explicit TFormParser(String text);

  const TFormToken& Token() const { return FToken; }
  void NextToken();

  bool IsSymbol(Char symbol) const;
  // An identifier equal to keyword, ignoring case.
  bool IsKeyword(StringView keyword) const;
  // The next character after the current token that is not blank; 0 at the end.
  Char PeekChar() const;

  // EParserError unless the current token is that symbol / an identifier.
  void CheckSymbol(Char symbol) const;
  const String& CheckIdent() const;

  // Right after a "{" token: hexadecimal digits, blanks allowed between
  // them, up to "}"; the token after "}" becomes current.
  std::string ReadHexBinary();

  [[noreturn]] void Error(const String& message) const;

private:
  Char At(std::size_t i) const { return i < FText.size() ? FText[i] : Char(0); }
  int Column() const { return static_cast<int>(FPos - FLineStart) + 1; }
  void SkipBlanks();
  void ScanNumber();
  void ScanString();
  std::uint32_t ScanCharCode();
  [[noreturn]] void ErrorHere(const String& message) const;

  String FText;
  std::size_t FPos = 0;
  std::size_t FLineStart = 0;
  int FLine = 1;
  TFormToken FToken;
};

}  // namespace qk

#pragma GCC visibility pop
