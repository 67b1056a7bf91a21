#include "platform/core/stringlist.h"
#include "runtime/entrylines.h"
#include "runtime/languagetag.h"
#include "runtime/lookup_p.h"
#include "runtime/pluralrules.h"

namespace qk {

namespace {

// Drops its container's plural rules when it changes: what it holds names
// the languages' locales.
class TLocaleNamingList : public TStringList {
public:
  explicit TLocaleNamingList(std::vector<std::unique_ptr<TPluralRules>>& rules) : FRules(rules) {}

protected:
  // Both ends of a change, so that rules made from a list in the middle of
  // an update block do not outlive it.
  void Changing() override {
    FRules.clear();
    TStringList::Changing();
  }
  void Changed() override {
    FRules.clear();
    TStringList::Changed();
  }

private:
  std::vector<std::unique_ptr<TPluralRules>>& FRules;
};

// The keys of an ID's forms, one at a time in one buffer that keeps its
// storage, so that a look-up allocates nothing for them.
class TFormKeys {
public:
  explicit TFormKeys(StringView id) : FID(id) {}
  StringView Of(TPluralCategory category) {
    SetPluralFormID(Buffer(), FID, category);
    return Buffer();
  }
  StringView ID() const { return FID; }

private:
  static String& Buffer() {
    thread_local String buffer;
    return buffer;
  }
  StringView FID;
};

// The texts of a language for n: its form of n's category, else its
// "other" form, else the plain ID's text. found is set when any of the
// keys has an entry.
template <class TFind>
String FormText(const TFind& find, TFormKeys& keys, TPluralCategory category, int language, bool& found) {
  const auto textOf = [&](StringView key) -> String {
    // The entry is read before the next key is looked for: a view of the
    // collection lasts one search only inside an update block.
    const auto texts = find(key);
    if (!texts) return String();
    found = true;
    return String(texts.Text(language));
  };
  String text = textOf(keys.Of(category));
  if (text.empty() && category != pcOther) text = textOf(keys.Of(pcOther));
  if (text.empty()) text = textOf(keys.ID());
  return text;
}

template <class TFind>
bool HasAnyForm(const TFind& find, TFormKeys& keys) {
  if (find(keys.ID())) return true;
  for (int category = 0; category < PluralCategoryCount; ++category)
    if (find(keys.Of(static_cast<TPluralCategory>(category)))) return true;
  return false;
}

// An entry line of a list read as the collection's texts are.
class TLineTexts {
public:
  TLineTexts(std::optional<String> line, Char d) : FLine(std::move(line)), FD(d) {}
  explicit operator bool() const { return FLine.has_value(); }
  String Text(int language) const { return GetDelimitedField(*FLine, FD, language); }

private:
  std::optional<String> FLine;
  Char FD;
};

}  // namespace

std::unique_ptr<TStringList> TqkCustomLang::NewLocaleNamingList() {
  return std::make_unique<TLocaleNamingList>(FPluralRules);
}

const TPluralRules& TqkCustomLang::PluralRules(int language) const {
  // Outside the languages there is no locale: the rules of none, kept at index 0.
  const size_t index = language >= 1 && language <= FNumLang ? static_cast<size_t>(language) : 0;
  if (FPluralRules.size() <= index) FPluralRules.resize(index + 1);
  std::unique_ptr<TPluralRules>& rules = FPluralRules[index];
  if (!rules) rules = std::make_unique<TPluralRules>(index == 0 ? String() : LanguageTag(*this, language));
  return *rules;
}

template <class TFind>
String TqkCustomLang::PluralText(const TFind& find, StringView textID, std::int64_t n, bool getDefault) {
  TFormKeys keys(textID);
  bool found = false;
  String text = FormText(find, keys, PluralCategory(n, FActLang), FActLang, found);
  if (!found && !HasAnyForm(find, keys)) {
    if (FRaiseExc) RaiseStringNotFound(textID);
    return String();
  }
  return WithFallBacks(std::move(text), getDefault,
                       [&] { return FormText(find, keys, PluralCategory(n, 1), 1, found); });
}

String TqkCustomLang::GetTextPluralFrom(StringView textID, std::int64_t n, bool getDefault) {
  const TStrings* searched = SearchedList(FStrings.get());
  if (!searched) return String();
  if (searched == FStrings.get())
    return PluralText([this](StringView key) { return FindStringTexts(key); }, textID, n, getDefault);
  const Char d = LangDelimChar();
  return PluralText([searched, d](StringView key) { return TLineTexts(FindEntryLine(*searched, key, d), d); },
                    textID, n, getDefault);
}

String TqkCustomLang::GetTextPlural(StringView textID, std::int64_t n) {
  return DecodedForHost(GetTextPluralFrom(textID, n, FTranslateType == ttGetDefault));
}

String TqkCustomLang::GetTextOrDefaultPlural(StringView textID, std::int64_t n) {
  return OrDefault([this, textID, n](bool getDefault) { return GetTextPluralFrom(textID, n, getDefault); });
}

const Char* TqkCustomLang::GetTextPluralC(StringView textID, std::int64_t n) {
  return InCTextBuffer(GetTextPlural(textID, n));
}

const Char* TqkCustomLang::GetTextOrDefaultPluralC(StringView textID, std::int64_t n) {
  return InCTextBuffer(GetTextOrDefaultPlural(textID, n));
}

}  // namespace qk
