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
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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

// Text in a code page's bytes, carried one character per byte, added to out
// (characters the code page lacks become its default character).
void AppendInCodePage(String& out, StringView text, int codePage);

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
  void AppendTo(String& out, std::string_view bytes);

private:
  int FCodePage;
  const std::array<char16_t, 256>* FTable;  // single-byte pages: byte by byte
  std::string FBytes;
};

// The text of a file that is only read, and its sections: each with its
// key lines in store order, as views into the text. An ANSI file's text is
// its bytes (Unit char, one character per byte), a Unicode file's its
// UTF-16 units.
template <class Unit>
struct TQklText {
  using TView = std::basic_string_view<Unit>;
  struct TLine {
    const Unit* Key;
    std::uint32_t KeyLength;
    std::uint32_t ValueLength : 31;  // the value follows the key and its '='
    std::uint32_t Repeated : 1;      // the name of the line before: not the one read
    TView KeyView() const { return {Key, KeyLength}; }
    TView Value() const { return ValueLength == 0 ? TView() : TView(Key + KeyLength + 1, ValueLength); }
  };
  struct TSection {
    String Name;
    std::vector<TLine> Lines;
    int DistinctKeys = 0;
  };

  // Parses the lines as the store does (TqkMemIniFile::SetStrings).
  explicit TQklText(std::basic_string<Unit> units);
  const TSection* Section(StringView name) const;
  // The section's lines whose keys begin with prefix in any letter case.
  std::pair<const TLine*, const TLine*> KeysStartingWith(StringView section, StringView prefix) const;

  std::basic_string<Unit> Units;
  std::vector<TSection> Sections;  // by name
};

class TQklDocument {
public:
  // An empty file whose texts are Unicode (a UTF-8 file) or bytes (ANSI).
  explicit TQklDocument(bool unicode);
  ~TQklDocument();

  // A file's bytes, for reading: a byte-order mark makes its text Unicode;
  // without one the texts are the bytes, or the UTF-8 text when its OPTIONS
  // say IsUTF8File.
  static std::unique_ptr<TQklDocument> FromBytes(std::string bytes);
  // The stream from its current position to its end.
  static std::unique_ptr<TQklDocument> FromStream(TStream& stream);
  // The same file made into the store at once, for a writer.
  static std::unique_ptr<TQklDocument> FromBytesForWriting(std::string_view bytes);
  static std::unique_ptr<TQklDocument> FromStreamForWriting(TStream& stream);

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
  // case) in store order, each with the value of its newest line: visit is
  // called with the key and the value as views of the file's text, of
  // bytes (std::string_view) in an ANSI file only read, else of UTF-16
  // units (StringView).
  template <class Visit>
  void ForEachKeyStartingWith(StringView section, StringView prefix, Visit&& visit);
  // How many keys ForEachKeyStartingWith will visit at most, for a reader
  // that makes room for them; 0 when the store is made.
  int CountKeysStartingWith(StringView section, StringView prefix);

  // A name or option value of this file for Unicode text, and back: the
  // same text in a Unicode file, the ANSI code page's bytes in an ANSI one.
  String ToFileText(StringView text) const;
  String FromFileText(StringView text) const;
  void AppendFromFileText(String& out, StringView text) const;
  void AppendFromFileText(String& out, std::string_view bytes) const;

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
  // A write waiting to be applied to its section. A key that holds '=' is
  // split there, as the store splits the line it writes, and Inserts: it
  // adds a line of its own in front of its name's lines instead of
  // replacing the newest.
  struct TPendingWrite {
    String Key;
    String Value;
    bool Inserts;
  };
  void Flush();
  void FlushSection(StringView section);
  void MakeStore();
  void ForEachStoreKeyStartingWith(StringView section, StringView prefix,
                                   const std::function<void(StringView key, StringView value)>& visit);

  TqkMemIniFile FStore;
  // While only read: the text of an ANSI file or of a Unicode one.
  std::unique_ptr<TQklText<char>> FBytes;
  std::unique_ptr<TQklText<char16_t>> FUnits;
  bool FStoreMade = true;
  bool FUnicode;
  std::map<String, std::vector<TPendingWrite>, TIniNameLess> FPending;
  std::map<String, int, TIniNameLess> FDistinctKeys;
};

template <class Visit>
void TQklDocument::ForEachKeyStartingWith(StringView section, StringView prefix, Visit&& visit) {
  if (FStoreMade) {
    ForEachStoreKeyStartingWith(section, prefix, [&](StringView key, StringView value) { visit(key, value); });
    return;
  }
  const auto each = [&](const auto& text) {
    const auto [first, last] = text.KeysStartingWith(section, prefix);
    for (auto line = first; line != last; ++line)
      if (!line->Repeated) visit(line->KeyView(), line->Value());
  };
  if (FBytes)
    each(*FBytes);
  else
    each(*FUnits);
}

}  // namespace qk
