// Cleaning an entry list before it is used: the entries of components the
// owner no longer has move to the holding list (FTmpStrings), from which
// the list builder carries translations over to a component that came back
// under another name.
#include "platform/core/collection.h"
#include "platform/core/rtti.h"
#include "platform/core/sysutils.h"
#include "runtime/entrylines.h"
#include "runtime/qkcomp.h"

#include <algorithm>

namespace qk {

namespace {

bool HasStringProp(const TObject* instance, StringView name) {
  return GetPropInfo(instance->ClassType(), name, tkStrings) != nullptr;
}

// Whether an action may supply the component's caption or hint.
bool MayTakeActionTexts(const TComponent* component) {
  return component && GetPropInfo(component->ClassType(), u"Action", TTypeKinds{tkClass}) != nullptr;
}

// The owner's own entry comes first in the lists of a property the owner
// publishes itself.
bool OwnerHasOwnEntry(const TComponent* owner, TStringsType kind) {
  switch (kind) {
    case stCaptions: return HasStringProp(owner, u"Caption");
    case stHints: return HasStringProp(owner, u"Hint");
    case stFonts:
    case stCharSets: {
      const TPropInfo* font = GetPropInfo(owner->ClassType(), u"Font", TTypeKinds{tkClass});
      return font && font->TypeName() == u"TFont";
    }
    default: return false;
  }
}

// Drops final delimiters past the n + 1 of a well-formed line.
void TrimSurplusDelimiters(TStrings& strings, Char d, int numOfLanguages) {
  String scratch;
  for (int i = 0; i < strings.Count(); ++i) {
    StringView line = strings.LineView(i, scratch);
    int delimiters = CountDelimiters(line, d);
    const size_t length = line.size();
    while (!line.empty() && delimiters > numOfLanguages + 1 && line.back() == d) {
      line.remove_suffix(1);
      --delimiters;
    }
    if (line.size() != length) strings.SetStrings(i, String(line));
  }
}

void DeleteEmptyEntries(TStrings& strings, Char d, int numOfLanguages) {
  String scratch;
  for (int i = strings.Count() - 1; i >= 0; --i)
    if (HasNoValues(strings.LineView(i, scratch), d, numOfLanguages)) strings.Delete(i);
}

// A Collections key "Component.Collection[Index].ItemProperty" (or with
// "Properties." after the component) whose component is gone or whose item
// index is past the collection's end. Raises EConvertError for an index
// that is not a number.
bool CollectionItemVanished(const TComponent* owner, StringView key) {
  const size_t dot = key.find(u'.');
  const TComponent* component = owner->FindComponent(key.substr(0, dot));
  if (!component) return true;
  StringView rest = dot == StringView::npos ? StringView() : key.substr(dot + 1);
  const TObject* holder = component;
  constexpr StringView PropertiesPrefix = u"Properties.";
  if (rest.starts_with(PropertiesPrefix)) {
    const TPropInfo* properties = GetPropInfo(component->ClassType(), u"Properties", TTypeKinds{tkClass});
    holder = properties ? GetObjectProp(component, properties) : nullptr;
    if (!holder) return false;
    rest.remove_prefix(PropertiesPrefix.size());
  }
  const size_t open = rest.find(u'[');
  const StringView collectionName = rest.substr(0, open);
  // The index ends before the last character of its segment, the "]".
  StringView indexText;
  if (open != StringView::npos) {
    const size_t segmentEnd = std::min(rest.find(u'.', open), rest.size());
    if (segmentEnd > open + 1) indexText = rest.substr(open + 1, segmentEnd - open - 2);
  }
  const int index = StrToInt(indexText);
  for (const TPropInfo* prop : GetPropList(holder, TTypeKinds{tkClass}))
    if (prop->Name() == collectionName)
      if (const auto* collection = As<TCollection>(GetObjectProp(holder, prop)))
        return index >= collection->Count();
  return false;
}

}  // namespace

void TqkCustomLang::DelOldNames(TStrings& strings, TStringsType propty) {
  const TComponent* owner = Owner();
  if (!owner || propty == stDlgsCaptions || propty == stStrings || propty == stLocales) return;
  const Char d = LangDelimChar();
  // One of this container's lists as the last cleanup left it, under the
  // same rules, needs no trimming and has no empty entries: only components
  // and actions may have changed since.
  const auto* stringList = &strings == GetPropListByType(propty) ? As<TStringList>(&strings) : nullptr;
  TCleanedList& cleaned = FCleanedLists[static_cast<std::size_t>(propty)];
  const TCleanedList now{stringList ? stringList->ChangeCount() : 0, FNumLang, d, FAutoSkipEmpties};
  const bool asLeft = stringList && cleaned.Valid && cleaned.ChangeCount == now.ChangeCount &&
                      cleaned.NumLang == now.NumLang && cleaned.Delim == now.Delim &&
                      cleaned.SkipEmpties == now.SkipEmpties;
  if (!asLeft) TrimSurplusDelimiters(strings, d, FNumLang);
  const bool captionsOrHints = propty == stCaptions || propty == stHints;
  // The same components as when this list was last cleaned, and no action
  // that could supply a text: every entry still names a component and
  // none is an action's. A collection's items may have gone meanwhile.
  if (asLeft && cleaned.Owner == owner && cleaned.ComponentsChangeCount == owner->ComponentsChangeCount() &&
      propty != stCollections && !(captionsOrHints && cleaned.MayHaveActionTexts))
    return;
  if (!FTmpStrings) FTmpStrings = std::make_unique<TStringList>();
  bool mayHaveActionTexts = false;

  int i = 0;
  if (OwnerHasOwnEntry(owner, propty)) {
    mayHaveActionTexts = MayTakeActionTexts(owner);
    // The owner's own line leads; it goes when its action supplies the text.
    i = 1;
    if (captionsOrHints && IsActionLinkedText(owner, propty) && strings.Count() > 0 &&
        strings.Strings(0).find(owner->ClassName() + d) != String::npos) {
      strings.Delete(0);
      i = 0;
    }
  }
  const bool keyedByPath =
      propty == stMultiLines || propty == stOtherStrings || propty == stListView_TreeView_Items;
  String scratch;
  while (i < strings.Count()) {
    StringView line = strings.LineView(i, scratch);
    // A collection is read through its getters, which could change the list.
    if (propty == stCollections && line.data() != scratch.data()) line = scratch = String(line);
    const StringView key = EntryKey(line, d);
    const TComponent* component = nullptr;
    bool vanished;
    if (propty == stCollections) {
      vanished = CollectionItemVanished(owner, key);
    } else if (keyedByPath) {
      const StringView name = key.substr(0, key.find(u'.'));
      vanished = name != owner->ClassName() && !owner->FindComponent(name);
    } else {
      component = owner->FindComponent(key);
      vanished = !component;
    }
    if (vanished) {
      FTmpStrings->Add(String(line));
      strings.Delete(i);
    } else if (captionsOrHints && IsActionLinkedText(component, propty)) {
      strings.Delete(i);
    } else {
      mayHaveActionTexts = mayHaveActionTexts || MayTakeActionTexts(component);
      ++i;
    }
  }
  if (FAutoSkipEmpties && !asLeft) DeleteEmptyEntries(strings, d, FNumLang);
  if (!stringList) return;
  cleaned = now;
  cleaned.ChangeCount = stringList->ChangeCount();
  cleaned.Valid = true;
  cleaned.Owner = owner;
  cleaned.ComponentsChangeCount = owner->ComponentsChangeCount();
  cleaned.MayHaveActionTexts = mayHaveActionTexts;
}

}  // namespace qk
