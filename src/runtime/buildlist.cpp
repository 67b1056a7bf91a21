// Building the translatable property list: the order of its steps, and the
// steps every list shares (merging an entry, the held entries, removal).
#include "platform/core/sysutils.h"
#include "runtime/entrylines.h"
#include "runtime/langdispatcher.h"
#include "runtime/listbuilder_p.h"

namespace qk {

namespace {

// Puts DoRaiseExceptions back and frees the holding list however the
// build ends.
class TBuildScope {
public:
  explicit TBuildScope(TqkCustomLang& lang) : FLang(lang), FRaise(lang.DoRaiseExceptions()) {
    lang.SetDoRaiseExceptions(false);
  }
  ~TBuildScope() {
    FLang.SetDoRaiseExceptions(FRaise);
    FLang.FTmpStrings.reset();
  }
  TBuildScope(const TBuildScope&) = delete;
  TBuildScope& operator=(const TBuildScope&) = delete;

private:
  TqkCustomLang& FLang;
  bool FRaise;
};

}  // namespace

void TqkCustomLang::BuildList() {
  if (FQKBLoading || !Owner()) return;
  TBuildScope scope(*this);
  try {
    TListBuilder builder(*this);
    builder.OwnerEntries();
    FTmpStrings = std::make_unique<TStringList>();
    // A list is cleaned first (moving the entries of vanished components to
    // the held ones), then collected; its held entries serve it alone. A
    // failure while collecting ends that list only.
    const auto build = [&](TStrings& list, TStringsType kind, auto collect) {
      DelOldNames(list, kind);
      builder.HeldEntriesChanged();
      try {
        collect();
      } catch (const Exception&) {
      }
    };
    const auto clearHeld = [&] {
      FTmpStrings->Clear();
      builder.HeldEntriesChanged();
    };
    // A list of one property per component is built unless that property is excluded.
    const std::pair<TStringsType, const char16_t*> textLists[] = {
        {stCaptions, u"Caption"}, {stHints, u"Hint"}, {stDisplayLabels, u"DisplayLabel"}};
    for (const auto& [listKind, property] : textLists) {
      if (Listed(*FExProps, property)) continue;
      // A copy: clang before 16 lets no lambda capture a structured binding.
      const TStringsType kind = listKind;
      build(*GetPropListByType(kind), kind, [&] { builder.CollectComponentTexts(kind); });
      clearHeld();
    }
    if (!Listed(*FExProps, u"Font") && !FDontHandleFonts) {
      build(*FFonts, stFonts, [&] { builder.CollectFonts(); });
      DelOldNames(*FCharSets, stCharSets);
      clearHeld();
    }
    build(*FMultiLines, stMultiLines, [&] { builder.CollectMultiLines(); });
    clearHeld();
    build(*FOthers, stOtherStrings, [&] { builder.CollectOtherStrings(); });
    clearHeld();
    build(*FCollections, stCollections, [&] { builder.CollectCollections(); });
    clearHeld();
    // Character sets are judged as fonts: their property is the font.
    const std::pair<TStrings*, TStringsType> purged[] = {
        {FCaptions.get(), stCaptions}, {FHints.get(), stHints},     {FDisplayLabels.get(), stDisplayLabels},
        {FFonts.get(), stFonts},       {FCharSets.get(), stFonts}, {FMultiLines.get(), stMultiLines},
        {FOthers.get(), stOtherStrings}, {FCollections.get(), stCollections}};
    for (const auto& [list, kind] : purged) builder.PurgeStaleEntries(*list, kind);
    builder.SyncExtendedItems();
  } catch (const Exception&) {
    // An unreadable form ends the build; what it did so far stays.
  }
}

// ---- TListBuilder: the shared steps

TListBuilder::TListBuilder(TqkCustomLang& lang) : FLang(lang), FOwner(lang.Owner()), FD(lang.LangDelimChar()) {
  for (int i = 0; i < FOwner->ComponentCount(); ++i) {
    TComponent* component = FOwner->Components(i);
    if (component->Name().empty() || component->Is<TqkCustomLang>() || component->Is<TqkLangDispatcher>() ||
        lang.IsComponentExcluded(component))
      continue;
    FComponents.push_back(component);
  }
}

String TListBuilder::NewEntryLine(StringView key, StringView text) const {
  String line(key);
  line += FD;
  line += text;
  line.append(static_cast<size_t>(FLang.NumOfLanguages()), FD);
  return line;
}

TMergeResult TListBuilder::MergeEntry(TEntryKeys& keys, const String& key, const String& text, bool mayAdd) {
  if (keys.Contains(key)) return {TMerged::Existed, String()};
  if (const std::optional<String> held = FindHeldEntry(text)) {
    if (!mayAdd) return {TMerged::Skipped, String()};
    // Every language of the held entry comes along under the new key.
    keys.Add(key + held->substr(held->find(FD)));
    return {TMerged::TakenOver, String(EntryKey(*held, FD))};
  }
  if (!mayAdd || (FLang.AutoSkipEmpties() && text.empty())) return {TMerged::Skipped, String()};
  keys.Add(NewEntryLine(key, text));
  return {TMerged::Made, String()};
}

std::optional<String> TListBuilder::FindHeldEntry(const String& text) {
  const TStringList& held = *FLang.FTmpStrings;
  if (!FHeldByText) {
    FHeldByText = std::make_unique<std::unordered_map<String, int>>();
    const int language = FLang.ActiveLanguage();
    for (int i = 0; i < held.Count(); ++i) {
      const String line = held.Strings(i);
      String value = GetDelimitedField(line, FD, language);
      if (value.empty()) value = GetDelimitedField(line, FD, 1);
      // An empty text tells no component from another: a component without
      // text takes over nothing (nor does a line without values).
      if (!value.empty()) FHeldByText->emplace(std::move(value), i);  // the first line of a text wins
    }
  }
  const auto found = FHeldByText->find(text);
  if (found == FHeldByText->end()) return std::nullopt;
  return held.Strings(found->second);
}

void TListBuilder::RemoveEntry(TEntryKeys& keys, StringView name, TStringsType kind, StringView property) const {
  String prefix(name);
  switch (kind) {
    case stMultiLines:
    case stOtherStrings:
      prefix += u'.';
      prefix += property;
      prefix += FD;
      break;
    case stCollections:
      prefix += u'.';
      prefix += property;
      break;
    default:
      prefix += FD;
      break;
  }
  keys.DeleteStartingWith(prefix);
}

String TListBuilder::ReadText(const TObject* instance, const TPropInfo* prop) const {
  try {
    return FLang.ReadPropText(instance, prop);
  } catch (const Exception&) {
    return String();
  }
}

// ---- TEntryKeys

namespace {

String LineHead(const String& line, Char d) { return line.substr(0, line.find(d)); }

template <class TMap>
void Count(TMap& map, String key, int delta) {
  const auto it = map.try_emplace(std::move(key), 0).first;
  if ((it->second += delta) <= 0) map.erase(it);
}

}  // namespace

TEntryKeys::TEntryKeys(TStrings& list, Char d) : FList(list), FD(d) {
  FKeys.reserve(static_cast<size_t>(list.Count()));
  for (int i = 0; i < list.Count(); ++i) Tally(list.Strings(i), 1);
}

void TEntryKeys::Tally(const String& line, int delta) {
  Count(FKeys, UpperCase(EntryKey(line, FD)), delta);
  if (FHeads) Count(*FHeads, LineHead(line, FD), delta);
}

std::map<String, int>& TEntryKeys::Heads() {
  if (!FHeads) {
    FHeads = std::make_unique<std::map<String, int>>();
    for (int i = 0; i < FList.Count(); ++i) Count(*FHeads, LineHead(FList.Strings(i), FD), 1);
  }
  return *FHeads;
}

bool TEntryKeys::Contains(StringView key) const { return FKeys.contains(UpperCase(key)); }

void TEntryKeys::Add(const String& line) {
  FList.Add(line);
  Tally(line, 1);
}

void TEntryKeys::DeleteStartingWith(StringView prefix) {
  // A line that starts with the prefix has a head that starts with the
  // prefix's head, and equals it when the prefix holds a delimiter.
  const size_t d = prefix.find(FD);
  const StringView head = prefix.substr(0, d);
  const std::map<String, int>& heads = Heads();
  const auto candidate = heads.lower_bound(String(head));
  if (candidate == heads.end() || !StringView(candidate->first).starts_with(head) ||
      (d != StringView::npos && candidate->first != head))
    return;
  for (int i = FList.Count() - 1; i >= 0; --i) {
    const String line = FList.Strings(i);
    if (!line.starts_with(prefix)) continue;
    FList.Delete(i);
    Tally(line, -1);
  }
}

}  // namespace qk
