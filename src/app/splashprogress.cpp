/*
 * Shows a recovery run in a splash window that Started creates, Found relabels, and Finished
 * closes and frees, with FSplash doubling as the sign that a window is open.
 */
#include "app/splashprogress.h"

#include "app/splash.h"
#include "platform/core/format.h"
#include "runtime/qkcomp.h"

namespace qk {

namespace {

class TSplashProgress : public RecoveryProgress {
public:
  TSplashProgress(TqkCustomLang& messages, TqkLangDispatcher* dispatcher)
      : FMessages(messages), FDispatcher(dispatcher) {}
  // Covers a run that ends without Finished being called. After a normal Finished the pointer is
  // already null, so this second call returns at once.
  ~TSplashProgress() override { Finished(); }

  void Started() override {
    FSplash.reset(CreateSplashForm(TfrmqkSplash1::StaticClass(), FMessages.GetTextOrDefault(u"IDS_0"), 0, 100,
                                   false, {}, true, FDispatcher));
    if (FSplash) FSplash->Repaint();
  }

  void Found(int count) override {
    if (!FSplash) return;
    // The label first: Progress lets events run, and they should paint the new count.
    FSplash->UpdateActionLabel(FMessages.GetTextOrDefault(u"IDS_0") + u"\r\n" +
                               Format(FMessages.GetTextOrDefault(u"IDS_6"), {count}));
    FSplash->Progress(0);
  }

  void Finished() override {
    if (!FSplash) return;
    FSplash->CloseSplash();
    FSplash.reset();
  }

private:
  // Borrowed, and read again at each Started and Found, so it must outlive this object.
  TqkCustomLang& FMessages;
  TqkLangDispatcher* FDispatcher;
  std::unique_ptr<TfrmqkSplash> FSplash;
};

}  // namespace

std::unique_ptr<RecoveryProgress> MakeRecoveryProgressWindow(TqkCustomLang& messages,
                                                             TqkLangDispatcher* dispatcher) {
  return std::make_unique<TSplashProgress>(messages, dispatcher);
}

}  // namespace qk
