/*
 * Builds the scene list on the first call and returns that same list from then on: four dialogs
 * opened through the container, then the utility's own windows. The lambdas capture nothing, so
 * they convert to the plain function pointer in TScene and fetch their texts from lang when shown,
 * in the language active then.
 */
#include "screenshots/scenes.h"

#include "dialogs/qkfiledialogs.h"
#include "runtime/qkcomp.h"
#include "screenshots/sourcefolder.h"

namespace qk::screenshots {

const std::vector<TScene>& Scenes() {
  static const std::vector<TScene> scenes = [] {
    std::vector<TScene> all{
      {"warning",
       [](TqkCustomLang& lang, const TSnap&) {
         lang.MessageDlg(lang.GetText(u"IDS_Overwrite"), mtWarning, mbYesNoCancel, THelpContext(0));
       }},
      {"confirmation",
       [](TqkCustomLang& lang, const TSnap&) {
         lang.MessageDlg(lang.GetText(u"IDS_SaveChanges"), mtConfirmation, mbYesNo, THelpContext(0));
       }},
      {"inputquery",
       [](TqkCustomLang& lang, const TSnap&) {
         String name = lang.GetText(u"IDS_NewLanguageName");
         lang.InputQuery(lang.GetText(u"IDS_NewLanguage"), lang.GetText(u"IDS_LanguageNamePrompt"), name);
       }},
      {"opendialog",
       [](TqkCustomLang& lang, const TSnap&) {
         // Declared before the dialog, so the folder is removed only after the dialog is gone.
         const TSourceFolder folder;
         TqkOpenDialog dialog(nullptr);
         dialog.SetqkLang(&lang);
         dialog.SetTitle(lang.GetText(u"IDS_SelectSource"));
         dialog.SetFilter(lang.GetText(u"IDS_SourceFilter"));
         dialog.SetInitialDir(folder.Path());
         dialog.Execute();
       }},
    };
    for (auto& scene : UtilityScenes()) all.push_back(scene);
    return all;
  }();
  return scenes;
}

}  // namespace qk::screenshots
