// The container's languages: their number, names, the active one, the
// default one, and the delimiter of the entry lines.
#include "platform/core/format.h"
#include "platform/core/sysutils.h"
#include "platform/forms/screen.h"
#include "runtime/entrylines.h"
#include "runtime/qkcomp.h"

namespace qk {

namespace {

// Puts the screen's cursor back when the switch ends, also by an exception.
class TCursorRestorer {
public:
  TCursorRestorer() = default;
  // A copy would put the cursor back a second time, and possibly too early, so the object stays
  // with the scope that made it.
  TCursorRestorer(const TCursorRestorer&) = delete;
  TCursorRestorer& operator=(const TCursorRestorer&) = delete;
  ~TCursorRestorer() {
    // Resetting to crDefault needs no saved cursor, because Show acts only while the default one
    // is showing.
    if (FChanged) Screen()->SetCursor(crDefault);
  }
  // Shows cursor while the screen shows the default one.
  void Show(std::int16_t cursor) {
    // A value of -1 asks for no cursor change. If another cursor is already showing, FChanged
    // stays false, so the destructor leaves that cursor to whoever set it.
    if (cursor == -1 || Screen()->Cursor() != crDefault) return;
    Screen()->SetCursor(TCursor(cursor));
    FChanged = true;
  }

private:
  bool FChanged = false;
};

}  // namespace

String TqkCustomLang::OwnerKeyForMessages() const { return Owner() ? Owner()->ClassName() : String(); }

void TqkCustomLang::SetActiveLanguage(int value) {
  if (value == FActLang) return;
  if (value < 1 || value > FNumLang) {
    // An out-of-range number met while loading is dropped without an exception, and the active
    // language stays as it was.
    if (Loading()) return;
    if (Owner())
      throw ELanguageError(Format(u"%s: %d - is not a valid property value!\rValue must be within [1..%d]!",
                                  {Owner()->ClassName(), value, FNumLang}));
    throw ELanguageError(
        Format(u"%d - is not a valid property value!\rValue must be within [1..%d]!", {value, FNumLang}));
  }
  // SetListAndApply leaves its list kind in this field. The kinds start at 0, so -1 keeps
  // ChangeLanguage below from seeing the kind of an earlier list assignment.
  FPropForChange = -1;
  TCursorRestorer cursor;
  cursor.Show(FChangingCursor);
  // The handler runs before FActLang changes, so it still finds the old language there and can
  // veto the switch. After a veto the early return lets the restorer put the cursor back.
  if (!Loading()) {
    bool allowChange = true;
    if (!FDontFireChanging) OnLanguageChanging(this, value, allowChange);
    if (!allowChange) return;
  }
  FActLang = value;
  if (Loading()) return;
  // Languages count from 1 and names from 0: language 3 takes its name from Strings(2). With too
  // few names FLanguage keeps its value.
  if (FLangNames->Count() >= value) FLanguage = FLangNames->Strings(value - 1);
  ChangeLanguage();
}

// Unlike the active language, a count out of range throws even while loading. Going from 2 to 4
// languages adds the names "Language N3" and "Language N4"; going down deletes names from the end.
void TqkCustomLang::SetNumOfLanguages(int value) {
  if (value == FNumLang) return;
  if (value < 1)
    throw ELanguageError(IntToStr(value) + u" - is not a valid property value !\r" +
                         u"Value must be more than ZERO !");
  if (value > MaxLanguages)
    throw ELanguageError(IntToStr(value) + u" - is not a valid property value !\r" +
                         u"Value must not exceed " + IntToStr(MaxLanguages) + u" !");
  if (value < FNumLang) CutEntryLines(value);
  FNumLang = value;
  while (FLangNames->Count() < value) FLangNames->Add(u"Language N" + IntToStr(FLangNames->Count() + 1));
  while (FLangNames->Count() > value) FLangNames->Delete(FLangNames->Count() - 1);
  if (Loading()) return;
  // The sorted copy of Strings is refreshed last, so that it is taken from lines already cut and
  // normalized.
  NormalizeStringLists();
  UpdateStrCollections();
}

// Every line keeps its key and its first numOfLanguages values.
void TqkCustomLang::CutEntryLines(int numOfLanguages) {
  const Char d = LangDelimChar();
  for (int kind = 0; kind < StringsTypeCount; ++kind) {
    TStrings* list = GetPropListByType(TStringsType(kind));
    if (!list) continue;
    for (int i = 0; i < list->Count(); ++i) {
      const String line = list->Strings(i);
      // Field 1 is the key and field n + 1 the value of language n, so the first surplus field is
      // number n + 2. Keeping 2 languages of "K;A;B;C;" cuts from field 4, the "C". A line without
      // such a field is left alone.
      const int surplus = DelimitedFieldStart(numOfLanguages + 2, line, d);
      if (surplus > 0) list->SetStrings(i, line.substr(0, static_cast<size_t>(surplus - 1)));
    }
  }
}

// Replaces the names and lets the count follow them. The count is set directly, not through
// SetNumOfLanguages, so entry lines are neither cut nor normalized here.
void TqkCustomLang::SetLangNames(TStrings* value) {
  if (!value || value == FLangNames.get()) return;
  FLangNames->Assign(value);
  if (FLangNames->Count() >= FActLang) FLanguage = FLangNames->Strings(FActLang - 1);
  // As for the dispatcher, no names means one language.
  FNumLang = std::max(1, FLangNames->Count());
}

void TqkCustomLang::SetLanguage(const String& value) {
  if (value == FLanguage) return;
  int index = FLangNames->IndexOf(value);
  if (index < 0) {
    if (!Loading()) throw ELanguageError(u"Language name shall be included in LangNames property!");
    // While loading, an unknown name joins the list, so that reading the form can go on.
    index = FLangNames->Add(value);
  }
  FLanguage = value;
  if (!Loading() && !FQKBLoading) SetActiveLanguage(index + 1);
}

// A value out of range is ignored without an exception, and the former default stays.
void TqkCustomLang::SetDefaultLanguage(int value) {
  // A stream holds DefaultLanguage before NumOfLanguages: while loading, the
  // count is not known yet.
  if (value >= 1 && (value <= FNumLang || Loading())) FDefaultLanguage = value;
}

void TqkCustomLang::SetLangDelim(std::uint8_t value) {
  if (value == FLangDelim) return;
  // While loading, only the number is stored and the lines keep the delimiter they have.
  if (!Loading()) ChangeLangDelim(FLangDelim, value);
  FLangDelim = value;
}

// Converts the lists of every kind and the extended items but leaves FLangDelim to the caller.
// Loaded relies on this when it turns tabs into the delimiter already set.
void TqkCustomLang::ChangeLangDelim(std::uint8_t oldDelim, std::uint8_t newDelim) {
  for (int kind = 0; kind < StringsTypeCount; ++kind)
    if (TStrings* list = GetPropListByType(TStringsType(kind)))
      ReplaceDelimiterInList(Char(oldDelim), Char(newDelim), *list);
  ReplaceDelimiterInExtended(oldDelim, newDelim);
}

// False means there was nothing to copy, either no source or the list itself, and tells
// SetListAndApply to skip the refresh.
bool TqkCustomLang::CopyLines(TStrings& own, const TStrings* value) {
  if (!value || value == &own) return false;
  own.Assign(value);
  return true;
}

void TqkCustomLang::SetListAndApply(TStrings& own, const TStrings* value, TStringsType kind) {
  if (!CopyLines(own, value)) return;
  // Look-ups by ID read the sorted copy of Strings.
  if (kind == stStrings) UpdateStrCollections();
  // Must be set before ChangeLanguage, to name the list just assigned. It is not reset here; the
  // next switch in SetActiveLanguage does that.
  FPropForChange = kind;
  ChangeLanguage();
}

}  // namespace qk
