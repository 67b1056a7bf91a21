// The switching engine: writes the texts of the active language into the
// components of the container's owner. Each list is walked once; an entry
// finds its component through the owner's name index and its property
// through the class's published properties, so a switch costs one look-up
// per entry whatever the size of the form.
#include "platform/core/collection.h"
#include "platform/core/formatsettings.h"
#include "platform/core/rtti.h"
#include "platform/core/sysutils.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/listctrls.h"
#include "platform/forms/stdctrls.h"
#include "runtime/charsets.h"
#include "runtime/entrylines.h"
#include "runtime/locales.h"
#include "runtime/listkinds_p.h"
#include "runtime/qkcomp.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace qk {

namespace {

// The key of an entry line: the text before its first delimiter, or the
// whole line without one.
StringView KeyOf(StringView line, Char d) { return line.substr(0, line.find(d)); }

StringView Before(StringView text, Char c) { return text.substr(0, text.find(c)); }
StringView After(StringView text, Char c) {
  const size_t at = text.find(c);
  return at == StringView::npos ? StringView() : text.substr(at + 1);
}

// "Component.Property" or "Component.Object.Property" (the sub-property is
// the rest after the object).
struct TPathKey {
  StringView Component;
  StringView Property;
  StringView SubProperty;
};

TPathKey SplitPathKey(StringView key) {
  const StringView path = After(key, u'.');
  if (path.find(u'.') == StringView::npos) return {Before(key, u'.'), path, {}};
  return {Before(key, u'.'), Before(path, u'.'), After(path, u'.')};
}

// "Component.Collection[Index].ItemProperty", with "Object." before the
// collection or "SubObject." before the item property.
struct TCollectionKey {
  StringView Component;
  StringView Object;
  StringView Collection;
  StringView Index;
  StringView ItemObject;
  StringView ItemProperty;
};

TCollectionKey SplitCollectionKey(StringView key) {
  TCollectionKey parts;
  parts.Component = Before(key, u'.');
  const StringView rest = After(key, u'.');
  const StringView path = Before(rest, u'[');
  if (path.find(u'.') == StringView::npos) {
    parts.Collection = path;
  } else {
    parts.Object = Before(path, u'.');
    parts.Collection = After(path, u'.');
  }
  const size_t open = rest.find(u'[');
  const size_t close = rest.find(u']');
  if (open != StringView::npos && close != StringView::npos && close > open)
    parts.Index = rest.substr(open + 1, close - open - 1);
  // The item path starts after "].".
  const StringView itemPath = close == StringView::npos ? StringView() : rest.substr(std::min(close + 2, rest.size()));
  if (itemPath.find(u'.') == StringView::npos) {
    parts.ItemProperty = itemPath;
  } else {
    parts.ItemObject = Before(itemPath, u'.');
    parts.ItemProperty = Before(After(itemPath, u'.'), u'.');
  }
  return parts;
}

bool CanReadAndWrite(const TPropInfo* prop) { return prop && prop->HasGetProc() && prop->HasSetProc(); }

// The object a property holds; none for a property that cannot hold one.
TObject* ObjectOf(const TObject* instance, const TPropInfo* prop) {
  return prop && prop->Kind() == tkClass ? GetObjectProp(instance, prop) : nullptr;
}

// A control that shows its parent's font keeps it: its own font is not touched.
bool KeepsParentFont(const TObject* target) {
  if (!target->Is<TControl>()) return false;
  const TPropInfo* parentFont = GetPropInfo(target->ClassType(), u"ParentFont");
  return parentFont && parentFont->Kind() == tkEnumeration && GetOrdProp(target, parentFont) != 0;
}

// A relative path ("..\help", ".\data") that the property may hold expanded.
bool LooksRelative(StringView text) {
  return text.find(u"..") != StringView::npos || text.find(u".\\") != StringView::npos;
}

// Overwrites target's lines in place, so that a list keeps its object and
// a control its selection where it can; a sorted list takes them unsorted
// and sorts again at the end, also when a line fails.
void ReplaceLines(TStrings& target, const TStrings& lines, TObject* component, const TPropInfo* prop) {
  auto* sortedList = As<TStringList>(&target);
  const bool wasSorted = sortedList && sortedList->Sorted();
  if (sortedList) sortedList->SetSorted(false);
  const auto end = [&] {
    target.EndUpdate();
    if (sortedList) sortedList->SetSorted(wasSorted);
  };
  target.BeginUpdate();
  try {
    for (int p = 0; p < lines.Count(); ++p) {
      String line = lines.Strings(p);
      if (TranslateValueHook) TranslateValueHook(component, prop, line);
      if (p < target.Count())
        target.SetStrings(p, line);
      else
        target.Add(line);
    }
    while (target.Count() > lines.Count()) target.Delete(target.Count() - 1);
  } catch (...) {
    end();
    throw;
  }
  end();
}

// A list control keeps its selected index and a memo its word wrap (turned
// off while the lines change, so that they are taken as they are).
class TKeepControlState {
public:
  explicit TKeepControlState(TObject* target)
      : FListControl(As<TCustomListControl>(target)), FMemo(As<TMemo>(target)) {
    if (FListControl) FItemIndex = FListControl->ItemIndex();
    if (FMemo) {
      FWordWrap = FMemo->WordWrap();
      FMemo->SetWordWrap(false);
    }
  }
  TKeepControlState(const TKeepControlState&) = delete;
  TKeepControlState& operator=(const TKeepControlState&) = delete;
  ~TKeepControlState() {
    if (FListControl) FListControl->SetItemIndex(FItemIndex);
    if (FMemo && FWordWrap) FMemo->SetWordWrap(true);
  }

private:
  TCustomListControl* FListControl;
  TMemo* FMemo;
  int FItemIndex = -1;
  bool FWordWrap = false;
};

// One run of the engine over the container's lists, with what every entry
// needs computed once.
class TLanguagePass {
public:
  explicit TLanguagePass(TqkCustomLang& lang)
      : FLang(lang),
        FOwner(*lang.Owner()),
        FOwnerClass(FOwner.ClassName()),
        FDelim(lang.LangDelimChar()),
        FLanguage(lang.ActiveLanguage()),
        FTestMode(lang.TestModeActive()) {}

  // The owner's own caption or hint: the first line of the list, when it is
  // keyed by the owner's class; written even when it is shown already.
  void ApplyOwnerText(const TStrings& list, TStringsType kind) {
    const StringView property = PropertyOfKind(kind);
    if (list.Count() == 0 || !OwnerTranslatable(property)) return;
    const TPropInfo* prop = GetPropInfo(FOwner.ClassType(), property, tkStrings);
    const String line = list.Strings(0);
    if (!prop || !SameText(KeyOf(line, FDelim), FOwnerClass)) return;
    const String text = EntryText(list, 0, line, kind);
    if (!text.empty()) FLang.WritePropText(&FOwner, prop, text);
  }

  // The owner's own font: the name without the default-language and test
  // mode rules, and the character set only for a name spelt exactly.
  void ApplyOwnerFont() {
    const TStrings& fonts = *FLang.Fonts();
    if (fonts.Count() == 0 || !OwnerTranslatable(u"Font")) return;
    const TPropInfo* prop = GetPropInfo(FOwner.ClassType(), u"Font", TTypeKinds{tkClass});
    const String line = fonts.Strings(0);
    if (!prop || !SameText(prop->TypeName(), u"TFont") || !SameText(KeyOf(line, FDelim), FOwnerClass)) return;
    auto* font = As<TFont>(GetObjectProp(&FOwner, prop));
    if (!font) return;
    String name = GetDelimitedField(line, FDelim, FLanguage);
    if (name.empty() && FLang.TranslateType() == ttGetDefault) name = FLang.GetTextFromByIndex(&fonts, 0, true);
    if (!name.empty()) font->SetName(name);
    if (auto charset = FindCharsetByName(FLang.GetStringValue(*FLang.CharSets(), FOwnerClass, FLanguage)))
      font->SetCharset(*charset);
  }

  void ApplyList(TStrings& list, TStringsType kind) {
    FLang.DelOldNames(list, kind);
    if (list.Count() == 0) return;
    FListProperties.clear();
    if (kind == stCollections) {
      ApplyCollections(list);
      return;
    }
    int first = 0;
    // A form's own line was applied with the owner's texts.
    if ((kind == stCaptions || kind == stHints || kind == stFonts) && FOwner.Is<TForm>() &&
        FLang.IsOwnerTranslatable() && list.Strings(0).find(FOwnerClass + FDelim) != String::npos)
      first = 1;
    for (int i = first; i < list.Count(); ++i) ApplyEntry(list, i, kind);
  }

private:
  bool OwnerTranslatable(StringView property) const {
    return FLang.IsOwnerTranslatable() &&
           FLang.SmartExcludeProps()->IndexOf(FOwnerClass + u"." + String(property)) < 0;
  }

  bool Untranslated(StringView componentName) const {
    return FLang.DoNotTranslate()->Count() > 0 && FLang.DoNotTranslate()->IndexOf(componentName) >= 0;
  }

  // The active language's text; then the default language's, the test-mode
  // form of the first language's and, with ttGetDefault, the first
  // language's. Empty: the target stays as it is. Held by the pass until
  // the next entry's, so that an entry's text takes no allocation of its own.
  const String& EntryText(const TStrings& list, int index, StringView line, TStringsType kind) {
    FText.assign(FLang.GetLangValue(line, FDelim, FLanguage));
    if (FText.empty() && FTestMode && FLanguage > 1 && kind != stFonts && kind != stLocales &&
        kind != stCharSets) {
      const String first = GetDelimitedField(line, FDelim, 1);
      if (!first.empty()) FText = FLang.ApplyTestMode(first);
    }
    if (FText.empty() && FLang.TranslateType() == ttGetDefault) FText = FLang.GetTextFromByIndex(&list, index, true);
    return FText;
  }

  // The property of a list's entries that all name the same one, looked up
  // once per class of their components.
  const TPropInfo* ListProperty(TClass cls, StringView property) {
    auto [slot, added] = FListProperties.try_emplace(cls);
    if (added) slot->second = GetPropInfo(cls, property);
    return slot->second;
  }

  // A component of the owner, or the owner itself by its class name or name.
  TObject* Target(StringView name) const {
    if (TComponent* component = FOwner.FindComponent(name)) return component;
    if (name == FOwnerClass || name == FOwner.Name()) return &FOwner;
    return nullptr;
  }

  void ApplyEntry(const TStrings& list, int index, TStringsType kind) {
    // A plain text's line is read where the list holds it; the other kinds
    // use their key after the program's getters ran, which could change it.
    String& held = FLine;
    StringView line = list.LineView(index, held);
    const bool plain = kind == stCaptions || kind == stHints || kind == stDisplayLabels || kind == stLocales;
    if (!plain && line.data() != held.data()) line = held = String(line);
    const StringView key = KeyOf(line, FDelim);
    const bool byPath = kind == stMultiLines || kind == stOtherStrings;
    const TPathKey parts = byPath ? SplitPathKey(key) : TPathKey{key, PropertyOfKind(kind), {}};
    if (Untranslated(parts.Component)) return;
    const String& text = EntryText(list, index, line, kind);
    if (kind == stLocales) {
      ApplyLocaleItem(FormatSettings, key, text);
      return;
    }
    TObject* target = Target(parts.Component);
    if (!target) return;
    const TPropInfo* prop =
        byPath ? GetPropInfo(target->ClassType(), parts.Property) : ListProperty(target->ClassType(), parts.Property);
    if (!CanReadAndWrite(prop)) return;
    // Plain texts never stop a switch; fonts and string lists only for a
    // list index out of range.
    if (kind == stFonts || kind == stMultiLines) {
      try {
        if (kind == stFonts)
          ApplyFont(target, prop, parts.Component, text);
        else
          ApplyLines(target, prop, parts.SubProperty, text);
      } catch (const EListError&) {
      }
      return;
    }
    try {
      ApplyText(target, prop, parts.SubProperty, kind, text);
    } catch (const std::exception&) {
    }
  }

  void ApplyFont(TObject* target, const TPropInfo* prop, StringView componentName, const String& text) {
    auto* font = As<TFont>(ObjectOf(target, prop));
    if (!font || KeepsParentFont(target)) return;
    // The table's names are upper case; the list's may be any case.
    if (auto charset = FindCharsetByName(UpperCase(CharsetName(componentName)))) font->SetCharset(*charset);
    if (text.empty()) return;
    font->SetName(text);
    SetObjectProp(target, prop, font);
  }

  // CharSets keyed by component name (any letter case, the first line of a
  // name answers), read once per pass rather than once per font.
  String CharsetName(StringView componentName) {
    const TStrings& charsets = *FLang.CharSets();
    if (!FCharsetLines) {
      FCharsetLines.emplace();
      for (int i = 0; i < charsets.Count(); ++i)
        FCharsetLines->try_emplace(UpperCase(EntryKey(charsets.Strings(i), FDelim)), i);
    }
    auto found = FCharsetLines->find(UpperCase(componentName));
    return found == FCharsetLines->end() ? String()
                                         : GetDelimitedField(charsets.Strings(found->second), FDelim, FLanguage);
  }

  // A string list's lines from comma text: the property itself, or the
  // sub-property of the object it holds.
  void ApplyLines(TObject* target, const TPropInfo* prop, StringView subProperty, const String& text) {
    if (text.empty()) return;
    if (subProperty.empty()) {
      TStrings* lines = nullptr;
      try {
        lines = As<TStrings>(ObjectOf(target, prop));
      } catch (const Exception&) {
      }
      if (!lines || lines->CommaText() == text) return;
      TKeepControlState kept(target);
      ReplaceWithCommaText(*lines, text, target, prop);
      return;
    }
    TObject* holder = ObjectOf(target, prop);
    const TPropInfo* sub = holder ? GetPropInfo(holder->ClassType(), subProperty, TTypeKinds{tkClass}) : nullptr;
    auto* lines = sub ? As<TStrings>(GetObjectProp(holder, sub)) : nullptr;
    if (lines && lines->CommaText() != text) ReplaceWithCommaText(*lines, text, holder, sub);
  }

  static void ReplaceWithCommaText(TStrings& target, StringView text, TObject* component, const TPropInfo* prop) {
    TStringList lines;
    lines.SetCommaText(text);
    ReplaceLines(target, lines, component, prop);
  }

  void ApplyText(TObject* target, const TPropInfo* prop, StringView subProperty, TStringsType kind,
                 const String& text) {
    if (text.empty()) return;
    if (kind == stOtherStrings && !subProperty.empty()) {
      TObject* holder = GetObjectProp(target, prop);
      if (!holder) return;
      const TPropInfo* sub = GetPropInfo(holder->ClassType(), subProperty);
      if (!FLang.PropTextEquals(holder, sub, text)) FLang.WritePropText(holder, sub, text);
      return;
    }
    if (!tkStrings.Contains(prop->Kind())) return;
    // A relative path the property holds expanded already stays as it is.
    if ((kind == stDisplayLabels || kind == stOtherStrings) && LooksRelative(text) &&
        ExpandFileName(text) == FLang.ReadPropText(target, prop))
      return;
    FLang.WritePropTextIfOther(target, prop, text);
  }

  // Lines that name no property or no item go for good; the walk stays at
  // the index of a removed line.
  void ApplyCollections(TStrings& list) {
    int i = 0;
    while (i < list.Count()) {
      if (ApplyCollectionEntry(list, i))
        ++i;
      else
        list.Delete(i);
    }
  }

  // False when the line does not resolve and must go.
  bool ApplyCollectionEntry(const TStrings& list, int index) {
    const String line = list.Strings(index);
    const TCollectionKey key = SplitCollectionKey(KeyOf(line, FDelim));
    if (Untranslated(key.Component)) return true;
    const String& text = EntryText(list, index, line, stCollections);
    TComponent* component = FOwner.FindComponent(key.Component);
    if (!component) return true;
    const TPropInfo* first =
        GetPropInfo(component->ClassType(), key.Object.empty() ? key.Collection : key.Object);
    if (!first) return false;
    TObject* holder = component;
    const TPropInfo* collectionProp = first;
    if (!key.Object.empty()) {
      holder = ObjectOf(component, first);
      if (!holder) return true;
      collectionProp = GetPropInfo(holder->ClassType(), key.Collection);
      if (!collectionProp) return false;
    }
    auto* collection = As<TCollection>(ObjectOf(holder, collectionProp));
    if (!collection) return true;
    TCollectionItem* item = collection->Items(StrToInt(key.Index));
    if (key.ItemObject.empty()) return ApplyItemProperty(item, key.ItemProperty, text);
    const TPropInfo* objectProp = GetPropInfo(item->ClassType(), key.ItemObject);
    if (!CanReadAndWrite(objectProp)) return false;
    TObject* object = ObjectOf(item, objectProp);
    if (!object) return false;
    const TPropInfo* prop = GetPropInfo(object->ClassType(), key.ItemProperty);
    return prop && ApplyItemText(object, prop, text);
  }

  bool ApplyItemProperty(TCollectionItem* item, StringView name, const String& text) {
    const TPropInfo* prop = GetPropInfo(item->ClassType(), name);
    if (!prop) return false;
    if (prop->Kind() != tkClass) return ApplyItemText(item, prop, text);
    TObject* value = GetObjectProp(item, prop);
    if (!value) return false;
    auto* lines = As<TStrings>(value);
    if (lines && !text.empty() && text != lines->Text()) {
      TStringList newLines;
      newLines.SetText(text);
      ReplaceLines(*lines, newLines, item, prop);
    }
    return true;
  }

  // An unreadable current value counts as empty.
  bool ApplyItemText(TObject* object, const TPropInfo* prop, const String& text) {
    if (!CanReadAndWrite(prop)) return false;
    if (text.empty()) return true;
    bool same = false;
    try {
      same = FLang.PropTextEquals(object, prop, text);
    } catch (const std::exception&) {
    }
    if (!same) FLang.WritePropText(object, prop, text);
    return true;
  }

  TqkCustomLang& FLang;
  TComponent& FOwner;
  const String FOwnerClass;
  const Char FDelim;
  const int FLanguage;
  const bool FTestMode;
  std::optional<std::unordered_map<String, int>> FCharsetLines;
  std::unordered_map<TClass, const TPropInfo*> FListProperties;  // of the list being applied
  String FLine;  // an entry's line where the list cannot show it in place, kept for its room
  String FText;  // the entry's text (EntryText)
};

}  // namespace

void TqkCustomLang::ChangeLanguage() {
  if (FQKBLoading || !Owner() || BlockLanguageChanging) return;
  TLanguagePass pass(*this);
  RefreshCharsets();
  const bool all = FPropForChange == -1;
  const auto selected = [&](TStringsType kind) { return all || FPropForChange == kind; };
  if (FTranslateExtendedFirst && all) ChangeLangForExtended();
  // The owner's own caption and hint never stop a switch.
  try {
    pass.ApplyOwnerText(*FCaptions, stCaptions);
  } catch (const std::exception&) {
  }
  try {
    pass.ApplyOwnerText(*FHints, stHints);
  } catch (const std::exception&) {
  }
  if (selected(stCaptions)) pass.ApplyList(*FCaptions, stCaptions);
  if (selected(stHints)) pass.ApplyList(*FHints, stHints);
  if (selected(stDisplayLabels)) pass.ApplyList(*FDisplayLabels, stDisplayLabels);
  // A CharSets change re-applies the fonts.
  if ((selected(stFonts) || FPropForChange == stCharSets) && !FDontHandleFonts) pass.ApplyList(*FFonts, stFonts);
  pass.ApplyOwnerFont();
  if (selected(stMultiLines)) pass.ApplyList(*FMultiLines, stMultiLines);
  if (selected(stOtherStrings)) pass.ApplyList(*FOthers, stOtherStrings);
  if (selected(stLocales) && FSysChange) pass.ApplyList(*FSystem, stLocales);
  if (selected(stCollections)) pass.ApplyList(*FCollections, stCollections);
  if (!FTranslateExtendedFirst && all) ChangeLangForExtended();
  OnChangeLanguage(this);
}

}  // namespace qk
