// The progress windows of long operations: an action text, a bar (running
// to and fro in the marquee variant) and an optional Cancel button. While
// one is up, the window that was active is disabled, so that the operation,
// which lets window messages run, is never entered twice. They have no
// close box, and the desktop's close request is refused. Each carries a
// linked container that takes the interface language from the main
// window's dispatcher.
#pragma once

#include "platform/core/event.h"
#include "platform/forms/comctrls.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/forms.h"
#include "platform/forms/stdctrls.h"

namespace qk {

class TqkLangDispatcher;
class TqkLangLinked;

QK_EVENT(TqkCancelSplashEvent, void(TObject * Sender))

class TfrmqkSplash : public TForm {
  QK_CLASS(TfrmqkSplash, TForm)
public:
  explicit TfrmqkSplash(TComponent* owner);
  ~TfrmqkSplash() override;

  // InitSplash, the Cancel button shown only when asked for, and the window
  // shown (not modally) after disabling the active window when asked to.
  virtual void InitAndShowSplash(const String& sAction, int iMin, int iMax, bool bShowCancel,
                                 TqkCancelSplashEvent AOnCancelEvent, bool DisableActiveForm);
  // An empty action keeps the label; a negative bound keeps the bar's bound.
  virtual void InitSplash(const String& sAction, int iMin, int iMax);
  virtual void Progress(int iPosition);
  // Advances the bar by AStep, back and forth again, so that it redraws at once.
  virtual void StepBy(int AStep);
  void UpdateActionLabel(const String& NewText);
  // Re-enables the window disabled on showing (and gives it the focus), and
  // closes. Closed otherwise (Cancel, the program), the window leaves the
  // disabled one so until CloseSplash or its end: the operation goes on
  // until its caller ends it, and must not be entered again meanwhile.
  void CloseSplash();

  void btCancelClick(TObject* Sender);
  void Loaded() override;

  TqkCancelSplashEvent OnCancelSplash;

  TImage* Image1 = nullptr;
  TLabel* lbActionName = nullptr;
  TProgressBar* pbAction = nullptr;
  TButton* btCancel = nullptr;
  TqkLangLinked* qkLangLinked_frmqkSplash = nullptr;

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  // The operations other than the label's and closing do nothing while the
  // application does not show its main form.
  static bool Showing();
  void Refresh();
  void ReenableLastActiveForm();
  void ShowTaskbarProgress();

  TCustomForm* FLastActiveForm = nullptr;
  bool FEnableFormOnClose = false;
};

// The marquee variant, for work whose length is not known.
class TfrmqkSplash1 : public TfrmqkSplash {
  QK_CLASS(TfrmqkSplash1, TfrmqkSplash)
public:
  using TfrmqkSplash::TfrmqkSplash;
};

// The last progress window created; none once it is freed.
extern TfrmqkSplash* frmqkSplash;

// Makes a progress window of FormClass (a TfrmqkSplash), owned by the
// application, attaches its container to Dispatcher and shows it; none when
// the application does not show its main form. The caller closes it with
// CloseSplash and frees it.
TfrmqkSplash* CreateSplashForm(TClass FormClass, const String& sAction, int iMin, int iMax, bool bShowCancel,
                               TqkCancelSplashEvent AOnCancelEvent, bool DisableActiveForm,
                               TqkLangDispatcher* Dispatcher);

}  // namespace qk
