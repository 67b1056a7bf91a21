// The progress window a long job shows: an action text over a progress bar,
// with the window that was active disabled until it closes. (The smallest
// form of it the main window needs; the full window with its picture,
// Cancel button, translations and taskbar progress comes with the shell.)
#pragma once

#include "platform/forms/comctrls.h"
#include "platform/forms/forms.h"
#include "platform/forms/stdctrls.h"

namespace qk {

class TqkLangDispatcher;

QK_EVENT(TqkCancelSplashEvent, void(TObject * Sender))

class TfrmqkSplash : public TForm {
  QK_CLASS(TfrmqkSplash, TForm)
public:
  explicit TfrmqkSplash(TComponent* owner);

  virtual void InitAndShowSplash(const String& sAction, int iMin, int iMax, bool bShowCancel,
                                 TqkCancelSplashEvent AOnCancelEvent, bool DisableActiveForm);
  virtual void InitSplash(const String& sAction, int iMin, int iMax);
  virtual void Progress(int iPosition);
  virtual void StepBy(int AStep);
  void UpdateActionLabel(const String& NewText);
  void CloseSplash();

  TLabel* lbActionName;
  TProgressBar* pbAction;
  TButton* btCancel;
  TqkCancelSplashEvent OnCancelSplash;

private:
  TCustomForm* FLastActiveForm = nullptr;
  bool FEnableFormOnClose = false;
};

// The marquee variant, for jobs whose length is not known.
class TfrmqkSplash1 : public TfrmqkSplash {
  QK_CLASS(TfrmqkSplash1, TfrmqkSplash)
public:
  explicit TfrmqkSplash1(TComponent* owner);
};

// The last progress window made.
extern TfrmqkSplash* frmqkSplash;

// Makes a progress window of formClass owned by the application and shows
// it; nullptr, doing nothing, when the application does not show its main
// form. The caller closes it (CloseSplash) and frees it.
TfrmqkSplash* CreateSplashForm(TClass FormClass, const String& sAction, int iMin, int iMax,
                               bool bShowCancel, TqkCancelSplashEvent AOnCancelEvent,
                               bool DisableActiveForm, TqkLangDispatcher* Dispatcher);

}  // namespace qk
