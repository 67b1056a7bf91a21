// The text of an INI file as the profile-string functions see it, kept line
// by line with the file's own bytes so that a change touches only the lines
// it concerns.
//
// A line whose first non-blank character is '[' and that has a ']' after it
// is a section header (the name is what stands between the '[' and the last
// ']', trimmed); one that starts with ';' is a comment; any other non-blank
// line is a key: the trimmed text before its first '=' (or the whole trimmed
// line when it has none). Names are compared as every INI name is
// (ininames.h). Lines before the first header belong to no section. When a
// section or key appears twice, the first one counts.
//
// A byte-order mark makes the file UTF-8 or UTF-16 throughout; without one
// the file is in the ANSI code page unless the caller knows better (a file
// may say in a key of its own that it is UTF-8). New lines get the file's
// encoding and its line break (CR LF unless the file's first break is a lone
// LF).
//
// A file of a million keys (an export of a large recovery) is held in little
// more than its own size: the file's bytes stay where they were read, lines
// written later go one after the other into chunks that never move, a line
// is sixteen bytes of place, length and kind, its name is decoded only when
// asked for, and a section finds its keys through a hash index of their
// folded names. The file is rendered a piece at a time. A million keys set
// at once (SetKeys) are not held at all: their lines are made again as the
// file is rendered, so that an export costs the old file and a few bytes a key.
#pragma once

#include "platform/core/string.h"
#include "platform/ini/ininames.h"
#include "platform/text/bom.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qk {

// Keys to set at once, read one at a time by number as they are needed
// (more than once: to check them, to place them and to write them).
struct TIniKeys {
  std::size_t Count = 0;  // the keys are numbered 0 to Count - 1
  // Fills ident and value, buffers the caller reuses, with key `index`.
  std::function<void(std::size_t index, String& ident, String& value)> Read;
};

// The parsed file behind TIniFile; usable alone on bytes from anywhere.
class TIniDocument {
public:
  // Parses bytes (ANSI unless a byte-order mark says otherwise).
  explicit TIniDocument(std::string bytes = {});

  // The file's bytes: what was parsed, with the changes made since.
  std::string Render() const;
  // The same, handed to `write` a piece of some kilobytes at a time.
  void Render(const std::function<void(std::string_view)>& write) const;

  // Where the keys of one SetKeys go; they are written only by rendering the
  // document with them, which must then be unchanged, the keys' source alive.
  class TKeyWrites;
  // Sets the keys of a section as SetValue would one after the other, with
  // the same bytes, except that their lines are made when the document is
  // rendered with `writes` and not held; only the lines of names that come
  // again (IDs that differ only in case) are made at once and held. A key
  // that CheckWritable refuses changes nothing: the reason is returned,
  // empty when every key was set.
  String SetKeys(StringView section, const TIniKeys& keys, TKeyWrites& writes);
  // Render, with the lines of the keys in `writes` made as they are reached.
  void Render(const TKeyWrites& writes, const std::function<void(std::string_view)>& write) const;

  // A change was made since parsing or the last ClearModified.
  bool Modified() const { return FModified; }
  void ClearModified() { FModified = false; }

  TTextEncoding Encoding() const { return FEncoding; }  // of the text, as read or reencoded
  bool HasByteOrderMark() const { return FMarked; }  // the text starts with one, as read or reencoded

  // Reads the text of a file without a byte-order mark in another 8-bit
  // encoding (ANSI or UTF-8); a file with a mark stays as its mark says.
  void ReadUnmarkedAs(TTextEncoding encoding);
  // Writes every line again in the encoding, with its byte-order mark or
  // without (ANSI has none); characters that the ANSI code page lacks become
  // its default character. Without a mark, a text that would begin with
  // the bytes of one gets a blank first line, so that it reads back as
  // written.
  void Reencode(TTextEncoding encoding, bool byteOrderMark);

  // The value of a key, trimmed, and without one pair of enclosing double or
  // single quotes, as the profile-string reader gives it; false when the
  // section or the key does not exist.
  bool FindValue(StringView section, StringView ident, String& value) const;

  // Why a key cannot be written so that it reads back as itself (a line
  // break anywhere; a key name with '=', or one that would read as a comment
  // or a header); empty when it can.
  String CheckWritable(StringView section, StringView ident, StringView value) const;

  // Sets a key that CheckWritable accepts: an existing key keeps its line and
  // the spelling and layout of its name, and gets the new value; a new key
  // goes after the last non-blank line of its section; a new section goes at
  // the end of the file.
  void SetValue(StringView section, StringView ident, StringView value);

  std::vector<String> SectionNames() const;  // in file order, each once
  std::vector<String> KeyNames(StringView section) const;  // in file order, repeats included
  std::vector<String> KeyValueLines(StringView section) const;  // "key=value", values as FindValue gives them
  bool HasKey(StringView section, StringView ident) const;  // even with an empty value

  void EraseSection(StringView section);              // every occurrence of the section
  void DeleteKey(StringView section, StringView ident);  // every line of the key in the section

private:
  enum class TLineKind : std::uint8_t { Blank, Comment, Section, Key };

  // Where the bytes of the lines are: the file as read, then chunks of lines
  // written later. A place is a chunk's number and an offset in it.
  class TLineBytes {
  public:
    void Adopt(std::string bytes);
    std::uint64_t Append(std::string_view raw, std::string_view lineBreak);
    std::string_view View(std::uint64_t at, std::size_t length) const;
    char* Data(std::uint64_t at) { return FChunks[at >> kOffsetBits].data() + (at & kOffsetMask); }

  private:
    static constexpr int kOffsetBits = 40;
    static constexpr std::uint64_t kOffsetMask = (std::uint64_t{1} << kOffsetBits) - 1;
    static constexpr std::size_t kFirstChunkBytes = 4 << 10;
    static constexpr std::size_t kChunkBytes = 1 << 20;
    std::vector<std::string> FChunks;
  };

  struct TLine {
    std::uint64_t At;           // of its bytes, the break's right after the line's own
    std::uint32_t RawLength;    // without the break
    std::uint8_t BreakLength;   // 0 for a last line without one
    TLineKind Kind;
  };

  // The key lines of a section by the hash of their folded names: open
  // addressing, at most three quarters full.
  class TKeyIndex {
  public:
    void Clear() { *this = TKeyIndex(); }
    // Room for `count` keys without growing.
    void Reserve(std::size_t count);
    // The line of the key that `isKey(line)` tells, or -1.
    template <class IsKey>
    std::ptrdiff_t Find(std::uint32_t hash, IsKey&& isKey) const;
    void Insert(std::uint32_t hash, std::size_t line);

  private:
    struct TSlot {
      std::uint32_t Line;  // + 1; 0 for an empty slot
      std::uint32_t Hash;
    };
    void Rehash(std::size_t slotCount);
    std::vector<TSlot> FSlots;
    std::size_t FCount = 0;
  };

  // A section header and the lines up to the next one; the first block holds
  // the lines before the first header and has no header.
  struct TBlock {
    std::vector<TLine> Lines;
    TKeyIndex Keys;  // the first line of each key name
  };

  void Parse(std::string bytes, TTextEncoding unmarked);
  TLine AddLine(std::string_view raw, std::string_view lineBreak);
  std::string_view RawOf(const TLine& line) const { return FBytes.View(line.At, line.RawLength); }
  std::string_view BreakOf(const TLine& line) const {
    return FBytes.View(line.At + line.RawLength, line.BreakLength);
  }
  // The kind of a line's decoded text, and its name where it has one.
  static TLineKind Classify(StringView text, String* name);
  String NameOf(const TLine& line) const;
  std::string EncodeLine(StringView text) const;
  String DecodeLine(std::string_view raw) const;
  String ValueOf(const TLine& line) const;
  std::string HeaderLine(StringView section) const;
  std::string KeyLine(StringView ident, StringView value) const;
  std::string ValueReplaced(std::string_view raw, StringView value) const;
  void ReplaceRaw(TLine& line, std::string_view raw);
  const TBlock* FindBlock(StringView section) const;
  TBlock* FindBlock(StringView section);
  std::ptrdiff_t FindKeyLine(const TBlock& block, StringView trimmedIdent) const;
  const TLine* FindKey(StringView section, StringView ident) const;
  String SectionRefusal(StringView section) const;
  String KeyRefusal(StringView ident, StringView value) const;
  void CollectRepeatedAdded(const TIniKeys& keys, std::vector<std::uint64_t> hashes, TKeyWrites& writes) const;
  bool KeysChangeLines(const TBlock& block, const TKeyWrites& writes) const;
  void IndexKeys(TBlock& block);
  void IndexSections();
  void EnsureLineBreak(TLine& line);
  void EnsureLastLineBreak();

  TTextEncoding FEncoding = TTextEncoding::Ansi;
  bool FMarked = false;  // the bytes begin with the encoding's byte-order mark
  std::string FBreak;  // for new lines, in the file's encoding
  TLineBytes FBytes;
  std::vector<TBlock> FBlocks;
  std::map<String, size_t, TIniNameLess> FSections;  // name -> first block of that name
  bool FModified = false;
};

// Made empty by the caller and filled by SetKeys; what it holds is the
// document's to read when rendering, and refers to the keys given.
class TIniDocument::TKeyWrites {
public:
  TKeyWrites() = default;

private:
  friend class TIniDocument;
  static constexpr std::size_t kNewSection = ~std::size_t{0};
  String FSection;
  TIniKeys FKeys;                         // none: nothing to write
  std::size_t FBlock = kNewSection;       // the section's block, or one added at the end
  std::vector<std::uint32_t> FReplacing;  // per line of the block: the key (+ 1) written over it
  std::vector<bool> FAdded;               // per key: it gets a line of its own
  std::unordered_map<std::uint32_t, std::string> FRepeated;  // first key of a repeated name -> its line
  std::size_t FAddedAt = 0;               // the line before which the added keys go
  bool FAnyAdded = false;
};

}  // namespace qk
