// Editing a container's data as a whole: string entries by identifier, and
// whole languages inserted, moved or deleted across every list.
#include "platform/core/errormessages.h"
#include "platform/core/sysutils.h"
#include "runtime/entrylines.h"
#include "runtime/extended.h"
#include "runtime/qkcomp.h"

#include <algorithm>

namespace qk {

namespace {

// The first line of list keyed exactly id (the delimiter must follow it).
int ExactKeyLine(const TStrings& list, StringView id, Char d) {
  // Unlike GetIDIndex below, which compares through SameText, this takes the identifier character
  // for character, so AddString and DeleteString touch a line only when its key is spelled just
  // like theirs.
  for (int i = 0; i < list.Count(); ++i) {
    const String& line = list.Strings(i);
    // The size test comes first so that line[id.size()] exists. The delimiter test at that place
    // keeps "Label1" from matching a line keyed "Label10".
    if (line.size() > id.size() && line[id.size()] == d && StringView(line).starts_with(id)) return i;
  }
  return -1;
}

void RemoveFromCollection(TqkStringsCollection& collection, StringView id) {
  const int index = collection.GetIDIndex(id);
  if (index >= 0) collection.Delete(index);
}

}  // namespace

// Replaces an entry or adds a new one, in the entry list first and then in the collection. An old
// line is deleted and the new one added, so indexes into FStrings taken before the call may no
// longer fit. A std::exception on the way becomes a false result.
bool TqkCustomLang::AddString(const String& textID, const std::vector<String>& texts) {
  try {
    const Char d = LangDelimChar();
    const int old = ExactKeyLine(*FStrings, textID, d);
    if (old >= 0) FStrings->Delete(old);
    String line = textID + d;
    // The line gets one value per language whatever the size of texts: with three languages and
    // two texts it reads "id|a|b||", and texts beyond FNumLang are dropped.
    for (int language = 1; language <= FNumLang; ++language) {
      if (language <= static_cast<int>(texts.size())) line += texts[static_cast<std::size_t>(language - 1)];
      line += d;
    }
    FStrings->Add(line);

    TqkStringsCollection& collection = *FStringsColl;
    const int found = collection.GetIDIndex(textID);
    TqkStringsCollectionItem* item = found >= 0 ? collection.Items(found) : collection.Add(textID);
    item->SetID(textID);
    item->Values()->Clear();
    // The values are read back from the finished line, not from texts, so the item holds what a
    // reader of the line would get, with an empty value for each missing text.
    for (int language = 1; language <= FNumLang; ++language)
      item->Values()->Add(GetDelimitedField(line, d, language));
    if (!collection.Sorted()) collection.Sort(false);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TqkCustomLang::DeleteString(StringView textID) {
  const int index = ExactKeyLine(*FStrings, textID, LangDelimChar());
  if (index < 0) return false;
  FStrings->Delete(index);
  // Lookups must not keep finding a string that is gone.
  RemoveFromCollection(*FStringsColl, textID);
  RemoveFromCollection(*FLangStringsColl, textID);
  return true;
}

String TqkCustomLang::GetStringID(int index) const {
  if (index < 0 || index >= FStrings->Count()) throw EListError(u"List index is out of bounds!");
  return String(EntryKey(FStrings->Strings(index), LangDelimChar()));
}

int TqkCustomLang::GetIDIndex(StringView id) const {
  const Char d = LangDelimChar();
  for (int i = 0; i < FStrings->Count(); ++i)
    if (SameText(EntryKey(FStrings->Strings(i), d), id)) return i;
  return -1;
}

// Positions are 1-based. The caller chooses last: FNumLang for an existing language, FNumLang + 1
// where a new one may go at the end. The error text is given the 0-based index.
void TqkCustomLang::CheckLanguagePosition(int position, int last) const {
  if (position < 1 || position > last) throw EListError(ListIndexOutOfBoundsText(position - 1));
}

void TqkCustomLang::RewriteLanguages(const std::function<void(TStrings& list)>& rewrite,
                                     const std::function<void(std::vector<String>& values)>& rewriteValues) {
  for (int kind = 0; kind < StringsTypeCount; ++kind) {
    TStrings* list = GetPropListByType(TStringsType(kind));
    if (!list) continue;
    // Padding first gives each line a delimited value for every language, so the rewrite finds the
    // position it was asked for. This counts on FNumLang still being the count from before the
    // change.
    NormalizeList(*list);
    rewrite(*list);
  }
  const Char d = LangDelimChar();
  for (int i = 0; i < FExtendedTranslations->Count(); ++i) {
    TqkExtendedItem* item = FExtendedTranslations->Items(i);
    std::vector<String> values;
    for (int language = 1; language <= FNumLang; ++language)
      values.push_back(ExtendedValue(item->Values(), d, language));
    rewriteValues(values);
    String line;
    for (const String& value : values) line += value + d;
    item->SetValues(line);
  }
}

void TqkCustomLang::MoveLanguage(int fromIndex, int toIndex) {
  CheckLanguagePosition(fromIndex, FNumLang);
  CheckLanguagePosition(toIndex, FNumLang);
  const Char d = LangDelimChar();
  RewriteLanguages([&](TStrings& list) { MoveLanguageValue(list, fromIndex, toIndex, d); },
                   [&](std::vector<String>& values) {
                     // Taking the value out before putting it back makes toIndex its final
                     // position: moving 1 to 3 in a, b, c leaves b, c, and then gives b, c, a.
                     String moved = std::move(values[static_cast<std::size_t>(fromIndex - 1)]);
                     values.erase(values.begin() + (fromIndex - 1));
                     values.insert(values.begin() + (toIndex - 1), std::move(moved));
                   });
  FLangNames->Move(fromIndex - 1, toIndex - 1);
  UpdateStrCollections();
}

void TqkCustomLang::DeleteLanguage(int index) {
  CheckLanguagePosition(index, FNumLang);
  if (FNumLang == 1) SetNumOfLanguages(0);  // refuses: a container keeps one language
  const Char d = LangDelimChar();
  RewriteLanguages([&](TStrings& list) { DeleteLanguageValue(list, index, d); },
                   [&](std::vector<String>& values) { values.erase(values.begin() + (index - 1)); });
  FLangNames->Delete(index - 1);
  // Lowered only after the rewrite, which reads FNumLang values from each extended item; done
  // earlier, the last language would be lost as well.
  --FNumLang;
  UpdateStrCollections();
}

void TqkCustomLang::InsertLanguage(int index, const String& language) {
  CheckLanguagePosition(index, FNumLang + 1);
  SetNumOfLanguages(FNumLang + 1);
  FLangNames->SetStrings(FNumLang - 1, language);
  // The new language was set up in the last position, so one move brings its name and its values
  // to index together. Inserting at 1 with two languages makes a third and moves 3 to 1.
  MoveLanguage(FNumLang, index);
}

}  // namespace qk
