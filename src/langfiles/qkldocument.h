// A QKL language file while it is read or rewritten: its text, parsed once
// (qkltext.h), read section by section and rendered once. In an ANSI file every language's texts are in the code page of
// that language's character set, so one file may mix Western and Cyrillic
// bytes: such a file is kept as its bytes, one character per byte, and only
// the reader that knows each language's code page decodes a text. The bytes
// of other languages and other forms thus reach the file again unchanged,
// whatever the process's ANSI code page is (also a multi-byte one).
#pragma once

#include "langfiles/qkltext.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qk {

class TStream;

// The texts of the sections a language file has.
namespace qklsections {
// Delimiter, IsUTF8File and the other settings of the file.
inline constexpr std::u16string_view Options = u"OPTIONS";
// The language names: Language_1, Language_2, ... up to the first missing.
inline constexpr std::u16string_view LanguageNames = u"Language names - for internal use only!";
// Misspelt by an old writer; erased whenever a list is saved.
inline constexpr std::u16string_view MisspeltLanguageNames = u"Language names - for intenal use only!";
inline constexpr std::u16string_view Extended = u"Extended";  // the extended items' properties
// The delimiter between a value's texts when OPTIONS names none.
inline constexpr std::u16string_view DefaultDelimiter = u"~!@#";
// The section of each entry list, by the list's kind (0 to 11).
inline constexpr int ListSectionCount = 12;
std::u16string_view ListSection(int kind);  // "Captions", "Hints", ... "ListView_TreeView_Items"
// Kinds 9 and 11 write '[' and ']' of a key as '-' and '+'.
bool ListKeepsBracketsAsSigns(int kind);
}  // namespace qklsections

// Text in a code page's bytes, carried one character per byte, added to out
// (characters the code page lacks become its default character).
void AppendInCodePage(String& out, StringView text, int codePage);

// Line breaks inside a one-line value: CR as U+0019, LF as U+001A.
void EscapeLineBreaks(String& text);
void EscapeLineBreaks(std::string& bytes);  // a file's bytes: no CR or LF byte is part of another character
void UnescapeLineBreaks(String& text);  // U+0019 and U+001A back to CR and LF

// Text number n (from 1) of a value whose texts are each followed by the
// delimiter; empty when the value has fewer.
StringView NthText(StringView value, StringView delimiter, int n);

// Decodes the texts of one language of an ANSI file, carried one character
// per byte: their bytes in the language's code page, NUL bytes dropped.
class TLanguageTextDecoder {
public:
  // The code page of the language's character set.
  explicit TLanguageTextDecoder(int codePage);
  // Adds the decoded text to out: bytes carried one character each, or the
  // file's own bytes.
  void AppendTo(String& out, StringView text);
  void AppendTo(String& out, std::string_view bytes);

private:
  int FCodePage;
  const std::array<char16_t, 256>* FTable;  // single-byte pages: byte by byte
  std::string FBytes;
};

// What the containers' QKL loads and saves work on, and what a tool that
// reads or rewrites a language file takes: TQklDocument::FromBytes, reads by
// section, writes, then Render for the bytes to save.
class TQklDocument {
public:
  // An empty file whose texts are Unicode (a UTF-8 file) or bytes (ANSI).
  explicit TQklDocument(bool unicode);
  ~TQklDocument();

  // A file's bytes: a byte-order mark makes its text Unicode; without one
  // the texts are the bytes, or the UTF-8 text when its OPTIONS say
  // IsUTF8File.
  static std::unique_ptr<TQklDocument> FromBytes(std::string bytes);
  // The stream from its current position to its end.
  static std::unique_ptr<TQklDocument> FromStream(TStream& stream);

  bool Unicode() const { return FUnicode; }  // texts are Unicode, not ANSI bytes
  // Converts every name and text: Unicode ones to the ANSI code page's
  // bytes, bytes from the ANSI code page; as writing the file in one form
  // and reading it back in the other does.
  void SetUnicode(bool unicode);

  // ---- Reading; the writes into a section are merged before it is read.
  // The value of the first key ident of the section, or defaultValue.
  String ReadValue(StringView section, StringView ident, StringView defaultValue);
  // True when the section holds at least one key.
  bool HasKeys(StringView section);
  // The distinct keys of the section that begin with prefix (in any letter
  // case) in store order, each with the value of its newest line: visit is
  // called with the key and the value as views of the file's text, of
  // bytes (std::string_view) in an ANSI file, of UTF-8 (std::u8string_view)
  // or else of UTF-16 units (StringView) in a Unicode one.
  template <class Visit>
  void ForEachKeyStartingWith(StringView section, StringView prefix, Visit&& visit);
  // Every key line of the section in store order, the older lines of a
  // name after its newest, as the store lists them.
  template <class Visit>
  void ForEachLine(StringView section, Visit&& visit);
  // How many keys ForEachKeyStartingWith will visit at most, for a reader
  // that makes room for them.
  int CountKeysStartingWith(StringView section, StringView prefix);
  // The number of distinct key names of the section.
  int DistinctKeyCount(StringView section);

  // A name or option value of this file for Unicode text, and back: the
  // same text in a Unicode file, the ANSI code page's bytes in an ANSI one.
  String ToFileText(StringView text) const;
  String FromFileText(StringView text) const;
  // FromFileText added to out, for the views the visits above give: the
  // bytes of an ANSI file in the ANSI code page, UTF-8 decoded.
  void AppendFromFileText(String& out, StringView text) const;
  void AppendFromFileText(String& out, std::string_view bytes) const;
  void AppendFromFileText(String& out, std::u8string_view bytes) const;

  // One language's text of a value, as Unicode text: in an ANSI file its
  // bytes (NUL bytes dropped) in the code page of the language's character set.
  String DecodeText(StringView text, int codePage) const;

  // OPTIONS.Delimiter as it stands in the file ("~!@#" when missing).
  String Delimiter();
  bool IsUTF8File();  // OPTIONS.IsUTF8File is an integer other than 0

  // ---- Writing, as the store's operations: key and value as file text (in
  // an ANSI file its bytes, one character each). Writes are collected per
  // section and merged at once, so that saving thousands of entries into a
  // large file stays linear.
  // A write of a lone surrogate into a UTF-8 text makes the text UTF-16.
  void Write(StringView section, StringView key, StringView value);
  // The same with the file's own bytes: an ANSI file's, or valid UTF-8 in
  // a Unicode one.
  void Write(StringView section, std::string_view key, std::string_view value);
  void EraseSection(StringView section);  // the section and every key in it
  // Deletes the section's keys that begin with prefix (letter case
  // respected).
  void DeleteKeysStartingWith(StringView section, StringView prefix);

  // The text as the suite's writer lays it out: an empty first line, each
  // section's header, keys and an empty line, every line ended by CR LF;
  // a Unicode file in UTF-8 after a byte-order mark, an ANSI one as its bytes.
  std::string Render();

private:
  // Calls act with the text, of bytes, of UTF-8 or of UTF-16 units.
  template <class Act>
  decltype(auto) WithText(Act&& act) {
    if (FBytes) return act(*FBytes);
    return FUtf8 ? act(*FUtf8) : act(*FUnits);
  }
  // A Unicode text of this file's bytes, UTF-8 where they are valid.
  void SetUnicodeText(std::string_view bytes);

  // Exactly one holds the text.
  std::unique_ptr<TQklText<char>> FBytes;
  std::unique_ptr<TQklText<char8_t>> FUtf8;
  std::unique_ptr<TQklText<char16_t>> FUnits;
  bool FUnicode;
};

template <class Visit>
void TQklDocument::ForEachKeyStartingWith(StringView section, StringView prefix, Visit&& visit) {
  WithText([&](auto& text) {
    const auto [first, last] = text.KeysStartingWith(section, prefix);
    for (auto line = first; line != last; ++line)
      if (!line->Repeated) visit(line->KeyView(), line->Value());
  });
}

template <class Visit>
void TQklDocument::ForEachLine(StringView section, Visit&& visit) {
  WithText([&](auto& text) {
    if (const auto* found = text.Section(section))
      for (const auto& line : found->Lines) visit(line.KeyView(), line.Value());
  });
}

}  // namespace qk
