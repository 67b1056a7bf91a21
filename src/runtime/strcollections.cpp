// The container's strings collections, copies of Strings sorted for
// look-ups, and when they are filled: a refill asked for by
// UpdateStrCollections waits for the first use of the collection, and a
// look-up meanwhile reads Strings packed into an index of its own, so that
// loading a file of a million strings makes neither a million collection
// items nor a second copy of the texts until something asks for them.
#include "runtime/entrylines.h"
#include "runtime/qkcomp.h"
#include "runtime/strcollections_p.h"

namespace qk {

TqkStringsLines::TqkStringsLines(TqkCustomLang& lang) : FLang(lang) {}

void TqkStringsLines::Changing() {
  FLang.StringsChanging();
  TStringList::Changing();
}

void TqkCustomLang::StringsChanging() {
  if (FReadingStrings) {
    // The reader asks for a refill when it is done; the packed lines are gone.
    FWaitingStringsIndex.reset();
    return;
  }
  // The collections stand for the lines as they are now: fill them before the lines change.
  FilledCollection(*FStringsColl);
  FilledCollection(*FLangStringsColl);
}

void TqkCustomLang::UpdateStrCollections() {
  FRefillDelim = LangDelimChar();
  FRefillNumLang = FNumLang;
  FWaitingStringsIndex.reset();
  const auto refill = [&](TqkStringsCollection& collection, TStrCollectionRefill& refill, int sortID) {
    if (refill.HandedOut) {
      FillCollection(collection, sortID, FRefillDelim, FRefillNumLang);
      refill.Waiting = false;
      return;
    }
    collection.Clear();
    refill.Waiting = true;
  };
  refill(*FStringsColl, FStringsCollRefill, 0);
  if (FHandleResourceStrings && Owner()) refill(*FLangStringsColl, FLangStringsCollRefill, FResourceLanguageIndex);
}

void TqkCustomLang::FillStringsCollection(TqkStringsCollection& collection, int sortID) {
  FillCollection(collection, sortID, LangDelimChar(), FNumLang);
  (&collection == FStringsColl.get() ? FStringsCollRefill : FLangStringsCollRefill).Waiting = false;
}

void TqkCustomLang::FillCollection(TqkStringsCollection& collection, int sortID, Char d, int numLang) const {
  collection.BeginUpdate();
  try {
    collection.Clear();
    for (int i = 0; i < FStrings->Count(); ++i) {
      const String line = FStrings->Strings(i);
      TqkStringsCollectionItem* item = collection.Add();
      item->SetID(String(EntryKey(line, d)));
      TStringList& values = *item->Values();
      values.SetCapacity(numLang);
      for (int language = 1; language <= numLang; ++language) values.Add(GetDelimitedField(line, d, language));
    }
  } catch (...) {
    collection.EndUpdate();
    throw;
  }
  collection.EndUpdate();
  collection.SortID = sortID;
  collection.Sort(true);
}

TqkStringsCollection& TqkCustomLang::FilledCollection(TqkStringsCollection& collection) const {
  TStrCollectionRefill& refill = &collection == FStringsColl.get() ? FStringsCollRefill : FLangStringsCollRefill;
  if (refill.Waiting) {
    const int sortID = &collection == FStringsColl.get() ? 0 : FResourceLanguageIndex;
    FillCollection(collection, sortID, FRefillDelim, FRefillNumLang);
    refill.Waiting = false;
    if (&collection == FStringsColl.get()) FWaitingStringsIndex.reset();
  }
  return collection;
}

TqkStringsCollection* TqkCustomLang::StringsColl() const {
  FStringsCollRefill.HandedOut = true;
  return &FilledCollection(*FStringsColl);
}

TqkStringsCollection* TqkCustomLang::LangStringsColl() const {
  FLangStringsCollRefill.HandedOut = true;
  return &FilledCollection(*FLangStringsColl);
}

TqkItemTexts TqkCustomLang::FindStringTexts(StringView textID) {
  if (FStringsCollRefill.Waiting) {
    if (!FWaitingStringsIndex) {
      auto index = std::make_unique<TqkIDIndex>();
      if (index->BuildFromLines(*FStrings, FRefillDelim, FRefillNumLang)) FWaitingStringsIndex = std::move(index);
    }
    if (FWaitingStringsIndex) return FWaitingStringsIndex->Find(textID);
  }
  return FilledCollection(*FStringsColl).FindTexts(textID);
}

void TqkCustomLang::StoreInStrCollections(StringView value, StringView name, int lang) {
  for (TqkStringsCollection* collection : {FStringsColl.get(), FLangStringsColl.get()}) {
    // A collection still to be refilled takes the text from the line.
    if ((collection == FStringsColl.get() ? FStringsCollRefill : FLangStringsCollRefill).Waiting) continue;
    const int index = collection->GetIDIndex(name);
    if (index < 0) continue;
    collection->Items(index)->Values()->SetStrings(lang - 1, String(value));
    // A changed text of the language a collection is sorted by moves its item.
    if (collection->SortID == lang) collection->Sort(true);
  }
}

}  // namespace qk
