#include "app/splash.h"

#include "platform/core/classregistry.h"
#include "platform/forms/application.h"

namespace qk {

QK_IMPLEMENT_CLASS(TfrmqkSplash)
QK_IMPLEMENT_CLASS(TfrmqkSplash1)

TfrmqkSplash* frmqkSplash = nullptr;

TfrmqkSplash::TfrmqkSplash(TComponent* owner) : TForm(owner) {
  SetName(u"frmqkSplash");
  SetCaption(u"Please wait...");
  SetBorderStyle(bsDialog);
  SetBorderIcons({});
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 482, 113);
  lbActionName = new TLabel(this);
  lbActionName->SetName(u"lbActionName");
  lbActionName->SetParent(this);
  lbActionName->SetBounds(120, 12, 346, 42);
  lbActionName->SetWordWrap(true);
  pbAction = new TProgressBar(this);
  pbAction->SetName(u"pbAction");
  pbAction->SetParent(this);
  pbAction->SetBounds(120, 62, 346, 17);
  pbAction->SetSmooth(true);
  btCancel = new TButton(this);
  btCancel->SetName(u"btCancel");
  btCancel->SetParent(this);
  btCancel->SetBounds(391, 84, 75, 25);
  btCancel->SetCaption(u"Cancel");
  btCancel->SetCancel(true);
  btCancel->SetVisible(false);
  btCancel->OnClick = [this](TObject*) {
    OnCancelSplash(this);
    CloseSplash();
  };
  OnClose = [this](TObject*, TCloseAction&) {
    if (FEnableFormOnClose && FLastActiveForm) FLastActiveForm->SetEnabled(true);
    FLastActiveForm = nullptr;
  };
}

TfrmqkSplash1::TfrmqkSplash1(TComponent* owner) : TfrmqkSplash(owner) {
  pbAction->SetStyle(pbstMarquee);
}

void TfrmqkSplash::InitAndShowSplash(const String& sAction, int iMin, int iMax, bool bShowCancel,
                                     TqkCancelSplashEvent AOnCancelEvent, bool DisableActiveForm) {
  if (!Application()->ShowMainForm()) return;
  InitSplash(sAction, iMin, iMax);
  btCancel->SetVisible(bShowCancel);
  OnCancelSplash = std::move(AOnCancelEvent);
  if (DisableActiveForm) {
    FLastActiveForm = Application()->ActiveForm();
    FEnableFormOnClose = true;
    if (FLastActiveForm) FLastActiveForm->SetEnabled(false);
  }
  Show();
  Application()->ProcessMessages();
  Repaint();
}

void TfrmqkSplash::InitSplash(const String& sAction, int iMin, int iMax) {
  if (!Application()->ShowMainForm()) return;
  if (!sAction.empty()) lbActionName->SetCaption(sAction);
  if (iMin >= 0) pbAction->SetMin(iMin);
  if (iMax >= 0) pbAction->SetMax(iMax);
  if (iMin >= 0) pbAction->SetPosition(iMin);
  Repaint();
  Application()->ProcessMessages();
}

void TfrmqkSplash::Progress(int iPosition) {
  if (!Application()->ShowMainForm()) return;
  pbAction->SetPosition(iPosition);
  Repaint();
  Application()->ProcessMessages();
}

void TfrmqkSplash::StepBy(int AStep) {
  if (!Application()->ShowMainForm()) return;
  pbAction->StepBy(AStep);
  pbAction->StepBy(-AStep);
  pbAction->StepBy(AStep);
  Repaint();
  Application()->ProcessMessages();
}

void TfrmqkSplash::UpdateActionLabel(const String& NewText) {
  lbActionName->SetCaption(NewText);
  Repaint();
}

void TfrmqkSplash::CloseSplash() {
  SetModalResult(mrOk);
  Close();
}

TfrmqkSplash* CreateSplashForm(TClass FormClass, const String& sAction, int iMin, int iMax,
                               bool bShowCancel, TqkCancelSplashEvent AOnCancelEvent,
                               bool DisableActiveForm, TqkLangDispatcher* Dispatcher) {
  if (!Application()->ShowMainForm()) return nullptr;
  auto splash = static_cast<TfrmqkSplash*>(Application()->CreateForm(FormClass));
  frmqkSplash = splash;
  splash->InitAndShowSplash(sAction, iMin, iMax, bShowCancel, std::move(AOnCancelEvent), DisableActiveForm);
  return splash;
}

}  // namespace qk
