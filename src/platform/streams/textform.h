// The text form format and its conversion to and from the binary format,
// one to one:
//
//   object frmMain: TfrmMain
//     Caption = 'Don''t'#13#10'panic'
//     Font.Name = 'Segoe UI'
//     BorderIcons = [biSystemMenu]
//     object Panel1: TPanel [4]
//       Lines.Strings = (
//         'one'
//         'two')
//       Items = <
//         item
//           Caption = 'x'
//         end>
//       Data = {
//         0102A0FF}
//     end
//   end
//
// Text is UTF-8 (a byte-order mark is accepted; text that is not valid
// UTF-8 is read in the ANSI code page). Strings are runs of quoted text and
// #nnn character codes; characters below 32, DEL, C1 controls and lone
// surrogates are written as codes, other characters as themselves, and a
// string longer than 64 characters continues on the next line after " +".
// Binary data is hexadecimal, 64 digits a line.
//
// What keeps every value tag apart in the text:
// - integers take the smallest tag on the way back, as the platform writes
//   them; reals carry their type as a suffix: none for vaExtended, "s"
//   vaSingle, "f" vaDouble, "c" vaCurrency, "d" vaDate ("1.5", "1.5s",
//   "1.5f", "1.5c", "1.5d"), in a decimal form that reads back to the same
//   bits (see floattext.h);
// - a string takes vaString, vaLString (ASCII, up to and beyond 255
//   characters) or vaUTF8String (any other character) on the way back; a
//   string stored with another tag carries it as a suffix right after the
//   closing quote: "a" vaString, "l" vaLString, "u" vaUTF8String, "w"
//   vaWString ('abc'w). With "a" and "l" the character codes are the stored
//   bytes (in the ANSI code page, #128 and above written as codes).
//
// The binary form converts to text and back to the same bytes except where
// it holds something the platform never writes: integers in a wider tag
// than they need, or False, True, nil or Null as a vaIdent name.
#pragma once

#include "platform/core/exceptions.h"
#include "platform/streams/stream.h"

namespace qk {

// A syntax error in the text form, with where it was found (1-based; the
// column counts UTF-16 code units). Message: "Line %d, column %d: %s".
class EParserError : public Exception {
public:
  EParserError(const String& message, int line, int column);
  int ErrorLine() const { return FLine; }      // from 1
  int ErrorColumn() const { return FColumn; }  // from 1, in UTF-16 code units

private:
  int FLine;
  int FColumn;
};

// Binary from the input's position to text (UTF-8) appended to the output.
// EReadError for a malformed binary stream, and for values the text cannot
// hold (NaN and infinite reals, invalid UTF-8, names that are not identifiers).
void ObjectBinaryToText(TStream& input, TStream& output);

// Text from the input's position to binary appended to the output.
// EParserError for malformed text.
void ObjectTextToBinary(TStream& input, TStream& output);

}  // namespace qk
