#include "screenshots/scenes.h"

#include "runtime/qkcomp.h"

namespace qk::screenshots {

const std::vector<TScene>& Scenes() {
  static const std::vector<TScene> scenes{
      {"warning",
       [](TqkCustomLang& lang) {
         lang.MessageDlg(lang.GetText(u"IDS_Overwrite"), mtWarning, mbYesNoCancel, THelpContext(0));
       }},
      {"confirmation",
       [](TqkCustomLang& lang) {
         lang.MessageDlg(lang.GetText(u"IDS_SaveChanges"), mtConfirmation, mbYesNo, THelpContext(0));
       }},
      {"inputquery",
       [](TqkCustomLang& lang) {
         String name = lang.GetText(u"IDS_NewLanguageName");
         lang.InputQuery(lang.GetText(u"IDS_NewLanguage"), lang.GetText(u"IDS_LanguageNamePrompt"), name);
       }},
  };
  return scenes;
}

}  // namespace qk::screenshots
