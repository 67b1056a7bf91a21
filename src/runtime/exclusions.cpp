// What a container leaves alone: the writers of its four exclusion lists,
// the tests the collecting, switching and loading code asks, and the two
// operations that prune the entry lists after the rules change.
#include "platform/core/rtti.h"
#include "runtime/entrylines.h"
#include "runtime/qkcomp.h"

#include <algorithm>
#include <vector>

namespace qk {

namespace {

bool Listed(const TStrings& list, StringView line) { return list.IndexOf(line) >= 0; }

std::vector<StringView> SplitAt(StringView text, StringView separators) {
  std::vector<StringView> pieces;
  for (;;) {
    const size_t end = text.find_first_of(separators);
    pieces.push_back(text.substr(0, end));
    if (end == StringView::npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

// The one property a list of this kind holds for every component; nullptr
// for kinds whose keys name the property themselves.
const char16_t* PropertyOfKind(TStringsType kind) {
  switch (kind) {
    case stCaptions: return u"Caption";
    case stHints: return u"Hint";
    case stDisplayLabels: return u"DisplayLabel";
    case stFonts: return u"Font";
    case stCharSets: return u"CharSet";
    default: return nullptr;
  }
}

// The lists that hold a component's entries, and whether their keys go on
// with "." and a property after the component's name.
bool KeyedByPath(TStringsType kind) {
  return kind == stMultiLines || kind == stOtherStrings || kind == stCollections;
}
bool HoldsComponentEntries(TStringsType kind) { return PropertyOfKind(kind) || KeyedByPath(kind); }

// Deletes every line of the component's lists that starts with its name
// and the delimiter (or "." where keys are paths).
void RemoveEntriesOf(const TqkCustomLang& lang, const String& name) {
  for (int k = 0; k < StringsTypeCount; ++k) {
    const auto kind = TStringsType(k);
    TStrings* list = HoldsComponentEntries(kind) ? lang.GetPropListByType(kind) : nullptr;
    if (!list) continue;
    const String prefix = name + (KeyedByPath(kind) ? u'.' : lang.LangDelimChar());
    for (int i = list->Count() - 1; i >= 0; --i)
      if (list->Strings(i).starts_with(prefix)) list->Delete(i);
  }
}

}  // namespace

void TqkCustomLang::SetDoNotTranslate(TStrings* value) {
  if (CopyLines(*FDoNotList, value) && !Loading()) ReBuildDoNotList();
}

void TqkCustomLang::SetExcludedProperties(TStrings* value) {
  if (!CopyLines(*FExProps, value) || Loading()) return;
  ExcludeProperties();
  BuildList();
}

void TqkCustomLang::SetSmartExcludeProps(TStrings* value) {
  if (CopyLines(*FSmartProps, value) && !Loading()) BuildList();
}

void TqkCustomLang::SetStringsTypes(TStrings* value) {
  if (CopyLines(*FStringsTypes, value) && !Loading()) BuildList();
}


const TStringList& TqkCustomLang::SortedExcludedProperties() const {
  TSortedList& sorted = FSortedExProps;
  if (!sorted.Lines || sorted.ChangeCount != FExProps->ChangeCount() ||
      sorted.CaseSensitive != FExProps->CaseSensitive()) {
    // Compared as the list compares, so that it lists what the list does.
    sorted.Lines = std::make_unique<TStringList>();
    sorted.Lines->SetCaseSensitive(FExProps->CaseSensitive());
    sorted.Lines->SetSorted(true);
    sorted.Lines->AddStrings(*FExProps);
    sorted.ChangeCount = FExProps->ChangeCount();
    sorted.CaseSensitive = FExProps->CaseSensitive();
  }
  return *sorted.Lines;
}

bool TqkCustomLang::IsPropertyExcluded(StringView componentName, StringView propertyPath) const {
  const TStringList& excluded = SortedExcludedProperties();
  // The whole path, then each of its segments from the first on.
  if (Listed(excluded, propertyPath)) return true;
  if (propertyPath.find(u'.') != StringView::npos)
    for (StringView segment : SplitAt(propertyPath, u"."))
      if (Listed(excluded, segment)) return true;
  if (propertyPath == u"Name") return true;
  // Most forms have no rules of their own: no component need be looked up.
  if (FSmartProps->Count() == 0) return false;
  const String path = u'.' + String(propertyPath);
  if (Listed(*FSmartProps, String(componentName) + path)) return true;
  const TComponent* component = Owner() ? Owner()->FindComponent(componentName) : nullptr;
  return component && Listed(*FSmartProps, u'!' + component->ClassName() + path);
}

bool TqkCustomLang::IsComponentExcluded(const TComponent* component) const {
  return Listed(*FDoNotList, component->Name()) || Listed(*FDoNotList, u'!' + component->ClassName());
}

bool TqkCustomLang::IsOwnerTranslatable() const {
  return !Listed(*FDoNotList, Owner() ? Owner()->ClassName() : OwnerClassName4Loading);
}

bool TqkCustomLang::IsActionLinkedText(const TComponent* component, TStringsType kind) const {
  if (FOverrideActionsValues || !component || (kind != stCaptions && kind != stHints)) return false;
  const TPropInfo* actionProp = GetPropInfo(component->ClassType(), u"Action", TTypeKinds{tkClass});
  const TObject* action = actionProp ? GetObjectProp(component, actionProp) : nullptr;
  if (!action) return false;
  const StringView name = PropertyOfKind(kind);
  const TPropInfo* own = GetPropInfo(component, name);
  const TPropInfo* supplied = GetPropInfo(action, name);
  return own && supplied && ReadPropText(component, own) == ReadPropText(action, supplied);
}

void TqkCustomLang::ExcludeProperties() {
  const Char d = LangDelimChar();
  // The entry of a key, by the key forms of its kind.
  const auto excluded = [&](TStringsType kind, StringView key) {
    if (const char16_t* property = PropertyOfKind(kind)) return IsPropertyExcluded(key, property);
    if (kind != stCollections) {
      // Component "." property path: the first segment of the path is tested.
      const size_t dot = key.find(u'.');
      const StringView path = dot == StringView::npos ? StringView() : key.substr(dot + 1);
      return IsPropertyExcluded(key.substr(0, dot), path.substr(0, path.find(u'.')));
    }
    // Component "." collection "[" index "]." item property.
    std::vector<StringView> pieces = SplitAt(key, u".[");
    pieces.resize(std::max<size_t>(pieces.size(), 4));
    return IsPropertyExcluded(pieces[0], pieces[1]) || IsPropertyExcluded(pieces[0], pieces[3]);
  };
  // A list of one property per component goes whole with that property.
  const auto excludedWhole = [&](TStringsType kind) {
    if (kind == stCharSets) return Listed(*FExProps, u"Font") || Listed(*FExProps, u"Charset");
    const char16_t* property = PropertyOfKind(kind);
    return property && Listed(*FExProps, property);
  };
  for (int k = 0; k < StringsTypeCount; ++k) {
    const auto kind = TStringsType(k);
    TStrings* list = HoldsComponentEntries(kind) ? GetPropListByType(kind) : nullptr;
    if (!list) continue;
    if (excludedWhole(kind)) {
      list->Clear();
      continue;
    }
    for (int i = list->Count() - 1; i >= 0; --i)
      if (excluded(kind, EntryKey(list->Strings(i), d))) list->Delete(i);
  }
}

// Only a form designer purges the entries: at run time the tests above keep
// the named components untranslated, and a later DoNotTranslate line can be
// taken back without losing their translations.
void TqkCustomLang::ReBuildDoNotList() {
  TComponent* owner = Owner();
  if (!owner || !ComponentState().Contains(csDesigning)) return;
  for (int i = 0; i < FDoNotList->Count(); ++i) {
    const String line = FDoNotList->Strings(i);
    if (const TComponent* component = owner->FindComponent(line)) {
      RemoveEntriesOf(*this, component->Name());
    } else if (line == owner->ClassName()) {
      RemoveEntriesOf(*this, line);
    } else if (line.starts_with(u"!T")) {
      for (int c = 0; c < owner->ComponentCount(); ++c)
        if (owner->Components(c)->ClassName() == StringView(line).substr(1))
          RemoveEntriesOf(*this, owner->Components(c)->Name());
    }
  }
}

}  // namespace qk
