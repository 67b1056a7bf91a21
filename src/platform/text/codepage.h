// Legacy code pages and the process-wide ANSI code page setting.
//
// Supported: the single-byte pages 1250-1258, 874, 437 and 10000 (Mac Roman),
// the multi-byte pages 932, 936, 949, 950 and 1361, and 65001 (UTF-8).
// Code page 0 stands for the ANSI code page, as the system's CP_ACP does.
// Single-byte pages round-trip all 256 bytes: a byte the page leaves undefined
// decodes to U+00xx and encodes back. Decoding never fails on content (an
// invalid multi-byte sequence becomes U+FFFD); encoding writes '?', the
// page's default character, for a character the page lacks.
// CP1258 decodes its combining marks composed with the letter before them
// (A + U+0323 gives U+1EA0) and encodes such letters back as letter and mark.
#pragma once

#include "platform/core/string.h"

#include <array>

namespace qk {

constexpr int CP_UTF8 = 65001;  // the number of UTF-8 among the code pages

// The ANSI code page: 1252 unless QKLANG_ANSI_CODEPAGE names a supported page
// (read at the first use); SetAnsiCodePage raises EConvertError for a page
// that is not supported.
int GetAnsiCodePage();
void SetAnsiCodePage(int codePage);

// 0 (the ANSI code page), CP_UTF8, or a legacy page with tables here.
bool IsCodePageSupported(int codePage);

// Both raise EConvertError for a code page that is not supported.
String DecodeCodePage(std::string_view bytes, int codePage);
std::string EncodeCodePage(StringView text, int codePage);
// The same bytes added to out, for writers that encode many short texts.
void AppendEncodedCodePage(std::string& out, StringView text, int codePage);

// The character of each byte of a page that decodes every byte on its own
// (a single-byte page other than CP1258, whose marks compose); nullptr for
// any other page. For readers that decode many short texts.
const std::array<char16_t, 256>* SingleByteTable(int codePage);

// Decoded from and encoded into the ANSI code page.
String AnsiToString(std::string_view bytes);
std::string StringToAnsi(StringView text);

// The code page of a font character set (RUSSIAN_CHARSET 204 gives 1251,
// ...). ANSI_CHARSET is always 1252, as on the system the language files come
// from; DEFAULT, SYMBOL and unknown character sets give the ANSI code page.
int CharsetToCodePage(int charset);

}  // namespace qk
