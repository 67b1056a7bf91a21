// The platform's abstract list of strings, each with an optional object, and
// the text forms every such list shares: lines (Text), name=value pairs and
// comma or otherwise delimited text. TStringList (stringlist.h) stores them.
//
// Indexes are 0-based; a bad index raises EStringListError (an EListError)
// with "List index out of bounds (%d)".
#pragma once

#include "platform/core/object.h"

#include <optional>

namespace qk {

class TStream;

// The abstract list of strings with objects, and its text forms.
class TStrings : public TPersistent {
  QK_CLASS(TStrings, TPersistent)
public:
  virtual int Count() const = 0;
  // The lines and their objects by index; EStringListError outside the list.
  String Strings(int index) const { return Get(index); }
  // Line index without a copy where the list holds its lines so (a
  // TStringList), else read into scratch: valid until either changes.
  virtual StringView LineView(int index, String& scratch) const;
  void SetStrings(int index, const String& s) { Put(index, s); }
  TObject* Objects(int index) const { return GetObject(index); }
  void SetObjects(int index, TObject* object) { PutObject(index, object); }

  // The new line's index (its sorted place in a sorted list).
  virtual int Add(const String& s);
  virtual int AddObject(const String& s, TObject* object);
  // Appends every line with its object, in one update block.
  void AddStrings(const TStrings& strings);
  virtual void Insert(int index, const String& s) = 0;
  virtual void InsertObject(int index, const String& s, TObject* object);
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  // The line and its object go to newIndex, the lines between moving up or down.
  virtual void Move(int curIndex, int newIndex);
  virtual void Exchange(int index1, int index2);  // two lines with their objects

  // Lookups compare with CompareStrings: case-insensitively for A to Z here.
  virtual int IndexOf(StringView s) const;  // the first such line; -1 for none
  int IndexOfName(StringView name) const;   // of a name=value line; -1 for none
  int IndexOfObject(const TObject* object) const;  // -1 for none
  bool Equals(const TStrings& strings) const;  // same lines, compared exactly

  // Name=value lines, split at the first NameValueSeparator. A line without
  // the separator has an empty name and value and never matches a name.
  String Names(int index) const;
  String Values(StringView name) const;  // of the first line of name; empty for none
  void SetValues(StringView name, StringView value);  // "" deletes the line
  String ValueFromIndex(int index) const;  // the value of line index
  void SetValueFromIndex(int index, StringView value);  // "" deletes the line
  Char NameValueSeparator() const { return FNameValueSeparator; }
  void SetNameValueSeparator(Char separator) { FNameValueSeparator = separator; }

  // Every line followed by CR LF. Assigning splits at CR LF, lone CR or lone
  // LF; a final line break does not start another line.
  String Text() const;
  void SetText(StringView text);

  // The items separated by commas, quoted with '"' where needed; independent
  // of Delimiter, QuoteChar and StrictDelimiter.
  String CommaText() const;
  void SetCommaText(StringView text);
  // The same with Delimiter and QuoteChar. Without StrictDelimiter, blanks
  // (characters up to U+0020) also separate unquoted items and are skipped
  // around the items; with it, only the delimiter separates.
  String DelimitedText() const;
  void SetDelimitedText(StringView text);
  Char Delimiter() const { return FDelimiter; }  // "," by default
  void SetDelimiter(Char delimiter) { FDelimiter = delimiter; }
  Char QuoteChar() const { return FQuoteChar; }  // '"' by default
  void SetQuoteChar(Char quote) { FQuoteChar = quote; }
  bool StrictDelimiter() const { return FStrictDelimiter; }
  void SetStrictDelimiter(bool strict) { FStrictDelimiter = strict; }

  // The lines room is kept for; a hint before many Adds (TStringList keeps it).
  virtual int Capacity() const { return Count(); }
  virtual void SetCapacity(int capacity) {}

  // Changes between the outermost BeginUpdate and EndUpdate are reported
  // once, as one change.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }  // the depth of open update blocks

  // Loading replaces the lines with the text of the rest of the stream, or of
  // the whole file. Without an encoding a byte-order mark decides, and bytes
  // without one are in the ANSI code page; a given encoding skips only its
  // own mark. Encoding() then tells which encoding was used.
  void LoadFromStream(TStream& stream, std::optional<TTextEncoding> encoding = std::nullopt);
  void LoadFromFile(const String& fileName, std::optional<TTextEncoding> encoding = std::nullopt);
  // Saving writes Text in the given encoding, else in Encoding(), after the
  // encoding's byte-order mark when WriteBOM is set. A file is replaced as a
  // whole or not at all.
  void SaveToStream(TStream& stream, std::optional<TTextEncoding> encoding = std::nullopt) const;
  void SaveToFile(const String& fileName, std::optional<TTextEncoding> encoding = std::nullopt) const;
  TTextEncoding Encoding() const { return FEncoding; }  // ANSI until a load says otherwise
  bool WriteBOM() const { return FWriteBOM; }  // true by default
  void SetWriteBOM(bool writeBom) { FWriteBOM = writeBom; }

  // Copies the lines, objects, text settings and encoding of another
  // TStrings; the objects are shared, not copied.
  void Assign(const TPersistent* source) override;

protected:
  // What a descendant implements for Strings and Objects and their setters.
  virtual String Get(int index) const = 0;
  virtual void Put(int index, const String& s);
  virtual TObject* GetObject(int index) const { return nullptr; }
  virtual void PutObject(int index, TObject* object) {}
  // Called when the outermost update block begins (true) and ends (false).
  virtual void SetUpdateState(bool updating) {}
  // The collation of every lookup and of sorting; <0, 0 or >0.
  virtual int CompareStrings(StringView a, StringView b) const;

  [[noreturn]] static void Error(String message);  // raises EStringListError
  [[noreturn]] static void ListIndexError(int index);  // "List index out of bounds (%d)"

  // Runs body inside BeginUpdate/EndUpdate, ending the block also when body throws.
  template <class Body>
  void Updating(Body&& body) {
    BeginUpdate();
    try {
      body();
    } catch (...) {
      EndUpdate();
      throw;
    }
    EndUpdate();
  }

private:
  String DelimitedTextWith(Char delimiter, Char quote, bool strict) const;
  void SetDelimitedTextWith(StringView text, Char delimiter, Char quote, bool strict);
  void LoadFromBytes(std::string_view bytes, std::optional<TTextEncoding> encoding);
  std::string SaveToBytes(std::optional<TTextEncoding> encoding) const;

  int FUpdateCount = 0;
  Char FNameValueSeparator = u'=';
  Char FDelimiter = u',';
  Char FQuoteChar = u'"';
  bool FStrictDelimiter = false;
  bool FWriteBOM = true;
  TTextEncoding FEncoding = TTextEncoding::Ansi;
};

}  // namespace qk
