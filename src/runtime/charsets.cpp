/*
 * Maps character sets to names and code pages, and works out which character set each language of
 * a container uses. The name comes from the container's own list or, failing that, from another
 * container, and DEFAULT_CHARSET stands in when neither gives a known one. RefreshCharsets
 * rebuilds the per-language array before it takes the active language's value from it.
 */
#include "runtime/charsets.h"

#include "platform/core/typeinfo.h"
#include "platform/forms/forms.h"
#include "platform/text/codepage.h"
#include "runtime/entrylines.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkcomp.h"

namespace qk {

std::optional<TFontCharset> FindCharsetByName(StringView name) {
  for (const TIdentMapEntry& row : TypeInfoOf<TFontCharset>()->Idents)
    if (name == row.Name) return TFontCharset(static_cast<std::uint8_t>(row.Value));
  return std::nullopt;
}

String CharsetName(TFontCharset charset) {
  for (const TIdentMapEntry& row : TypeInfoOf<TFontCharset>()->Idents)
    if (row.Value == charset) return row.Name;
  return String();
}

TFontCharset CharsetFromName(StringView name) { return FindCharsetByName(name).value_or(DEFAULT_CHARSET); }

String DecodeForCharset(std::string_view bytes, TFontCharset charset) {
  return DecodeCodePage(bytes, CharsetToCodePage(charset));
}

AnsiString EncodeForCharset(StringView text, TFontCharset charset) {
  return EncodeCodePage(text, CharsetToCodePage(charset));
}

namespace {

// The value of the line keyed by the container's owner class name.
String OwnerCharsetName(const TqkCustomLang& lang, int language) {
  const TComponent* owner = lang.Owner();
  return owner ? lang.GetStringValue(*lang.CharSets(), owner->ClassName(), language) : String();
}

// The last container of the dispatcher, other than `self`, that sits on a form.
TqkCustomLang* LastOtherFormContainer(const TqkLangDispatcher& dispatcher, const TqkCustomLang* self) {
  TqkCustomLang* last = nullptr;
  // There is no early exit: a later match replaces an earlier one, and null comes back when none
  // matches.
  for (int i = 0; i < dispatcher.QkLangsCount(); ++i) {
    TqkCustomLang* other = dispatcher.QkLangs(i);
    if (other != self && other->Owner() && other->Owner()->Is<TCustomForm>()) last = other;
  }
  return last;
}

}  // namespace

TFontCharset TqkCustomLang::GetCharsetForLanguage(int language) {
  String name;
  // Without an owner, or during loading, the first line serves whatever its key is; otherwise the
  // line is looked up by the owner's class name.
  if (!Owner() || FQKBLoading) {
    if (FCharSets->Count() > 0) name = GetDelimitedField(FCharSets->Strings(0), LangDelimChar(), language);
  } else {
    name = OwnerCharsetName(*this, language);
  }
  if (name.empty()) {
    // Looked for once: the holder stays until it is destroyed.
    if (!FFontsInfoHolder && FLangDispatcher) SetFontsInfoHolder(LastOtherFormContainer(*FLangDispatcher, this));
    // The holder is asked under its own owner's class name, not under this container's.
    if (FFontsInfoHolder) name = OwnerCharsetName(*FFontsInfoHolder, language);
  }
  return CharsetFromName(name);
}

void TqkCustomLang::BuildCharsetArray() {
  CS_Array.resize(static_cast<std::size_t>(FNumLang));
  // Languages count from 1 and the array from 0, so language 3 lies in slot 2.
  for (int i = 0; i < FNumLang; ++i) CS_Array[i] = GetCharsetForLanguage(i + 1);
}

void TqkCustomLang::RefreshCharsets() {
  BuildCharsetArray();
  // While a form loads, the active language may still lie beyond the count.
  if (FActLang >= 1 && FActLang <= FNumLang) CurrentCharset = CS_Array[FActLang - 1];
}

void TqkCustomLang::SetFontsInfoHolder(TqkCustomLang* value) {
  // Leaving early for the same holder avoids a second registration with it. Otherwise the old
  // registration must go before the pointer is overwritten, since the old holder is reached only
  // through it.
  if (value == FFontsInfoHolder) return;
  if (FFontsInfoHolder) FFontsInfoHolder->RemoveFreeNotification(this);
  FFontsInfoHolder = value;
  if (value) value->FreeNotification(this);
}

}  // namespace qk
