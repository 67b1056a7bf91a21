// The platform's basic string routines. Case folding here touches the ASCII
// letters only ("case-insensitively for the letters A to Z"); the Ansi*
// variants in ansistrings.h fold every letter.
#pragma once

#include "platform/core/string.h"

#include <cstdint>

namespace qk {

String Trim(StringView s);       // removes characters <= U+0020 at both ends
String TrimLeft(StringView s);   // the same at the start only
String TrimRight(StringView s);  // the same at the end only

String UpperCase(StringView s);  // a-z only
String LowerCase(StringView s);  // A-Z only
int CompareText(StringView a, StringView b);  // <0, 0, >0 after ASCII folding
bool SameText(StringView a, StringView b);  // CompareText(a, b) == 0
int CompareStr(StringView a, StringView b);   // ordinal, by code unit

// 1-based position of sub in s, 0 when absent (as the platform counts).
int Pos(StringView sub, StringView s, int offset = 1);

String QuotedStr(StringView s, Char quote = u'\'');  // doubles inner quotes

// The extension of a file name with its dot (".pas"): from the last dot of the
// name's last part; empty when that part has none.
String ExtractFileExt(StringView fileName);

String IntToStr(std::int64_t value);  // in decimal, '-' for a negative one
String IntToHex(std::uint64_t value, int digits);  // upper-case, at least `digits` wide

// Decimal, or hexadecimal after `$`, `0x` or `0X`; an optional sign; no blanks.
bool TryStrToInt(StringView s, int& value);
bool TryStrToInt64(StringView s, std::int64_t& value);
int StrToInt(StringView s);  // EConvertError "'%s' is not a valid integer value"
int StrToIntDef(StringView s, int defaultValue);
std::int64_t StrToInt64(StringView s);
std::int64_t StrToInt64Def(StringView s, std::int64_t defaultValue);

// number * numerator / denominator in 64 bits, rounded half away from zero;
// -1 when denominator is 0 or the result does not fit (as the system does).
int MulDiv(int number, int numerator, int denominator);

// True for an existing file that is not a folder (links followed).
bool FileExists(const String& fileName);

// True for an existing file that is neither a regular file nor a folder (links
// followed): a device such as /dev/null, a pipe, a socket. Writing one changes
// no stored content, so a writer writes it in place and merges nothing of it.
bool IsSpecialFile(const String& fileName);

// The process's current folder, without a final "/" (except for the root).
String GetCurrentDir();
// False when the folder cannot be made current.
bool SetCurrentDir(const String& dir);
// The full path of fileName: a relative name is taken from the current
// folder; "." and ".." segments and repeated "/" are resolved as text, not
// through the file system, so the file need not exist. A final "/" stays.
String ExpandFileName(StringView fileName);

// Hashing and ordering helpers for containers keyed by String.
inline bool IsAsciiUpper(Char c) { return c >= u'A' && c <= u'Z'; }
inline bool IsAsciiLower(Char c) { return c >= u'a' && c <= u'z'; }
inline Char AsciiToLower(Char c) { return IsAsciiUpper(c) ? Char(c + 32) : c; }
inline Char AsciiToUpper(Char c) { return IsAsciiLower(c) ? Char(c - 32) : c; }

}  // namespace qk
