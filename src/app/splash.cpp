/*
 * Shows a progress window whose bar is mirrored on the taskbar, and can keep the window the user
 * was in disabled meanwhile. CreateSplashForm makes and shows it, Progress or StepBy then move the
 * bar, and CloseSplash ends it. Each refresh processes pending messages, so a click on Cancel can
 * run in the middle of the caller's work. When the application doesn't show its main form, no
 * window is made and CreateSplashForm returns null.
 */
#include "app/splash.h"

#include "app/emblem.h"
#include "app/formfields.h"
#include "app/taskbar.h"
#include "platform/core/published.h"
#include "platform/forms/application.h"
#include "runtime/qklnglnk.h"

#include <memory>
#include <utility>

namespace qk {

QK_IMPLEMENT_CLASS(TfrmqkSplash, Method(u"btCancelClick", &TfrmqkSplash::btCancelClick))
QK_IMPLEMENT_CLASS(TfrmqkSplash1)

TfrmqkSplash* frmqkSplash = nullptr;

TfrmqkSplash::TfrmqkSplash(TComponent* owner) : TForm(owner) {}

TfrmqkSplash::~TfrmqkSplash() {
  // Covers a window destroyed without CloseSplash, as when showing it throws; after CloseSplash
  // this does nothing, since the flag is already reset.
  ReenableLastActiveForm();
  if (frmqkSplash == this) frmqkSplash = nullptr;
}

void TfrmqkSplash::Loaded() {
  inherited::Loaded();
  Image1 = FindField<TImage>(this, u"Image1");
  lbActionName = FindField<TLabel>(this, u"lbActionName");
  pbAction = FindField<TProgressBar>(this, u"pbAction");
  btCancel = FindField<TButton>(this, u"btCancel");
  qkLangLinked_frmqkSplash = FindField<TqkLangLinked>(this, u"qkLangLinked_frmqkSplash");
  if (Image1) Image1->Picture()->LoadFromBytes(EmblemPng(Image1->Width()));
}

bool TfrmqkSplash::Showing() { return Application()->ShowMainForm(); }

void TfrmqkSplash::Refresh() {
  Repaint();
  Application()->ProcessMessages();
}

void TfrmqkSplash::InitAndShowSplash(const String& sAction, int iMin, int iMax, bool bShowCancel,
                                     TqkCancelSplashEvent AOnCancelEvent, bool DisableActiveForm) {
  if (!Showing()) return;
  InitSplash(sAction, iMin, iMax);
  btCancel->SetVisible(bShowCancel);
  OnCancelSplash = std::move(AOnCancelEvent);
  if (DisableActiveForm) {
    // Noted before Show, which could make this window the active one.
    FLastActiveForm = Application()->ActiveForm();
    FEnableFormOnClose = true;
    if (FLastActiveForm) {
      FLastActiveForm->FreeNotification(this);
      FLastActiveForm->SetEnabled(false);
    }
  }
  Show();
  Refresh();
}

void TfrmqkSplash::InitSplash(const String& sAction, int iMin, int iMax) {
  if (!Showing()) return;
  if (!sAction.empty()) lbActionName->SetCaption(sAction);
  // A negative bound leaves the old one in place: with 0 and -1 the maximum stays and the bar goes
  // back to 0.
  if (iMin >= 0) pbAction->SetMin(iMin);
  if (iMax >= 0) pbAction->SetMax(iMax);
  if (iMin >= 0) pbAction->SetPosition(iMin);
  Refresh();
}

void TfrmqkSplash::Progress(int iPosition) {
  if (!Showing()) return;
  pbAction->SetPosition(iPosition);
  Refresh();
  ShowTaskbarProgress();
}

void TfrmqkSplash::StepBy(int AStep) {
  if (!Showing()) return;
  // The net move is one AStep: from 5 with a step of 1 the bar goes to 6, 5 and 6.
  pbAction->StepBy(AStep);
  pbAction->StepBy(-AStep);
  pbAction->StepBy(AStep);
  Refresh();
  ShowTaskbarProgress();
}

void TfrmqkSplash::ShowTaskbarProgress() { SetTaskbarProgressValue(pbAction->Position(), pbAction->Max()); }

void TfrmqkSplash::UpdateActionLabel(const String& NewText) {
  lbActionName->SetCaption(NewText);
  Repaint();
}

void TfrmqkSplash::CloseSplash() {
  // The disabled window is enabled before this one closes, since the desktop can't give the focus
  // to a disabled window.
  ReenableLastActiveForm();
  SetModalResult(mrOk);
  Close();
  ClearTaskbarProgress();
}

void TfrmqkSplash::btCancelClick(TObject* Sender) {
  OnCancelSplash(this);
  Close();
}

void TfrmqkSplash::ReenableLastActiveForm() {
  if (!FEnableFormOnClose) return;
  FEnableFormOnClose = false;
  if (!FLastActiveForm) return;
  TCustomForm* form = std::exchange(FLastActiveForm, nullptr);
  form->RemoveFreeNotification(this);
  form->SetEnabled(true);
  // The window the user worked in gets the focus back, as the desktop
  // would give it once this one goes, so that a message shown next opens
  // over it.
  if (form->Visible()) form->SetFocus();
}

void TfrmqkSplash::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FLastActiveForm) FLastActiveForm = nullptr;
}

TfrmqkSplash* CreateSplashForm(TClass FormClass, const String& sAction, int iMin, int iMax, bool bShowCancel,
                               TqkCancelSplashEvent AOnCancelEvent, bool DisableActiveForm,
                               TqkLangDispatcher* Dispatcher) {
  if (!Application()->ShowMainForm()) return nullptr;
  if (!FormClass->InheritsFrom(TfrmqkSplash::StaticClass()))
    throw EInvalidOperation(u"A progress window must be a TfrmqkSplash");
  // A window that fails to come up goes at once: half made, it would keep
  // its name and block every window after it.
  std::unique_ptr<TfrmqkSplash> form(static_cast<TfrmqkSplash*>(CreateComponent(FormClass, Application())));
  form->AfterConstruction();
  // If showing the form throws, the form is destroyed, and its destructor resets this pointer and
  // enables the disabled window again.
  frmqkSplash = form.get();
  if (form->qkLangLinked_frmqkSplash) form->qkLangLinked_frmqkSplash->SetLangDispatcher(Dispatcher);
  form->InitAndShowSplash(sAction, iMin, iMax, bShowCancel, std::move(AOnCancelEvent), DisableActiveForm);
  // The application, given as the owner above, keeps the form from here on; the caller gets a
  // plain pointer.
  return form.release();
}

}  // namespace qk
