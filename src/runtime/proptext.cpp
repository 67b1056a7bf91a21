// Reading and writing the text of a live object's property, and test mode:
// every text the container reads or writes passes here, so all of them get
// the same conversions and the same value hook.
#include "platform/core/rtti.h"
#include "platform/core/utf.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkcomp.h"
#include "runtime/testmode.h"

namespace qk {

String TqkCustomLang::ReadPropText(const TObject* instance, const TPropInfo* prop) const {
  if (!instance || !prop) return String();
  switch (prop->Kind()) {
    case tkWString:
    case tkUString: {
      const String text = GetWideStrProp(instance, prop);
      return FStoreAsUTF8 ? Utf8ToString(StringToUtf8(text)) : text;
    }
    case tkString:
    case tkLString:
      return GetStrProp(instance, prop);
    default:
      return String();
  }
}

void TqkCustomLang::WritePropText(TObject* instance, const TPropInfo* prop, const String& text) const {
  if (!instance || !prop || !tkStrings.Contains(prop->Kind())) return;
  String value = text;
  if (TranslateValueHook) TranslateValueHook(instance, prop, value);
  if (prop->Kind() == tkWString || prop->Kind() == tkUString)
    SetWideStrProp(instance, prop, value);
  else
    SetStrProp(instance, prop, value);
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
