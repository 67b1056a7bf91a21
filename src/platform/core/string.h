// The platform's string types. `String` is UTF-16 like the platform's Unicode
// string: lengths, positions and "first character" count UTF-16 code units.
// Byte strings are converted only at the edges (files, Qt, the terminal).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qk {

using Char = char16_t;                     // a UTF-16 code unit
using String = std::u16string;             // the platform's string
using StringView = std::u16string_view;    // a view into a String
using AnsiString = std::string;            // 8-bit text in some code page
using RawBytes = std::vector<std::uint8_t>;  // bytes that are no text

// How a text is stored as bytes; Ansi is the ANSI code page setting.
enum class TTextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

}  // namespace qk
