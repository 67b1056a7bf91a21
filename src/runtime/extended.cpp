// The container's property paths and extended translations.
#include "runtime/extended.h"

#include "platform/core/propertypath.h"
#include "platform/core/propertytext.h"
#include "runtime/qkcomp.h"

#include <algorithm>
#include <exception>

namespace qk {

namespace {

// The first segment names the owner (by its class name) or one of its
// components; the rest is walked as a property path.
TPropPathTarget ResolveFromOwner(TComponent* owner, StringView path) {
  const TPropPathTarget none;  // nothing reached
  if (!owner) return none;
  // The dot belongs to the prefix, so an owner of class TfrmMain does not claim a path that starts
  // with "TfrmMain2.". For "TfrmMain.Width" only "Width" is walked, from the owner itself.
  const String rootPrefix = owner->ClassName() + u".";
  if (path.starts_with(rootPrefix)) return ResolvePropPath(owner, path.substr(rootPrefix.size()));
  const auto dot = path.find(u'.');
  // "vstResults.Header.Columns[1].Width" looks up vstResults and walks the rest from there. A path
  // without a dot reaches nothing, even if it names a component.
  TComponent* start = dot == StringView::npos ? nullptr : owner->FindComponent(path.substr(0, dot));
  return start ? ResolvePropPath(start, path.substr(dot + 1)) : none;
}

bool IsTextKind(TTypeKind kind) {
  return tkStrings.Contains(kind) || kind == tkChar || kind == tkWChar;
}

}  // namespace

void TqkCustomLang::SetExtendedTranslations(TqkExtendedItems* value) {
  // The container keeps its own list and takes over only the contents, so the caller still owns
  // value. Null and the container's own list change nothing.
  if (value && value != FExtendedTranslations.get()) FExtendedTranslations->Assign(value);
}

TObject* TqkCustomLang::GetObjByPath(StringView path) const {
  return ResolveFromOwner(Owner(), path).Instance;
}

TTypeKind TqkCustomLang::GetPropTypeByPath(StringView path) const {
  const TPropPathTarget target = ResolveFromOwner(Owner(), path);
  if (!target.Prop) return tkUnknown;
  if (target.Prop->Kind() != tkClass) return target.Prop->Kind();
  // An object property counts as tkClass only while it holds a string list; other objects and null
  // give tkUnknown. HasGetProc is tested first because the object has to be read to learn this.
  const bool holdsLines = target.Prop->HasGetProc() && As<TStrings>(GetObjectProp(target.Instance, target.Prop));
  return holdsLines ? tkClass : tkUnknown;
}

String TqkCustomLang::GetPropValueByPath(StringView path) const {
  const TPropPathTarget target = ResolveFromOwner(Owner(), path);
  if (!target.Prop) return String();
  if (IsTextKind(target.Prop->Kind())) return ReadPropText(target.Instance, target.Prop);
  return GetPropValueText(target.Instance, target.Prop);
}

// Conversion and write failures are the item's problem, not the switch's.
void TqkCustomLang::SetPropValueByPath(StringView path, StringView value) {
  const TPropPathTarget target = ResolveFromOwner(Owner(), path);
  if (!target.Prop) return;
  // Swallowing the failure here lets the loop in ChangeLangForExtended go on to the next item.
  try {
    if (IsTextKind(target.Prop->Kind()))
      WritePropText(target.Instance, target.Prop, String(value));
    else
      SetPropValueText(target.Instance, target.Prop, value);
  } catch (const std::exception&) {
  }
}

void TqkCustomLang::ChangeLangForExtended() {
  const Char d = LangDelimChar();
  for (int i = 0; i < FExtendedTranslations->Count(); ++i) {
    TqkExtendedItem* item = FExtendedTranslations->Items(i);
    String text = ExtendedValue(item->Values(), d, FActLang);
    // Language 1 is the source of the test text, so only higher languages get one. If language 1
    // is empty too, text stays empty and the default language below still has its turn.
    if (text.empty() && FActLang > 1 && TestModeActive()) {
      const String first = ExtendedValue(item->Values(), d, 1);
      if (!first.empty()) text = ApplyTestMode(first);
    }
    if (text.empty() && (FTranslateType == ttGetDefault || FUseDefaultLanguage))
      text = ExtendedValue(item->Values(), d, FDefaultLanguage);
    // With no text at all the property keeps the value it has, and the handler is not asked.
    if (text.empty()) continue;
    // The handler gets text by reference, and whatever it leaves there is written, even an empty
    // text, since the check for empty comes before.
    OnExtendedChanging(this, FActLang, item, text);
    SetPropValueByPath(item->Identifier(), text);
  }
}

// Builds a Values string with one field filled: for three languages, language 2, text "x" and a
// comma as delimiter it gives ",x,,". ExtendedValue reads "x" back for language 2 and nothing for
// the others.
String TqkCustomLang::SingleLanguageValues(StringView text, int language) const {
  String values;
  for (int i = 1; i <= FNumLang; ++i) {
    if (i == language) values += text;
    values += LangDelimChar();
  }
  return values;
}

void TqkCustomLang::ReplaceDelimiterInExtended(std::uint8_t oldDelim, std::uint8_t newDelim) {
  for (int i = 0; i < FExtendedTranslations->Count(); ++i) {
    TqkExtendedItem* item = FExtendedTranslations->Items(i);
    String values = item->Values();
    // One character replaces one, so the fields keep their order and number as long as no text
    // contains the new delimiter.
    std::replace(values.begin(), values.end(), Char(oldDelim), Char(newDelim));
    item->SetValues(values);
  }
}

}  // namespace qk
