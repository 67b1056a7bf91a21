// Built with nothing but the flags of pkg-config's qklang-runtime: a
// container's message looked up by its ID, in each of its two languages.
#include "platform/core/utf.h"
#include "platform/core/version.h"
#include "platform/forms/forms.h"
#include "runtime/qkcomp.h"

#include <iostream>

int main() {
  qk::TForm form(nullptr);
  auto* lang = new qk::TqkLang(&form);  // the form owns it
  lang->SetNumOfLanguages(2);
  const qk::String d(1, lang->LangDelimChar());
  lang->Strings()->Add(u"IDS_HELLO" + d + u"Hello" + d + u"Hallo" + d);
  lang->UpdateStrCollections();
  const qk::String english = lang->GetText(u"IDS_HELLO");
  lang->SetActiveLanguage(2);
  const qk::String german = lang->GetText(u"IDS_HELLO");
  std::cout << "qklang " QK_VERSION_STRING ": " << qk::StringToUtf8(english) << ", "
            << qk::StringToUtf8(german) << "\n";
  return english == u"Hello" && german == u"Hallo" ? 0 : 1;
}
