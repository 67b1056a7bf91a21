// Keeping the lists keyed by a component's name when the name changes.
#include "platform/core/ansistrings.h"
#include "runtime/extended.h"
#include "runtime/qkcomp.h"

namespace qk {

namespace {

// Every line whose first segment (up to the first "." or delimiter) is
// exactly from gets every occurrence of from replaced: the values a
// component's name once filled in follow it too.
void RenameLines(TStrings& list, StringView from, StringView to, Char d) {
  const Char segmentEnds[] = {u'.', d};
  for (int i = 0; i < list.Count(); ++i) {
    const String line = list.Strings(i);
    if (StringView(line).substr(0, line.find_first_of(StringView(segmentEnds, 2))) == from)
      list.SetStrings(i, StringReplace(line, from, to, {rfReplaceAll}));
  }
}

}  // namespace

void TqkCustomLang::ComponentRenamed(const String& oldName, const String& newName) {
  if (newName.empty()) return;
  // The owner's entries are keyed by its class name, which follows its name.
  const bool ownerRenamed = Owner() && oldName == Owner()->Name();
  const String from = ownerRenamed ? u'T' + oldName : oldName;
  const String to = ownerRenamed ? u'T' + newName : newName;
  const Char d = LangDelimChar();
  for (int kind = 0; kind < StringsTypeCount; ++kind)
    if (TStrings* list = GetPropListByType(TStringsType(kind))) RenameLines(*list, from, to, d);
  RenameLines(*FDoNotList, from, to, d);
  RenameLines(*FSmartProps, from, to, d);
  // Extended items name the component itself, the owner by its name too.
  const String oldPrefix = oldName + u'.';
  for (int i = 0; i < FExtendedTranslations->Count(); ++i) {
    TqkExtendedItem* item = FExtendedTranslations->Items(i);
    const String identifier = item->Identifier();
    if (identifier.starts_with(oldPrefix)) item->SetIdentifier(newName + identifier.substr(identifier.find(u'.')));
  }
}

}  // namespace qk
