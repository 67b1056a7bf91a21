// Collecting the texts of the owner's components into the entry lists, one
// list at a time, each property in declaration order.
#include "platform/core/collection.h"
#include "platform/core/graphics.h"
#include "platform/core/rtti.h"
#include "platform/core/sysutils.h"
#include "platform/forms/controls.h"
#include "runtime/charsets.h"
#include "runtime/entrylines.h"
#include "runtime/listbuilder_p.h"

namespace qk {

namespace {

// Both directions are required: the text is read to make the entry, and a translation can only be
// put back through a setter.
bool HasAccessors(const TPropInfo* prop) { return prop->HasGetProc() && prop->HasSetProc(); }

// The published property of exactly that name (letter case respected).
const TPropInfo* ExactProp(const TObject* object, StringView name) {
  const TPropInfo* prop = GetPropInfo(object, name);
  return prop && prop->Name() == name ? prop : nullptr;
}

// An object property's value; nullptr when it is no object or cannot be read.
TObject* ObjectValue(const TObject* object, const TPropInfo* prop) {
  return prop->Kind() == tkClass && prop->HasGetProc() ? GetObjectProp(object, prop) : nullptr;
}

// A control that takes its font from its parent has no font of its own to translate.
bool TakesParentFont(const TComponent* component) {
  if (!component->Is<TControl>()) return false;
  // A Boolean property is an enumeration in the type information, so a nonzero ordinal means the
  // parent's font is in use. A control without such a property counts as having its own font.
  const TPropInfo* parentFont = GetPropInfo(component, u"ParentFont");
  return parentFont && parentFont->Kind() == tkEnumeration && GetOrdProp(component, parentFont) != 0;
}

// Name Grid1, collection Columns and index 2 give "Grid1.Columns[2]", the form that the cleaning
// step takes apart again to check the index.
String IndexedKey(const String& name, StringView collection, int index) {
  return name + u'.' + String(collection) + u'[' + IntToStr(index) + u']';
}

}  // namespace

// Only components of the list's own owner count. One that belongs to another owner gives false, so
// the collection code looks into it as into a plain object.
bool TListBuilder::IsOwnedComponent(const TObject* object) const {
  const auto* component = As<TComponent>(object);
  return component && component->Owner() == FOwner;
}

// ---- Captions, hints, display labels

void TListBuilder::CollectComponentTexts(TStringsType kind) {
  const StringView property = kind == stCaptions ? u"Caption" : kind == stHints ? u"Hint" : u"DisplayLabel";
  // The keys are counted from the list when this object is made and kept in step by its own Add
  // and delete. Changing the list directly while it lives would make Contains answer wrongly.
  TEntryKeys keys(*FLang.GetPropListByType(kind), FD);
  for (TComponent* component : FComponents) {
    const TPropInfo* prop = ExactProp(component, property);
    if (!prop) continue;
    const String& name = component->Name();
    if (FLang.IsPropertyExcluded(name, property)) {
      // Entries of these three lists are keyed by the component name alone, so RemoveEntry matches
      // the name plus the delimiter and makes no use of the property.
      RemoveEntry(keys, name, kind, property);
      continue;
    }
    if (!HasAccessors(prop)) continue;
    const String text = ReadText(component, prop);
    // Menu separators carry no text.
    if (kind == stCaptions && text == u"-" && component->ClassName() == u"TMenuItem") continue;
    // A caption or hint its action supplies is the action's to translate.
    const bool mayAdd = kind == stDisplayLabels || !FLang.IsActionLinkedText(component, kind);
    // With mayAdd false an entry already present is left alone, but neither a new line nor a held
    // one is added.
    MergeEntry(keys, name, text, mayAdd);
  }
}

// ---- Fonts and their character sets

void TListBuilder::CollectFonts() {
  TEntryKeys fonts(*FLang.Fonts(), FD);
  TEntryKeys charsets(*FLang.CharSets(), FD);
  for (TComponent* component : FComponents) {
    const TPropInfo* prop = ExactProp(component, u"Font");
    if (!prop) continue;
    const String& name = component->Name();
    // This check comes before the accessor check, so old lines are removed even where the font
    // could not be read or set. Both lists are keyed by component name and must lose the entry
    // together.
    if (FLang.IsPropertyExcluded(name, u"Font") || TakesParentFont(component)) {
      RemoveEntry(fonts, name, stFonts, u"Font");
      RemoveEntry(charsets, name, stCharSets, u"Font");
      continue;
    }
    if (!HasAccessors(prop)) continue;
    // Where the property is not declared as TFont or holds no font, both names stay empty: the
    // font entry is still merged with an empty text, but no new character set line is made from
    // it.
    const auto* font = prop->TypeName() == u"TFont" ? As<TFont>(ObjectValue(component, prop)) : nullptr;
    const String fontName = font ? font->Name() : String();
    const String charsetName = font ? CharsetName(font->Charset()) : String();
    const TMergeResult merged = MergeEntry(fonts, name, fontName);
    if (FLang.IsPropertyExcluded(name, u"Charset")) continue;
    // The character set follows what happened to the font entry, so that a font carried over from
    // a renamed component brings its character sets with it.
    switch (merged.How) {
      case TMerged::Existed:
        // An existing font entry may lack its character set line; that gap is filled here, while a
        // line already present keeps its translations.
        if (charsets.Contains(name) || charsetName.empty()) break;
        charsets.Add(NewEntryLine(name, charsetName));
        break;
      // The line under the old key can still be found, because BuildList cleans the character set
      // list only after this method has run. Cleaning it earlier would lose the names to carry.
      case TMerged::TakenOver:
        // Without character sets to carry, the font's own is taken, as for a new entry.
        if (std::optional<String> carried = CarriedCharsetLine(name, merged.HeldKey)) {
          charsets.Add(*carried);
          break;
        }
        [[fallthrough]];
      case TMerged::Made:
        if (!charsetName.empty()) charsets.Add(NewEntryLine(name, charsetName));
        break;
      case TMerged::Skipped:
        break;
    }
  }
}

// The character sets of every language are read as the lookup reads them
// (an empty one falls back to language 1), but never in test-mode form: a
// character-set name must stay a name.
std::optional<String> TListBuilder::CarriedCharsetLine(const String& name, StringView oldKey) const {
  const TStrings& charsets = *FLang.CharSets();
  String old;
  // The loop ends at the first line whose key matches, letter case ignored. With no match the old
  // line stays empty and so does each value read from it.
  for (int i = 0; i < charsets.Count() && old.empty(); ++i)
    if (const String line = charsets.Strings(i); SameText(EntryKey(line, FD), oldKey)) old = line;
  String line = name + FD;
  bool carried = false;
  for (int language = 1; language <= FLang.NumOfLanguages(); ++language) {
    // With "|" as delimiter and three languages, "Edit1|A||B|" carried to Edit2 becomes
    // "Edit2|A|A|B|": the empty second value takes the first. Each value is followed by a
    // delimiter, which gives the n + 1 of a well-formed line.
    String value = GetDelimitedField(old, FD, language);
    if (value.empty()) value = GetDelimitedField(old, FD, 1);
    carried = carried || !value.empty();
    line += value + FD;
  }
  if (!carried) return std::nullopt;
  return line;
}

// ---- String lists

void TListBuilder::CollectMultiLines() {
  TEntryKeys keys(*FLang.MultiLines(), FD);
  for (TComponent* component : FComponents) {
    const String& name = component->Name();
    // A form storage's lists are settings, not texts.
    const bool isFormStorage = component->ClassName() == u"TFormStorage";
    for (const TPropInfo* prop : GetPropList(component, TTypeKinds{tkClass})) {
      TStrings* lines = As<TStrings>(ObjectValue(component, prop));
      // A property qualifies by its declared type name or by the object it holds. The name tests
      // keep a string list property in play while its value is null, so that it can still be
      // excluded or get an entry with empty text.
      if (!SameText(prop->TypeName(), u"TStrings") && !FLang.IsStringsType(prop->TypeName()) && !lines) continue;
      // Exclusion is tested before the accessors and the form storage case, so that old entries of
      // an excluded property go in those cases too.
      if (FLang.IsPropertyExcluded(name, prop->Name())) {
        RemoveEntry(keys, name, stMultiLines, prop->Name());
        continue;
      }
      if (!HasAccessors(prop) || isFormStorage) continue;
      MergeEntry(keys, name + u'.' + prop->Name(), lines ? lines->CommaText() : String());
    }
  }
  // The same key counter is handed on because both passes write to one list; a second counter
  // alongside it would miss what the other adds.
  CollectPropertiesStringLists(keys);
}

// Components whose settings live in a "Properties" object have their
// string lists there.
void TListBuilder::CollectPropertiesStringLists(TEntryKeys& keys) {
  const TStrings& excluded = *FLang.ExcludedProperties();
  if (Listed(excluded, u"Properties")) return;
  for (TComponent* component : FComponents) {
    const TPropInfo* propertiesProp = GetPropInfo(component->ClassType(), u"Properties", TTypeKinds{tkClass});
    const TObject* properties = propertiesProp ? ObjectValue(component, propertiesProp) : nullptr;
    if (!properties) continue;
    const String& name = component->Name();
    for (const TPropInfo* prop : GetPropList(properties, TTypeKinds{tkClass})) {
      const TStrings* lines = As<TStrings>(ObjectValue(properties, prop));
      if (!lines) continue;
      const String path = u"Properties." + prop->Name();
      // The first list names a path for all components, such as "Properties.Items"; the second
      // names it for a single one, such as "Combo1.Properties.Items". Either is enough to drop the
      // entry.
      if (!Listed(excluded, path) && !Listed(*FLang.SmartExcludeProps(), name + u'.' + path))
        MergeEntry(keys, name + u'.' + path, lines->CommaText());
      else
        RemoveEntry(keys, name, stMultiLines, path);
    }
  }
}

// ---- Other string properties

void TListBuilder::CollectOtherStrings() {
  TEntryKeys keys(*FLang.OtherStrings(), FD);
  // The owner's entries are keyed by its class name, not its instance name, and cleaning spares
  // lines under that key. A different key here would have them moved to the held entries at the
  // next build.
  if (FLang.IsOwnerTranslatable()) CollectOtherStringsOf(FOwner, FOwner->ClassName(), true, keys);
  for (TComponent* component : FComponents) CollectOtherStringsOf(component, component->Name(), false, keys);
}

void TListBuilder::CollectOtherStringsOf(TObject* object, const String& key, bool isOwner, TEntryKeys& keys) {
  for (const TPropInfo* prop : GetPropList(object, tkProperties)) {
    const String& property = prop->Name();
    if (tkStrings.Contains(prop->Kind())) {
      // Names are no texts, and captions, hints and labels have lists of their own.
      if (property == u"Name" || SameText(property, u"Caption") || SameText(property, u"Hint") ||
          SameText(property, u"DisplayLabel"))
        continue;
      // For this list RemoveEntry closes its prefix with the delimiter, so excluding Text on Edit1
      // removes "Edit1.Text" and leaves "Edit1.TextHint".
      if (FLang.IsPropertyExcluded(key, property))
        RemoveEntry(keys, key, stOtherStrings, property);
      else if (HasAccessors(prop))
        MergeEntry(keys, key + u'.' + property, ReadText(object, prop));
    } else if (!isOwner && property == u"Properties") {
      TObject* properties = ObjectValue(object, prop);
      if (!properties) continue;
      // Only the string properties directly in the Properties object are read, and exclusion is
      // tested on the full path, as in "Properties.Title".
      for (const TPropInfo* inner : GetPropList(properties, tkStrings)) {
        const String path = u"Properties." + inner->Name();
        if (FLang.IsPropertyExcluded(key, path))
          RemoveEntry(keys, key, stOtherStrings, path);
        else if (HasAccessors(inner))
          MergeEntry(keys, key + u'.' + path, ReadText(properties, inner));
      }
    }
  }
}

// ---- Collection items

void TListBuilder::CollectCollections() {
  TEntryKeys keys(*FLang.Collections(), FD);
  for (TComponent* component : FComponents) {
    const String& name = component->Name();
    for (const TPropInfo* prop : GetPropList(component, TTypeKinds{tkClass})) {
      const auto* collection = As<TCollection>(ObjectValue(component, prop));
      if (!collection) continue;
      if (FLang.IsPropertyExcluded(name, prop->Name())) {
        // RemoveEntry adds nothing after the property for this list, so the bracket marks the end
        // of the name: "Columns[" covers every index of Columns but not a collection called
        // ColumnsExtra.
        RemoveEntry(keys, name, stCollections, prop->Name() + u'[');
        continue;
      }
      for (int i = 0; i < collection->Count(); ++i)
        CollectCollectionItem(collection->Items(i), IndexedKey(name, prop->Name(), i), name, keys);
    }
    CollectPropertiesCollections(component, keys);
  }
}

// itemKey: "Component.Collection[Index]".
void TListBuilder::CollectCollectionItem(TObject* item, const String& itemKey, const String& name,
                                         TEntryKeys& keys) {
  const auto removeStartingWith = [&](const String& key) {
    // RemoveEntry puts the component name and dot back in front, so they are cut off here: with
    // name Grid1, "Grid1.Columns[0].Title" is passed as "Columns[0].Title".
    RemoveEntry(keys, name, stCollections, StringView(key).substr(name.size() + 1));
  };
  for (const TPropInfo* prop : GetPropList(item, tkProperties)) {
    const String key = itemKey + u'.' + prop->Name();
    if (tkStrings.Contains(prop->Kind())) {
      if (!HasAccessors(prop)) continue;
      // The item's property is judged by its bare name together with the component, without
      // collection or index, so one exclusion applies to the items of all the component's direct
      // collections.
      if (FLang.IsPropertyExcluded(name, prop->Name()))
        removeStartingWith(key);
      else
        MergeEntry(keys, key, ReadText(item, prop));
      continue;
    }
    // Properties that are neither strings nor objects yield null here and are dropped by the next
    // check.
    TObject* value = ObjectValue(item, prop);
    // A component the item refers to has entries of its own.
    if (!value || IsOwnedComponent(value) || FLang.IsPropertyExcluded(name, prop->Name())) continue;
    if (const auto* lines = As<TStrings>(value)) {
      MergeEntry(keys, key, lines->Text());
      continue;
    }
    // The search goes one level into the object and takes only its strings, giving keys such as
    // "Grid1.Columns[0].Title.Caption". As it does not recurse, objects that refer to each other
    // cannot make it loop.
    for (const TPropInfo* inner : GetPropList(value, tkStrings)) {
      if (!HasAccessors(inner)) continue;
      const String innerKey = key + u'.' + inner->Name();
      if (FLang.IsPropertyExcluded(name, inner->Name()))
        removeStartingWith(innerKey);
      else
        MergeEntry(keys, innerKey, ReadText(value, inner));
    }
  }
}

void TListBuilder::CollectPropertiesCollections(TComponent* component, TEntryKeys& keys) {
  const TPropInfo* propertiesProp = ExactProp(component, u"Properties");
  TObject* properties = propertiesProp ? ObjectValue(component, propertiesProp) : nullptr;
  if (!properties) return;
  const String& name = component->Name();
  for (const TPropInfo* prop : GetPropList(properties, TTypeKinds{tkClass})) {
    const auto* collection = As<TCollection>(ObjectValue(properties, prop));
    const String path = u"Properties." + prop->Name();
    if (!collection || FLang.IsPropertyExcluded(name, path)) continue;
    for (int i = 0; i < collection->Count(); ++i) {
      TObject* item = collection->Items(i);
      // The path becomes part of the collection name, as in "View1.Properties.Columns[2]";
      // cleaning strips that "Properties." prefix before it looks for the collection.
      const String itemKey = IndexedKey(name, path, i);
      for (const TPropInfo* itemProp : GetPropList(item, tkStrings)) {
        if (!HasAccessors(itemProp)) continue;
        const String key = itemKey + u'.' + itemProp->Name();
        // Here exclusion is tested on the path without the index, such as
        // "Properties.Columns.Caption", so it holds for every item, while the removal uses the
        // indexed key and is repeated for each one.
        if (FLang.IsPropertyExcluded(name, path + u'.' + itemProp->Name()))
          RemoveEntry(keys, name, stCollections, StringView(key).substr(name.size() + 1));
        else
          MergeEntry(keys, key, ReadText(item, itemProp));
      }
    }
  }
}

}  // namespace qk
