// Reading and writing the text of a live object's property, and test mode:
// every text the container reads or writes passes here, so all of them get
// the same conversions and the same value hook.
#include "platform/core/rtti.h"
#include "platform/core/utf.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkcomp.h"
#include "runtime/testmode.h"

namespace qk {

namespace {

// A surrogate or U+FFFD: a value read through UTF-8 can show one where it
// held another.
bool MayReadAsAnother(StringView text) {
  for (Char c : text)
    if (c >= 0xD800 && (c <= 0xDFFF || c == 0xFFFD)) return true;
  return false;
}

}  // namespace

String TqkCustomLang::ReadPropText(const TObject* instance, const TPropInfo* prop) const {
  if (!instance || !prop) return String();
  switch (prop->Kind()) {
    case tkWString:
    case tkUString: {
      String text = GetWideStrProp(instance, prop);
      // As the text would read back from a UTF-8 file.
      if (FStoreAsUTF8) ReplaceLoneSurrogates(text);
      return text;
    }
    case tkString:
    case tkLString:
      return GetStrProp(instance, prop);
    default:
      return String();
  }
}

bool TqkCustomLang::PropTextEquals(const TObject* instance, const TPropInfo* prop, StringView text) const {
  if (!instance || !prop) return text.empty();
  switch (prop->Kind()) {
    case tkWString:
    case tkUString:
      // Read as through UTF-8, a value can equal the text without being it
      // only where the text holds a surrogate or a replacement character.
      if (FStoreAsUTF8 && MayReadAsAnother(text))
        return ReadPropText(instance, prop) == text;
      return StrPropEquals(instance, prop, text);
    case tkString:
    case tkLString:
      return StrPropEquals(instance, prop, text);
    default:
      return text.empty();
  }
}

void TqkCustomLang::WritePropText(TObject* instance, const TPropInfo* prop, const String& text) const {
  if (!instance || !prop || !tkStrings.Contains(prop->Kind())) return;
  const auto write = [&](const String& value) {
    if (prop->Kind() == tkWString || prop->Kind() == tkUString)
      SetWideStrProp(instance, prop, value);
    else
      SetStrProp(instance, prop, value);
  };
  if (!TranslateValueHook) {
    write(text);
    return;
  }
  String value = text;
  TranslateValueHook(instance, prop, value);
  write(value);
}

void TqkCustomLang::WritePropTextIfOther(TObject* instance, const TPropInfo* prop, const String& text) const {
  // The hook and the UTF-8 rule compare other than the property can.
  if (!instance || !prop || !tkStrings.Contains(prop->Kind()) || TranslateValueHook ||
      (FStoreAsUTF8 && MayReadAsAnother(text))) {
    if (!PropTextEquals(instance, prop, text)) WritePropText(instance, prop, text);
    return;
  }
  SetStrPropIfOther(instance, prop, text);
}

const TTestModeInfo* TqkCustomLang::TestModeInfo() const {
  return FLangDispatcher ? FLangDispatcher->TestModeInfo() : nullptr;
}

bool TqkCustomLang::TestModeActive() const {
  const TTestModeInfo* settings = TestModeInfo();
  return settings && settings->Active();
}

String TqkCustomLang::ApplyTestMode(StringView text) const { return qk::ApplyTestMode(text, TestModeInfo()); }

}  // namespace qk
