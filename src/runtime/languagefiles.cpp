// The container's language-file operations on files and whole files:
// loading every list, merging a file into the lists, saving.
#include "langfiles/qkbfile.h"
#include "langfiles/sharedqklfile.h"
#include "platform/core/ansistrings.h"
#include "platform/core/sysutils.h"
#include "platform/streams/atomicfile.h"
#include "platform/streams/stream.h"
#include "runtime/dontchange_p.h"
#include "runtime/entrylines.h"
#include "runtime/qkcomp.h"
#include "runtime/qklwriter_p.h"
#include "runtime/strcollections_p.h"
#include "runtime/wholefileorder_p.h"

#include <unordered_set>

namespace qk {

namespace {

// After a merge into list, unless a bulk load is under way: entries of
// vanished components go, and the form shows the result.
void ShowMergedList(TqkCustomLang& lang, TStrings& list, TStringsType propType) {
  if (lang.FDontChange) return;
  lang.DelOldNames(list, propType);
  if (propType == stStrings) lang.UpdateStrCollections();
  lang.ChangeLanguage();
}

String FoldedKey(StringView line, Char d) { return AnsiUpperCase(EntryKey(line, d)); }

// Appends the copied lines whose entry keys (any letter case) the list lacks.
void AppendMissingLines(TStrings& list, const TStrings& copy, Char d) {
  std::unordered_set<String> keys;
  for (int i = 0; i < list.Count(); ++i) keys.insert(FoldedKey(list.Strings(i), d));
  for (int i = 0; i < copy.Count(); ++i) {
    const String line = copy.Strings(i);
    if (keys.insert(FoldedKey(line, d)).second) list.Add(line);
  }
}

std::unique_ptr<TQklDocument> ParseFileIfAny(const String& fileName) {
  return FileExists(fileName) ? TQklDocument::FromBytes(ReadFileBytes(fileName)) : nullptr;
}

}  // namespace

void TqkCustomLang::LoadAllFromStream(TStream* stream, bool canRewrite, bool dontChangeLang) {
  TDontChangeScope dontChange(*this);
  TSharedQklFileScope shared([&]() -> std::unique_ptr<TQklDocument> {
    if (!stream) return nullptr;
    stream->SetPosition(0);
    return TQklDocument::FromStream(*stream);
  });
  for (const TStringsType kind : WholeFileListOrder)
    if (LoadFromStream(kind, stream, canRewrite) > 0)
      if (TStrings* list = GetPropListByType(kind)) DelOldNames(*list, kind);
  LoadExtendedFromStream(stream, canRewrite);
  shared.Release();
  UpdateStrCollections();
  if (!dontChangeLang) ChangeLanguage();
}

int TqkCustomLang::LoadFromFile(TStringsType propType, const String& fileName, bool canRewrite) {
  if (!FileExists(fileName)) return -1;
  TFileStream file(fileName, fmOpenRead | fmShareDenyNone);
  return LoadFromStream(propType, &file, canRewrite);
}

int TqkCustomLang::LoadStringsFromFile(const String& fileName, bool canRewrite) {
  return LoadFromFile(stStrings, fileName, canRewrite);
}

void TqkCustomLang::LoadAllFromFile(const String& fileName, bool canRewrite) {
  if (!FileExists(fileName)) return;
  TFileStream file(fileName, fmOpenRead | fmShareDenyNone);
  LoadAllFromStream(&file, canRewrite, false);
}

void TqkCustomLang::LoadAllFromFileDNC(const String& fileName, bool canRewrite) {
  TDontChangeScope dontChange(*this);
  // Every list reads the same file: it is parsed once for all of them.
  TSharedQklFileScope shared([&] { return ParseFileIfAny(fileName); });
  for (const TStringsType kind : WholeFileListOrder) {
    LoadFromFile(kind, fileName, canRewrite);
    if (TStrings* list = GetPropListByType(kind)) DelOldNames(*list, kind);
  }
  LoadExtendedFromFile(fileName, canRewrite);
  shared.Release();
  UpdateStrCollections();
}

void TqkCustomLang::LoadExtendedFromFile(const String& fileName, bool canRewrite) {
  if (!FileExists(fileName)) return;
  TFileStream file(fileName, fmOpenRead | fmShareDenyNone);
  LoadExtendedFromStream(&file, canRewrite);
}

int TqkCustomLang::SaveToFile(TStringsType propType, const String& fileName, StringView delimiter) {
  if (!GetPropListByType(propType)) return -1;
  TQklWriter writer = TQklWriter::ForFile(fileName);
  const int count = writer.WriteList(*this, propType, delimiter);
  WriteFileAtomically(fileName, writer.Render());
  return count;
}

int TqkCustomLang::SaveStringsToFile(const String& fileName, StringView delimiter) {
  return SaveToFile(stStrings, fileName, delimiter);
}

void TqkCustomLang::SaveExtendedToFile(const String& fileName, StringView delimiter) {
  TQklWriter writer = TQklWriter::ForFile(fileName);
  writer.WriteExtended(*this, delimiter);
  WriteFileAtomically(fileName, writer.Render());
}

void TqkCustomLang::SaveAllToFile(const String& fileName, StringView delimiter) {
  TqkCustomLang* self = this;
  SaveContainersToFile({&self, 1}, fileName, delimiter);
}

void TqkCustomLang::SaveContainersToFile(std::span<TqkCustomLang* const> containers, const String& fileName,
                                         StringView delimiter) {
  auto next = containers.begin();
  SaveContainersToFile(fileName, delimiter, [&] { return next == containers.end() ? nullptr : *next++; });
}

void TqkCustomLang::SaveContainersToFile(const String& fileName, StringView delimiter,
                                         const std::function<TqkCustomLang*()>& next) {
  // Each container merges into what the ones before it wrote.
  TQklWriter writer = TQklWriter::ForFile(fileName);
  while (TqkCustomLang* container = next()) writer.WriteAll(*container, delimiter);
  WriteFileAtomically(fileName, writer.Render());
}

bool TqkCustomLang::MergeFromStream(TStringsType propType, TStream& stream) {
  TStrings* list = GetPropListByType(propType);
  if (!list) return false;
  TReadingStringsScope reading(*this);
  TStringList copy;
  copy.Assign(list);
  try {
    {
      TDontChangeScope dontChange(*this);
      LoadFromStream(propType, &stream, true);
    }
    AppendMissingLines(*list, copy, LangDelimChar());
  } catch (...) {
    list->Assign(&copy);
    return false;
  }
  ShowMergedList(*this, *list, propType);
  return true;
}

bool TqkCustomLang::MergeAllFromStreamDNC(TStream& stream) {
  TDontChangeScope dontChange(*this);
  // Kinds this class has no list of are not merged, and are no failure.
  for (const TStringsType kind : WholeFileListOrder) {
    TStrings* list = GetPropListByType(kind);
    if (!list) continue;
    if (!MergeFromStream(kind, stream)) return false;
    DelOldNames(*list, kind);
  }
  UpdateStrCollections();
  return true;
}

bool TqkCustomLang::MergeAllFromStream(TStream& stream) {
  MergeAllFromStreamDNC(stream);
  ChangeLanguage();
  return true;
}

namespace {

String TrimmedLines(const TStrings& names) {
  String text;
  for (int i = 0; i < names.Count(); ++i) text.append(Trim(names.Strings(i))).append(1, u'\n');
  return text;
}

// Rewrites every line of a file's list so that each text stands at the
// number of its language here; texts of languages this container lacks are
// dropped. Each line is built anew from the file's positions, since moving
// texts one by one would shift the positions of those still to come.
void PutInLanguageOrder(TStrings& list, const TStrings& fileNames, const TStrings& ownNames, Char d) {
  std::vector<int> filePosition(static_cast<size_t>(ownNames.Count()), 0);
  for (int j = 1; j <= fileNames.Count(); ++j) {
    const int k = ownNames.IndexOf(fileNames.Strings(j - 1));
    if (k >= 0 && filePosition[static_cast<size_t>(k)] == 0) filePosition[static_cast<size_t>(k)] = j;
  }
  for (int i = 0; i < list.Count(); ++i) {
    const String line = list.Strings(i);
    if (line.find(d) == String::npos) continue;
    String ordered = String(EntryKey(line, d)) + d;
    for (const int j : filePosition) ordered.append(j > 0 ? GetDelimitedField(line, d, j) : String()).append(1, d);
    list.SetStrings(i, ordered);
  }
}

}  // namespace

bool TqkCustomLang::MergeFromFile(TStringsType propType, const String& fileName) {
  if (!FileExists(fileName)) return false;
  TStrings* list = GetPropListByType(propType);
  if (!list) return true;
  TReadingStringsScope reading(*this);
  TStringList copy;
  copy.Assign(list);
  TStringList fileNames;
  GetLanguageNamesFromFile(fileName, fileNames);
  const Char d = LangDelimChar();
  try {
    {
      TDontChangeScope dontChange(*this);
      // The container keeps its own languages: the file's texts are put in
      // their order below.
      TStringList ownNames;
      ownNames.Assign(FLangNames.get());
      const int ownCount = FNumLang;
      if (IsQKBFileName(fileName))
        LoadPropFromBinaryFile(propType, fileName);
      else
        LoadFromFile(propType, fileName, true);
      FLangNames->Assign(&ownNames);
      FNumLang = ownCount;
      if (!AnsiSameText(TrimmedLines(fileNames), TrimmedLines(*FLangNames)))
        PutInLanguageOrder(*list, fileNames, *FLangNames, d);
    }
    AppendMissingLines(*list, copy, d);
  } catch (...) {
    list->Assign(&copy);
    return false;
  }
  ShowMergedList(*this, *list, propType);
  return true;
}

bool TqkCustomLang::MergeAllFromFileDNC(const String& fileName) {
  if (!FileExists(fileName)) return false;
  TDontChangeScope dontChange(*this);
  // Every merge reads the file: a text file is parsed once for all of them.
  TSharedQklFileScope shared([&] { return IsQKBFileName(fileName) ? nullptr : ParseFileIfAny(fileName); });
  for (const TStringsType kind : WholeFileListOrder) {
    TStrings* list = GetPropListByType(kind);
    if (!list) continue;
    if (!MergeFromFile(kind, fileName)) return false;
    DelOldNames(*list, kind);
  }
  UpdateStrCollections();
  return true;
}

bool TqkCustomLang::MergeAllFromFile(const String& fileName) {
  const bool merged = MergeAllFromFileDNC(fileName);
  ChangeLanguage();
  return merged;
}

}  // namespace qk
