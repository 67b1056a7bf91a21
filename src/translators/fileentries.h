// The texts of a language file, one entry per list line or extended item of
// each owner, each under a name that says uniquely and readably where it
// lives: "Captions: TfrmMain.Button1", "Strings: TfrmMain.IDS_12",
// "Collections: TfrmMain.ListView1.Items[2].Caption", "Extended:
// TfrmMain.Button1.Font.Name". The list name says what kind of text a
// component's entry is. PO files carry the name as a message's context, and
// the coverage figures name entries by it.
#pragma once

#include "platform/core/string.h"
#include "runtime/qkcomp.h"

#include <vector>

namespace qk {

class TLanguageFile;

// The kind of an extended item's entry, after the list kinds.
inline constexpr int ExtendedEntryKind = StringsTypeCount;

struct TFileEntry {
  int Owner;       // the file's owner (TLanguageFile::OwnerName)
  int Kind;        // the list kind, or ExtendedEntryKind
  int Index;       // the line of the list, or the extended item
  String Context;  // "<list>: <owner class>.<key>"
};

// Every entry of every owner: owners in file order, each one's lists by
// kind with their lines in order, then its extended items. The names are
// unique: an owner class name holds no dot and a list name neither a dot
// nor a colon; a key that a list holds twice is named once, for its first
// line, the one every reader takes.
std::vector<TFileEntry> FileEntries(const TLanguageFile& file);

// The entry's text of a language (from 1), as the container holds it; empty
// where the line has none.
String EntryText(const TLanguageFile& file, const TFileEntry& entry, int language);
// Its texts of languages 1 to count, read in one pass where EntryText reads
// the line again for each language.
std::vector<String> EntryTexts(const TLanguageFile& file, const TFileEntry& entry, int count);
// The number of texts the entry's line or item holds.
int EntryTextCount(const TLanguageFile& file, const TFileEntry& entry);
// Makes text the entry's text of the language; a line with fewer texts gets
// empty ones up to it, and every other text stays as it is.
void SetEntryText(const TLanguageFile& file, const TFileEntry& entry, int language, StringView text);

}  // namespace qk
