// A QKL language file held in the in-memory store while it is read or
// rewritten. In an ANSI file every language's texts are in the code page of
// that language's character set, so one file may mix Western and Cyrillic
// bytes: such a file is kept as its bytes, one character per byte, and only
// the reader that knows each language's code page decodes a text. The bytes
// of other languages and other forms thus reach the file again unchanged,
// whatever the process's ANSI code page is (also a multi-byte one).
#pragma once

#include "langfiles/memini.h"
#include "platform/ini/ininames.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qk {

class TStream;

// The texts of the sections a language file has.
namespace qklsections {
inline constexpr std::u16string_view Options = u"OPTIONS";
inline constexpr std::u16string_view LanguageNames = u"Language names - for internal use only!";
// Misspelt by an old writer; erased whenever a list is saved.
inline constexpr std::u16string_view MisspeltLanguageNames = u"Language names - for intenal use only!";
inline constexpr std::u16string_view Extended = u"Extended";
inline constexpr std::u16string_view DefaultDelimiter = u"~!@#";
// The section of each entry list, by the list's kind (0 to 11).
inline constexpr int ListSectionCount = 12;
std::u16string_view ListSection(int kind);
// Kinds 9 and 11 write '[' and ']' of a key as '-' and '+'.
bool ListKeepsBracketsAsSigns(int kind);
}  // namespace qklsections

// Bytes carried one character per byte, and back (a character above U+00FF,
// which no byte gives, becomes '?').
String BytesAsText(std::string_view bytes);
void AppendBytesAsText(String& out, std::string_view bytes);
std::string TextAsBytes(StringView text);
void AppendTextAsBytes(std::string& out, StringView text);

// Line breaks inside a one-line value: CR as U+0019, LF as U+001A.
void EscapeLineBreaks(String& text);
void UnescapeLineBreaks(String& text);

// Text number n (from 1) of a value whose texts are each followed by the
// delimiter; empty when the value has fewer.
StringView NthText(StringView value, StringView delimiter, int n);

// Decodes the texts of one language of an ANSI file, carried one character
// per byte: their bytes in the language's code page, NUL bytes dropped.
class TLanguageTextDecoder {
public:
  explicit TLanguageTextDecoder(int codePage);
  void AppendTo(String& out, StringView text);

private:
  int FCodePage;
  const std::array<char16_t, 256>* FTable;  // single-byte pages: byte by byte
  std::string FBytes;
};

class TQklDocument {
public:
  // An empty file whose texts are Unicode (a UTF-8 file) or bytes (ANSI).
  explicit TQklDocument(bool unicode);

  // A file's bytes: a byte-order mark makes its text Unicode; without one
  // the texts are the bytes, or the UTF-8 text when its OPTIONS say
  // IsUTF8File.
  static std::unique_ptr<TQklDocument> FromBytes(std::string_view bytes);
  // The stream from its current position to its end.
  static std::unique_ptr<TQklDocument> FromStream(TStream& stream);

  bool Unicode() const { return FUnicode; }
  // Converts every name and text: Unicode ones to the ANSI code page's
  // bytes, bytes from the ANSI code page; as writing the file in one form
  // and reading it back in the other does.
  void SetUnicode(bool unicode);

  // The store; pending writes are applied first. A file that is only read
  // is kept as its text and the sections parsed from it: the store is made
  // the first time it is needed (Store, a write, Render), which a whole-file
  // load never asks for.
  TqkMemIniFile& Store();

  // ---- Reading, the same whether the store is made or not
  // The value of the first key ident of the section, or defaultValue.
  String ReadValue(StringView section, StringView ident, StringView defaultValue);
  // True when the section holds at least one key.
  bool HasKeys(StringView section);
  // The distinct keys of the section that begin with prefix (in any letter
  // case) in store order, each with the value of its newest line.
  void ForEachKeyStartingWith(StringView section, StringView prefix,
                              const std::function<void(StringView key, StringView value)>& visit);

  // A name or option value of this file for Unicode text, and back: the
  // same text in a Unicode file, the ANSI code page's bytes in an ANSI one.
  String ToFileText(StringView text) const;
  String FromFileText(StringView text) const;
  void AppendFromFileText(String& out, StringView text) const;

  // One language's text of a value, as Unicode text: in an ANSI file its
  // bytes (NUL bytes dropped) in the code page of the language's character set.
  String DecodeText(StringView text, int codePage) const;

  // OPTIONS.Delimiter as it stands in the file ("~!@#" when missing).
  String Delimiter();
  bool IsUTF8File();

  // WriteString of the store, collected and applied per section at once, so
  // that saving thousands of entries into a large file stays linear.
  void Write(StringView section, String key, String value);
  void EraseSection(StringView section);
  // Deletes the section's keys that begin with prefix (letter case
  // respected).
  void DeleteKeysStartingWith(StringView section, StringView prefix);

  // The number of distinct key names of the section, counted once.
  int DistinctKeyCount(StringView section);

  // The text as the suite's writer lays it out: an empty first line, each
  // section's header, keys and an empty line, every line ended by CR LF;
  // a Unicode file in UTF-8 after a byte-order mark, an ANSI one as its bytes.
  std::string Render();

private:
  // Per key name (last write wins): the key as written and its value.
  using TPendingKeys = std::map<String, std::pair<String, String>, TIniNameLess>;
  void Flush();
  void FlushSection(StringView section);
  // Keeps the text and its parsed sections instead of a store.
  void SetParsedText(String text);
  void MakeStore();
  template <class Visit>
  void WithSection(StringView section, Visit visit);

  TqkMemIniFile FStore;
  String FText;  // while only read: the text the sections point into
  std::vector<TIniTextSection> FSections;
  bool FStoreMade = true;
  bool FUnicode;
  std::map<String, TPendingKeys, TIniNameLess> FPending;
  std::map<String, int, TIniNameLess> FDistinctKeys;
};

}  // namespace qk
