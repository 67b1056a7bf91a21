// The utility's windows as the program shows them: the real main window,
// read from its resource, switched to the picture's language through its
// own dispatcher, after a real run over the sample source.
#include "app/mainform.h"
#include "app/shellforms.h"
#include "app/splash.h"
#include "app/splashprogress.h"
#include "platform/forms/application.h"
#include "recover/recover_strings.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkcomp.h"
#include "screenshots/scenes.h"
#include "screenshots/sourcefolder.h"

#include <memory>

namespace qk::screenshots {

namespace {

// The main window, shown in the language of the screenshots' container
// (its languages are the window's, in the same order), over the folder of
// sources.
class TMainWindow {
public:
  explicit TMainWindow(const TqkCustomLang& lang) {
    RegisterShellForms();
    Application()->CreateForm(FForm);
    FForm->Show();
    FForm->qkLangDispatcher1->SetActiveLanguage(lang.ActiveLanguage());
    Settle();
  }
  ~TMainWindow() { delete FForm; }
  TMainWindow(const TMainWindow&) = delete;
  TMainWindow& operator=(const TMainWindow&) = delete;

  TfrmRecoverStrsMain& Form() const { return *FForm; }
  const TSourceFolder& Sources() const { return FSources; }

  // The user's way: the sample typed into the file box, then Process.
  void Process() {
    FForm->edSourceFile->SetText(FSources.Sample());
    FForm->btProcess->Click();
    Settle();
  }

  // Lets the window lay itself out and paint.
  static void Settle() {
    for (int i = 0; i < 10; ++i) Application()->ProcessMessages();
  }

private:
  const TSourceFolder FSources;
  TfrmRecoverStrsMain* FForm = nullptr;
};

// The progress window of a run, taken once the run has found `at` strings.
class TSnapWhenFound : public RecoveryProgress {
public:
  TSnapWhenFound(std::unique_ptr<RecoveryProgress> shown, int at, const TSnap& snap)
      : FShown(std::move(shown)), FAt(at), FSnap(snap) {}

  void Started() override { FShown->Started(); }
  void Found(int count) override {
    FShown->Found(count);
    if (FTaken || count < FAt || !frmqkSplash) return;
    FTaken = true;
    TMainWindow::Settle();
    FSnap(*frmqkSplash);
  }
  void Finished() override { FShown->Finished(); }

private:
  std::unique_ptr<RecoveryProgress> FShown;
  const int FAt;
  const TSnap& FSnap;
  bool FTaken = false;
};

}  // namespace

std::vector<TScene> UtilityScenes() {
  return {
      {"mainwindow",
       [](TqkCustomLang& lang, const TSnap& snap) {
         TMainWindow window(lang);
         window.Process();
         snap(window.Form());
       }},
      {"progress",
       [](TqkCustomLang& lang, const TSnap& snap) {
         // The window the main window's Process shows, over the same run.
         TMainWindow window(lang);
         auto& form = window.Form();
         TSnapWhenFound progress(MakeRecoveryProgressWindow(*form.qkLang_frmRecoverStrsMain, form.qkLangDispatcher1),
                                 20, snap);
         TRecoveryMap results;
         RecoverStringsFromSource(window.Sources().Sample(), form.memReplaceMethods->Text(), false, false,
                                  results, progress);
       }},
      {"aboutbox",
       [](TqkCustomLang& lang, const TSnap&) {
         TMainWindow window(lang);
         window.Form().About1Click(&window.Form());
       }},
  };
}

}  // namespace qk::screenshots
