#include "screenshots/scenes.h"

#include "dialogs/qkfiledialogs.h"
#include "platform/core/utf.h"
#include "runtime/qkcomp.h"

#include <filesystem>
#include <fstream>

namespace qk::screenshots {

namespace {

// The open dialog starts in a folder of a few sources, the same in every
// picture, which lives while the dialog shows.
class TSourceFolder {
public:
  TSourceFolder() : FPath(std::filesystem::temp_directory_path() / "qkscreenshots-sources") {
    std::filesystem::create_directories(FPath);
    for (const char* name : {"unit1.pas", "unit2.pas", "project1.dpr", "main.cpp"}) std::ofstream(FPath / name);
  }
  ~TSourceFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  String Path() const { return Utf8ToString(FPath.string()); }

private:
  std::filesystem::path FPath;
};

}  // namespace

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
      {"opendialog",
       [](TqkCustomLang& lang) {
         const TSourceFolder folder;
         TqkOpenDialog dialog(nullptr);
         dialog.SetqkLang(&lang);
         dialog.SetTitle(lang.GetText(u"IDS_SelectSource"));
         dialog.SetFilter(lang.GetText(u"IDS_SourceFilter"));
         dialog.SetInitialDir(folder.Path());
         dialog.Execute();
       }},
  };
  return scenes;
}

}  // namespace qk::screenshots
