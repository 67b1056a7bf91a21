// An INI file with the profile-string semantics: names compared as every INI
// name is (ininames.h: any letter without regard to case), a key replaced
// where it stands, a new key at the end of its section, a new section at the
// end of the file, and every other byte of the file kept as it was (see
// inidocument.h for how lines are read).
//
// Text is written in the ANSI code page (or in the file's own encoding when it
// starts with a byte-order mark); a caller that knows the file's encoding
// better may read it otherwise or write it again in another encoding. The
// file is read when the object is made, and again only after its changes
// were dropped (DiscardChanges) or written without being held
// (WriteKeysAndUpdate).
//
// Changes are kept in memory until UpdateFile, which writes them at once and
// atomically: the new content goes to a temporary file in the same folder
// that then replaces the old one, so a failure leaves the old file whole and
// raises EIniFileException "Unable to write to %s" (the system's reason on a
// second line: "Permission denied"). A file that the user may not write is
// refused the same way, although its folder would allow the replacement.
// Pending changes are also written on destruction, where a failure cannot be
// reported: call UpdateFile to know. A file that exists but cannot be read is
// never overwritten.
#pragma once

#include "platform/core/object.h"
#include "platform/ini/inidocument.h"

namespace qk {

class TStrings;

// The settings file of a program (the utility's settings, its QKL export).
class TIniFile : public TObject {
  QK_CLASS(TIniFile, TObject)
public:
  // Reads the file when it exists; a missing file is an empty one.
  explicit TIniFile(const String& fileName);
  ~TIniFile() override;  // writes pending changes (see above)

  const String& FileName() const { return FFileName; }

  // Values are trimmed and lose one pair of enclosing quotes when read.
  String ReadString(StringView section, StringView ident, StringView defaultValue) const;
  // Decimal, or hexadecimal after "$" or "0x"; anything else gives the default.
  int ReadInteger(StringView section, StringView ident, int defaultValue) const;
  bool ReadBool(StringView section, StringView ident, bool defaultValue) const;  // non-zero is true

  // A line break anywhere, or a key name that would not read back as itself
  // ("a=b", ";x", "[x]"), raises EIniFileException.
  void WriteString(StringView section, StringView ident, StringView value);
  void WriteInteger(StringView section, StringView ident, int value);  // in decimal
  void WriteBool(StringView section, StringView ident, bool value);  // "1" or "0"

  // Each replaces the content of strings: the key names of a section in file
  // order, the section names, or the section's keys as "key=value" lines.
  void ReadSection(StringView section, TStrings* strings) const;
  void ReadSections(TStrings* strings) const;
  void ReadSectionValues(StringView section, TStrings* strings) const;

  // A section counts as existing when it holds at least one key.
  bool SectionExists(StringView section) const;
  bool ValueExists(StringView section, StringView ident) const;  // the key exists, even empty
  void EraseSection(StringView section);  // every occurrence, its keys with it
  void DeleteKey(StringView section, StringView ident);  // every line of the key

  // The encoding of the file's text, as TIniDocument tells and changes it.
  TTextEncoding Encoding() const { return Document().Encoding(); }
  bool HasByteOrderMark() const { return Document().HasByteOrderMark(); }
  void ReadUnmarkedAs(TTextEncoding encoding) { Document().ReadUnmarkedAs(encoding); }
  void Reencode(TTextEncoding encoding, bool byteOrderMark) { Document().Reencode(encoding, byteOrderMark); }

  // Writes the pending changes (see above); nothing when there are none.
  void UpdateFile();
  // Sets many keys of one section as WriteString would one after the other,
  // then writes the file as UpdateFile does, each key's line made as it is
  // written instead of held (TIniDocument::SetKeys): a million keys cost
  // little more than the file as read. A key that WriteString refuses raises
  // its error before anything changes. Afterwards, and after a failure to
  // write, which leaves the file as it was and drops the changes, the object
  // reads the file again when it is next used.
  void WriteKeysAndUpdate(StringView section, const TIniKeys& keys);
  // Drops the changes not yet written, so that an update that failed
  // half-way leaves the file as it was; the file is read again when the
  // object is next used.
  void DiscardChanges();

private:
  void Load() const;
  // The document, read again first when it has been left behind the file.
  TIniDocument& Document() const;
  // Drops the document: the file is read again when it is next needed.
  void LeaveBehindFile();
  void Update(const TIniDocument::TKeyWrites& writes);
  // "Unable to write to %s", then ": " and what could not be stored.
  [[noreturn]] void RaiseWriteError(StringView what) const;
  // "Unable to write to %s" with the system's reason on a second line.
  [[noreturn]] void RaiseFileWriteError(const String& systemReason) const;

  String FFileName;
  mutable TIniDocument FDocument;
  mutable bool FBehindFile = false;
  mutable bool FUnreadable = false;  // the file exists but could not be read
  mutable String FReadFailure;       // the system's reason why not
};

}  // namespace qk
