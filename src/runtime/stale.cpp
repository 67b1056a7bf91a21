// The last steps of building the lists: entries that no longer match the
// form go, and the extended items take the form's current values.
#include "platform/core/rtti.h"
#include "runtime/extended.h"
#include "runtime/listbuilder_p.h"
#include "runtime/listkinds_p.h"

namespace qk {

namespace {

// Fonts and string lists are objects, the other lists hold strings; a
// collection entry needs its property to exist only.
bool KindFits(const TPropInfo* prop, TStringsType kind) {
  switch (kind) {
    case stFonts:
    case stCharSets:
    case stMultiLines: return prop->Kind() == tkClass;
    case stCollections: return true;
    default: return tkStrings.Contains(prop->Kind());
  }
}

// The property, or "Object.Sub" for a property of an object property.
bool HasFittingProperty(const TObject* target, StringView property, TStringsType kind) {
  const size_t dot = property.find(u'.');
  if (dot != StringView::npos) {
    const TPropInfo* objectProp = GetPropInfo(target, property.substr(0, dot));
    target = objectProp && objectProp->Kind() == tkClass && objectProp->HasGetProc()
                 ? GetObjectProp(target, objectProp)
                 : nullptr;
    if (!target) return false;
    property.remove_prefix(dot + 1);
  }
  const TPropInfo* prop = GetPropInfo(target, property);
  return prop && KindFits(prop, kind);
}

}  // namespace

void TListBuilder::PurgeStaleEntries(TStrings& list, TStringsType kind) {
  int i = 0;
  while (i < list.Count()) {
    const String line = list.Strings(i);
    const StringView head = StringView(line).substr(0, line.find(FD));
    StringView component = head;
    StringView property = PropertyOfKind(kind);
    if (kind == stMultiLines || kind == stOtherStrings || kind == stCollections) {
      const size_t dot = head.find(u'.');
      component = head.substr(0, dot);
      property = dot == StringView::npos ? StringView() : head.substr(dot + 1);
      // A collection entry names the collection before its item index.
      if (kind == stCollections) property = property.substr(0, property.find(u'['));
    }
    const TObject* target = nullptr;
    if (component == FOwner->Name() || component == FOwner->ClassName())
      target = FOwner;
    else if (!component.empty())
      target = FOwner->FindComponent(component);
    if (target && HasFittingProperty(target, property, kind))
      ++i;
    else
      list.Delete(i);
  }
}

void TListBuilder::SyncExtendedItems() {
  TqkExtendedItems& items = *FLang.ExtendedTranslations();
  const int active = FLang.ActiveLanguage();
  for (int i = items.Count() - 1; i >= 0; --i) {
    TqkExtendedItem* item = items.Items(i);
    const String path = item->Identifier();
    if (!FLang.GetObjByPath(path)) {
      items.Delete(i);
      continue;
    }
    const String current = FLang.GetPropValueByPath(path);
    const String& values = item->Values();
    if (current == ExtendedValue(values, FD, active)) continue;
    String rebuilt;
    for (int language = 1; language <= FLang.NumOfLanguages(); ++language)
      rebuilt += (language == active ? current : ExtendedValue(values, FD, language)) + FD;
    item->SetValues(rebuilt);
  }
}

}  // namespace qk
