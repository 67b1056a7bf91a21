// The owner's own caption, hint and font: keyed by the owner's class name,
// they lead their lists, and they follow the owner's current values.
#include "platform/core/graphics.h"
#include "platform/core/rtti.h"
#include "platform/core/sysutils.h"
#include "runtime/charsets.h"
#include "runtime/entrylines.h"
#include "runtime/listbuilder_p.h"

namespace qk {

void TListBuilder::OwnerEntries() {
  OwnerText(*FLang.Captions(), stCaptions, u"Caption");
  OwnerText(*FLang.Hints(), stHints, u"Hint");
  OwnerFont();
}

bool TListBuilder::IsOwnerLine(StringView line) const {
  const StringView key = EntryKey(line, FD);
  return SameText(key, FOwner->ClassName()) || SameText(key, FOwner->Name());
}

void TListBuilder::RekeyOwnerLine(TStrings& list, StringView currentValue) const {
  if (list.Count() == 0) return;
  const String first = list.Strings(0);
  const StringView key = EntryKey(first, FD);
  const bool byName = SameText(key, FOwner->Name());
  if (SameText(key, FOwner->ClassName()) && !byName) return;
  const String value = GetDelimitedField(first, FD, 1);
  // Either the owner's line under its Name, or the line of the owner's
  // class before a rename, known by its text.
  if (byName || (!value.empty() && value == currentValue))
    list.SetStrings(0, FOwner->ClassName() + first.substr(key.size()));
}

// The line of the owner is recognised by its key: a first line that only
// mentions the owner's name in a value (or a component named like it,
// "Form10" on "Form1") still gets the owner's line put before it. With
// AutoSkipEmpties an owner's line without values is as good as none: the
// list's cleaning would drop it, and the next build would bring it back.
void TListBuilder::PutOwnerLineFirst(TStrings& list, const String& line) const {
  if (list.Count() == 0)
    list.Add(line);
  else if (!IsOwnerLine(list.Strings(0)))
    list.Insert(0, line);
  else if (FLang.AutoSkipEmpties() && HasNoValues(list.Strings(0), FD, FLang.NumOfLanguages()))
    list.SetStrings(0, line);
}

void TListBuilder::FollowOwnerValue(TStrings& list, const String& value) {
  const int language = FLang.ActiveLanguage();
  if (list.Count() == 0 || GetDelimitedField(list.Strings(0), FD, language) == value) return;
  FLang.ReplaceStringValue(list, value, FOwner->ClassName(), language);
  FLang.OnDFMDataChangedEvent(&FLang);
}

void TListBuilder::OwnerText(TStrings& list, TStringsType kind, StringView propertyName) {
  const TPropInfo* prop = GetPropInfo(FOwner->ClassType(), propertyName, tkStrings);
  if (!prop) return;
  const String& className = FOwner->ClassName();
  if (Listed(*FLang.SmartExcludeProps(), className + u'.' + String(propertyName))) {
    TEntryKeys keys(list, FD);
    RemoveEntry(keys, className, kind, propertyName);
    return;
  }
  if (Listed(*FLang.ExcludedProperties(), propertyName) || !FLang.IsOwnerTranslatable()) return;
  const String text = FLang.ReadPropText(FOwner, prop);
  if ((FLang.AutoSkipEmpties() && text.empty()) || FLang.IsActionLinkedText(FOwner, kind)) return;
  RekeyOwnerLine(list, text);
  PutOwnerLineFirst(list, NewEntryLine(className, text));
  FollowOwnerValue(list, text);
}

void TListBuilder::OwnerFont() {
  const TPropInfo* prop = GetPropInfo(FOwner->ClassType(), u"Font", TTypeKinds{tkClass});
  if (!prop || prop->TypeName() != u"TFont") return;
  const String& className = FOwner->ClassName();
  TStrings& fonts = *FLang.Fonts();
  TStrings& charsets = *FLang.CharSets();
  if (Listed(*FLang.SmartExcludeProps(), className + u".Font")) {
    TEntryKeys fontKeys(fonts, FD);
    RemoveEntry(fontKeys, className, stFonts, u"Font");
    TEntryKeys charsetKeys(charsets, FD);
    RemoveEntry(charsetKeys, className, stCharSets, u"Font");
    return;
  }
  const TStrings& excluded = *FLang.ExcludedProperties();
  if (Listed(excluded, u"Font") || !FLang.IsOwnerTranslatable()) return;
  const auto* font = As<TFont>(GetObjectProp(FOwner, prop));
  const String fontName = font ? font->Name() : String();
  const String charsetName = font ? CharsetName(font->Charset()) : String();
  RekeyOwnerLine(fonts, fontName);
  RekeyOwnerLine(charsets, charsetName);
  // Each list gets the owner's line by its own first line, so that neither
  // ends up with two lines of the owner.
  PutOwnerLineFirst(fonts, NewEntryLine(className, fontName));
  if (!Listed(excluded, u"Charset")) PutOwnerLineFirst(charsets, NewEntryLine(className, charsetName));
  FollowOwnerValue(fonts, fontName);
}

}  // namespace qk
