// The suite's in-memory INI store (unit MemIni). The language files are read
// into it, queried section by section and rendered back as lines of text; it
// touches the disk only when loading and in UpdateFile.
//
// Sections and keys are kept sorted by name, compared as every INI name is
// (CompareIniNames: every letter without regard to case). The order does not
// depend on the user's locale, so a file saved on one machine is ordered the
// same way on every other. A section may hold several keys of
// the same name; the newest stands first, and lookups, writes and deletes act
// on it.
#pragma once

#include "platform/core/datetime.h"
#include "platform/core/object.h"
#include "platform/core/packedstrings.h"
#include "platform/core/stringlist.h"
#include "platform/ini/ininames.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace qk {

class TStream;

// The value of one key. Its text lies packed among the values of its
// section (packedstrings.h), so that a section of a million keys makes a
// million small objects, not twice as many, and half the bytes.
class TMemIniEntry;
// The object of each key in a section's key list (TMemIniEntry::StringList):
// a reader that walks the keys reaches the values through it.
class TMemIniValue : public TObject {
  QK_CLASS(TMemIniValue, TObject)
public:
  // A value of the section's.
  TMemIniValue(TMemIniEntry& section, StringView value);
  ~TMemIniValue() override;
  String Value() const { return TPackedStrings::Text(FValue); }
  // Packs the new text among the section's values and releases the old one;
  // the section repacks once released texts waste more than they use.
  void SetValue(StringView value);

private:
  friend class TMemIniEntry;
  TMemIniEntry& FSection;
  TPackedStrings::THandle FValue;
};

// One section: its keys, sorted, duplicates accepted, each owning its value.
class TMemIniEntry : public TPersistent {
  QK_CLASS(TMemIniEntry, TPersistent)
public:
  // One line of text split into key and value; views into the line.
  struct TKeyValue {
    StringView Key;    // before the first '='
    StringView Value;  // after it; empty for a line without one
  };
  // Splits a line at its first '='; a line without one is a key with an
  // empty value. Nothing is trimmed.
  static TKeyValue SplitLine(StringView line);

  TMemIniEntry();
  ~TMemIniEntry() override;

  // Inserts the key at its sorted place, in front of the keys equal to it;
  // returns its index.
  int Add(const String& key, String value);
  int Add(StringView keyValue);  // a line split by SplitLine
  // From a TStrings: replaces the keys by its lines, each split by SplitLine.
  void Assign(const TPersistent* source) override;
  void Clear();
  void Delete(int index);  // the key at the index and its value
  // True with the index of the first key equal to s, or false with the index
  // where s would be inserted.
  bool Find(StringView s, int& index) const;

  String getKey(int index) const;
  // Empty for a key added through StringList without a value object.
  String GetValue(int index) const;
  void SetValue(int index, String s);  // makes the value object when missing
  String getEntry(int index) const;  // "key=value"

  // The same as properties: Keys[i], Values[i], Entries[i].
  String Keys(int index) const { return getKey(index); }
  String Values(int index) const { return GetValue(index); }
  void SetValues(int index, String s) { SetValue(index, std::move(s)); }
  String Entries(int index) const { return getEntry(index); }
  int Count() const { return FKeys->Count(); }  // of keys, repeats included
  // The key list itself; its objects are the TMemIniValue of each key.
  TStringList& StringList() { return *FKeys; }
  const TStringList& StringList() const { return *FKeys; }

  // Inserts keys given in the section's order, each in front of the keys
  // equal to it (keys of one name given newest first), in one pass over
  // the section: the same as adding them one by one from the last, but
  // linear in the section's size.
  void InsertSorted(std::vector<std::pair<String, String>>& keyValues);
  // Gives keys at the indexes (ascending) other letters of their own names,
  // in one pass.
  void RespellKeys(const std::vector<std::pair<int, String>>& keys);
  // Deletes the keys at the indexes (ascending), in one pass when there
  // are many.
  void DeleteKeys(const std::vector<int>& indexes);

private:
  friend class TqkMemIniFile;
  // Replaces the keys by lines given in text order, with the same result as
  // clearing and adding them one by one, in O(n) for lines already in order
  // and O(n log n) otherwise. Reorders `lines`.
  void SetLines(std::vector<TKeyValue>& lines);
  // The same with the value objects made as the lines were read.
  void SetParsedLines(std::vector<std::pair<StringView, std::unique_ptr<TMemIniValue>>>& lines);
  void SetOrderedPairs(std::vector<std::pair<String, String>>& lines);


  friend class TMemIniValue;
  // Once released values waste more room than the values use.
  void RepackValuesIfWasteful();
  // Replaces the keys by lines already in the list's order: take(line) gives
  // a line's key and its value object.
  template <class Lines, class Take>
  void AppendInOrder(Lines& lines, Take take);

  // The values' texts outlive the key list, which frees the values.
  TPackedStrings FValues;
  std::unique_ptr<TStringList> FKeys;
};

// The abstract INI file: typed reads and writes built on ReadString and
// WriteString, so that a store of another kind needs only those and the
// section operations.
class TqkCustomIniFile : public TObject {
  QK_CLASS(TqkCustomIniFile, TObject)
public:
  explicit TqkCustomIniFile(String fileName) : FFileName(std::move(fileName)) {}

  const String& FileName() const { return FFileName; }

  // The value of the key ident, or defaultValue when the section or the key
  // is missing.
  virtual String ReadString(StringView section, StringView ident, StringView defaultValue) const = 0;
  virtual void WriteString(StringView section, StringView ident, StringView value) = 0;
  // Decimal, '$' hexadecimal or "0x" hexadecimal; anything else gives the default.
  virtual int ReadInteger(StringView section, StringView ident, int defaultValue) const;
  virtual void WriteInteger(StringView section, StringView ident, int value);  // in decimal
  // An integer other than 0 is true; a text that is none gives the default.
  virtual bool ReadBool(StringView section, StringView ident, bool defaultValue) const;
  virtual void WriteBool(StringView section, StringView ident, bool value);  // "1" or "0"
  // Converted with the process's FormatSettings; an empty or unconvertible
  // text gives the default.
  virtual TDateTime ReadDate(StringView section, StringView name, TDateTime defaultValue) const;
  virtual TDateTime ReadDateTime(StringView section, StringView name, TDateTime defaultValue) const;
  virtual double ReadFloat(StringView section, StringView name, double defaultValue) const;
  virtual TDateTime ReadTime(StringView section, StringView name, TDateTime defaultValue) const;
  // Written with the process's FormatSettings, as the reads above take them.
  virtual void WriteDate(StringView section, StringView name, TDateTime value);
  virtual void WriteDateTime(StringView section, StringView name, TDateTime value);
  virtual void WriteFloat(StringView section, StringView name, double value);
  virtual void WriteTime(StringView section, StringView name, TDateTime value);
  // Each replaces the content of strings: the key names of a section, the
  // section names, and what the store gives for the section's values.
  virtual void ReadSection(StringView section, TStrings& strings) const = 0;
  virtual void ReadSections(TStrings& strings) const = 0;
  virtual void ReadSectionValues(StringView section, TStrings& strings) const = 0;
  virtual void EraseSection(StringView section) = 0;  // the section and its keys
  virtual void DeleteKey(StringView section, StringView ident) = 0;
  // Writes the content to FileName.
  virtual void UpdateFile() = 0;

  // True when the section has at least one key: a header alone is missing.
  // Virtual so that a store can answer without listing the keys.
  virtual bool SectionExists(StringView section) const;
  // The key is in the section, even with an empty value.
  virtual bool ValueExists(StringView section, StringView ident) const;

protected:
  String FFileName;
};

// A language file held whole, key by key, for a program or tool that reads
// or edits one that way. The containers' own loads and saves walk the parsed
// text instead (qkldocument.h), which answers and renders as this store does.
class TqkMemIniFile : public TqkCustomIniFile {
  QK_CLASS(TqkMemIniFile, TqkCustomIniFile)
public:
  // Loads the file if it exists; an empty name or a missing file gives an
  // empty store.
  explicit TqkMemIniFile(String fileName = {});
  ~TqkMemIniFile() override;

  void Clear();  // every section

  // The value of the newest key of that name.
  String ReadString(StringView section, StringView ident, StringView defaultValue) const override;
  // Replaces the first key ident; the line "ident=value" is then split at its
  // first '=' like any line of text.
  void WriteString(StringView section, StringView ident, StringView value) override;
  void ReadSection(StringView section, TStrings& strings) const override;
  void ReadSections(TStrings& strings) const override;
  // The values alone, not "key=value" lines.
  void ReadSectionValues(StringView section, TStrings& strings) const override;
  void EraseSection(StringView section) override;
  void DeleteKey(StringView section, StringView ident) override;  // the newest key of that name
  bool SectionExists(StringView section) const override;
  bool ValueExists(StringView section, StringView ident) const override;

  // Appends the text: per section its header, its keys and an empty line.
  // Keys of one name are written oldest first, so that the text, parsed
  // again, gives back the same store with the same newest key.
  void GetStrings(TStrings& list) const;
  // The same lines, each handed over as its parts: "[", name, "]" for a
  // header, key, "=", value for a key, none for the empty line that ends a
  // section. For writers that encode the text as it comes.
  template <class Line>
  void ForEachTextLine(Line&& line) const;
  // Replaces the content by parsing the lines.
  void SetStrings(const TStrings& list);
  // Replaces the content by parsing the text's lines.
  void SetText(StringView text);
  // The section of that name, or nullptr; for readers that walk its keys.
  TMemIniEntry* Section(StringView section) const { return FindSection(section); }
  // The section of that name, made when missing.
  TMemIniEntry& AddSection(StringView section);
  // Parses the rest of the stream as ANSI text, and again as UTF-8 when its
  // OPTIONS section says IsUTF8File. The stream is read and parsed a piece
  // at a time, so that a large file is never held whole beside the store.
  void LoadFromStream(TStream& stream);
  // Raises the file error before touching the store when the file cannot be
  // opened. The store's own file name stays.
  void LoadFromFile(const String& fileName);
  // Takes another file name; with reload, the content becomes that file's
  // (empty when it is missing).
  void Rename(String fileName, bool reload);
  // Saves the text to FileName in the ANSI code page, lines ended by CR LF.
  // The old file is replaced only once the new one is complete.
  void UpdateFile() override;

  // Set by every change of the content, parsing and loading included;
  // cleared by UpdateFile. Nothing here writes on its own.
  bool Changed() const { return FChanged; }
  void SetChanged(bool changed) { FChanged = changed; }

private:
  class TParser;

  TMemIniEntry* FindSection(StringView section) const;
  // Parses the stream's rest a piece at a time, each decoded by decode,
  // a UTF-8 mark at its start skipped when asked.
  void ParseStream(TStream& stream, String (*decode)(std::string_view bytes), bool skipUtf8Mark);
  void LoadFile();

  std::unique_ptr<TStringList> FSections;
  bool FChanged = false;
};

template <class Line>
void TqkMemIniFile::ForEachTextLine(Line&& line) const {
  for (int s = 0; s < FSections->Count(); ++s) {
    const String name = FSections->Strings(s);
    line({u"[", name, u"]"});
    const auto& entry = *static_cast<const TMemIniEntry*>(FSections->Objects(s));
    // Keys of one name are written oldest first, so that reading the text
    // back makes the same key the newest again.
    for (int first = 0; first < entry.Count();) {
      const String key = entry.getKey(first);
      int end = first + 1;
      while (end < entry.Count() && SameIniName(entry.getKey(end), key)) ++end;
      for (int i = end - 1; i >= first; --i) {
        if (i == first) {
          line({key, u"=", entry.GetValue(i)});
        } else {
          const String repeated = entry.getKey(i);
          line({repeated, u"=", entry.GetValue(i)});
        }
      }
      first = end;
    }
    line({});
  }
}

}  // namespace qk
