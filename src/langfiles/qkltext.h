// The text of a language file as its readers and writers walk it: the text
// itself and, per section, its key lines in the store's order (by name;
// among equal names the newest, the one that stood last, first), as views
// into it. An ANSI file's text is its bytes (Unit char, one character per
// byte), a Unicode file's its bytes when they are valid UTF-8 (char8_t),
// else its UTF-16 units.
//
// Writes are collected per section as they come and merged into the
// section's lines in one pass when the section is next read or the text is
// rendered, with the result that writing them one by one into the
// in-memory store (TqkMemIniFile) has; the lines they add are views into a
// block of written text. So a file is parsed once and rendered once, however
// many keys are written, and no store is built for it.
#pragma once

#include "platform/core/string.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qk {

// Bytes carried one character per byte, and back (a character above U+00FF,
// which no byte gives, becomes '?').
String BytesAsText(std::string_view bytes);
void AppendBytesAsText(String& out, std::string_view bytes);  // the same, added to out
std::string TextAsBytes(StringView text);
void AppendTextAsBytes(std::string& out, StringView text);  // the same, added to out
// Units of a text as characters: bytes each one character, UTF-8 decoded,
// UTF-16 as it is.
inline String FileTextOf(std::string_view bytes) { return BytesAsText(bytes); }
String FileTextOf(std::u8string_view bytes);  // decoded
inline String FileTextOf(StringView units) { return String(units); }  // as it is

// The text behind a TQklDocument in the units of its file (Unit char, char8_t
// or char16_t); a reader takes the document, which picks the units, and meets
// this class through the lines it visits.
template <class Unit>
class TQklText {
public:
  using TView = std::basic_string_view<Unit>;  // a key or value inside the text
  // One key line, a view into the parsed text or into a block of written
  // text, packed into two words because a file may hold millions.
  struct TLine {
    const Unit* Key;                 // the key's first unit
    std::uint32_t KeyLength : 31;
    std::uint32_t Deleted : 1;       // gone; dropped when its section is next read
    std::uint32_t ValueLength : 31;  // the value follows the key and its '='
    std::uint32_t Repeated : 1;      // the name of the line before: not the one read
    TView KeyView() const { return {Key, KeyLength}; }
    TView Value() const { return ValueLength == 0 ? TView() : TView(Key + KeyLength + 1, ValueLength); }  // empty when none
  };
  // A write waiting for its section's merge. A key that holds '=' is split
  // there, as the store splits the line it writes, and Inserts: it adds a
  // line of its own in front of its name's lines instead of replacing the
  // newest.
  struct TWrite {
    TLine Line;    // key and value as they will stand
    bool Inserts;  // see above
  };
  // A section's key lines in the store's order, and the writes into it not
  // merged yet.
  struct TSection {
    explicit TSection(String name) : Name(std::move(name)) {}
    String Name;                 // spelt as first met, by a header or a write
    std::vector<TLine> Lines;    // by key, the newest of a name first
    int DistinctKeys = 0;        // the names among Lines, each counted once
    std::vector<TWrite> Writes;  // in the order they came
    // The first units of the written keys, folded (the last bit: any unit
    // outside ASCII, or an empty key), so that a deletion by prefix knows
    // at once whether a write may begin with it.
    std::bitset<129> WrittenHeads;
    bool HasDeleted = false;  // a line of Lines is marked Deleted
  };

  // Parses the lines as the store does (TqkMemIniFile::SetText).
  explicit TQklText(std::basic_string<Unit> units);
  // The same sections and lines, with their writes and deletions, in these
  // units (a UTF-8 text made UTF-16 when a write needs a lone surrogate).
  template <class Other>
  explicit TQklText(TQklText<Other>& other);
  TQklText(const TQklText&) = delete;
  TQklText& operator=(const TQklText&) = delete;

  // The text parsed, without what was written since.
  const std::basic_string<Unit>& Text() const { return FUnits; }

  // ---- Reading: a section's writes are merged first.
  // The section of that name, or nullptr.
  const TSection* Section(StringView name);
  // The section's lines whose keys begin with prefix in any letter case.
  std::pair<const TLine*, const TLine*> KeysStartingWith(StringView section, StringView prefix);

  // ---- Writing, as the store's operations of the same names; keys and
  // values as characters (UTF-16), or as bytes each one character.
  template <class Char>
  void WriteString(StringView section, std::basic_string_view<Char> key, std::basic_string_view<Char> value);
  void EraseSection(StringView section);  // the section, its lines and its writes
  // Deletes the keys of the section that begin with prefix, letter case
  // respected.
  void DeleteKeysStartingWith(StringView section, StringView prefix);

  // The text as the store renders it: per section its header, its keys
  // (those of one name oldest first) and an empty line, each line followed
  // by lineEnd; bytes as they are, UTF-16 units as UTF-8.
  void Render(std::string& out, std::string_view lineEnd);
  // The same lines in the text's own units, each followed by '\n'.
  std::basic_string<Unit> StoreText();

private:
  template <class>
  friend class TQklText;

  TSection* FindSection(StringView name);
  TSection& AddSection(StringView name);
  // Merges the writes into the lines and drops deleted lines.
  void Tidy(TSection& section);
  void MergeWrites(TSection& section);
  // visitor.Header(name), visitor.Key(key, value) for each line, visitor.End().
  template <class Visitor>
  void ForEachStoreLine(Visitor&& visitor);
  template <class Char>
  TLine Written(std::basic_string_view<Char> key, std::basic_string_view<Char> value);

  std::basic_string<Unit> FUnits;
  std::vector<TSection> FSections;  // by name
  size_t FLastSection = 0;           // where the last write went
  // The text of written lines, in blocks that never move.
  std::vector<std::unique_ptr<Unit[]>> FWrittenBlocks;
  Unit* FWrittenNext = nullptr;
  size_t FWrittenLeft = 0;
  std::string FUtf8Key, FUtf8Value;  // a UTF-16 write in UTF-8
};

extern template class TQklText<char>;
extern template class TQklText<char8_t>;
extern template class TQklText<char16_t>;

}  // namespace qk
