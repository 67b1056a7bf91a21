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
#pragma once

#include "platform/core/string.h"
#include "platform/ini/ininames.h"
#include "platform/text/bom.h"

#include <map>
#include <string>
#include <vector>

namespace qk {

class TIniDocument {
public:
  explicit TIniDocument(std::string_view bytes = {});

  // The file's bytes: what was parsed, with the changes made since.
  std::string Render() const;
  bool Modified() const { return FModified; }
  void ClearModified() { FModified = false; }

  TTextEncoding Encoding() const { return FEncoding; }
  bool HasByteOrderMark() const { return FMarked; }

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

  std::vector<String> SectionNames() const;
  std::vector<String> KeyNames(StringView section) const;  // in file order, repeats included
  std::vector<String> KeyValueLines(StringView section) const;  // "key=value", values as FindValue gives them
  bool HasKey(StringView section, StringView ident) const;

  void EraseSection(StringView section);              // every occurrence of the section
  void DeleteKey(StringView section, StringView ident);  // every line of the key in the section

private:
  enum class TLineKind { Blank, Comment, Section, Key };

  struct TLine {
    std::string Raw;    // the bytes, without the break
    std::string Break;  // the break bytes after it; empty for a last line without one
    TLineKind Kind;
    String Name;        // section or key name, trimmed
  };

  // A section header and the lines up to the next one; the first block holds
  // the lines before the first header and has no header.
  struct TBlock {
    std::vector<TLine> Lines;
    std::map<String, size_t, TIniNameLess> Keys;  // key name -> its first line
  };

  void Parse(std::string_view bytes, TTextEncoding unmarked);
  TLine MakeLine(std::string raw, std::string lineBreak) const;
  std::string EncodeLine(StringView text) const;
  String DecodeLine(std::string_view raw) const;
  String ValueOf(const TLine& line) const;
  std::string HeaderLine(StringView section) const;
  std::string KeyLine(StringView ident, StringView value) const;
  std::string ValueReplaced(const TLine& line, StringView value) const;
  const TBlock* FindBlock(StringView section) const;
  TBlock* FindBlock(StringView section);
  const TLine* FindKey(StringView section, StringView ident) const;
  void IndexKeys(TBlock& block);
  void IndexSections();
  void EnsureLastLineBreak();

  TTextEncoding FEncoding = TTextEncoding::Ansi;
  bool FMarked = false;  // the bytes begin with the encoding's byte-order mark
  std::string FBreak;  // for new lines, in the file's encoding
  std::vector<TBlock> FBlocks;
  std::map<String, size_t, TIniNameLess> FSections;  // name -> first block of that name
  bool FModified = false;
};

}  // namespace qk
