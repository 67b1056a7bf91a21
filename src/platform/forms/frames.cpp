/*
 * Two containers that stream their own children when they are the root being written; a data
 * module also stays listed with the screen from its constructor to its destructor.
 */
#include "platform/forms/frames.h"

#include "platform/core/published.h"
#include "platform/streams/formresources.h"
#include "platform/forms/controlprops_p.h"
#include "platform/forms/forms.h"
#include "platform/forms/screen.h"

namespace qk {

QK_IMPLEMENT_CLASS(TFrame, controlprops::FaceColor(), controlprops::NoTabStop())
QK_IMPLEMENT_CLASS(TDataModule, Prop(u"OnCreate", &TDataModule::OnCreate))

TFrame::TFrame(TComponent* owner) : TWinControl(owner) {
  SetColor(clBtnFace);
  SetTabStop(false);
}

void TFrame::GetChildren(const TGetChildProc& proc, TComponent* root) {
  TWinControl::GetChildren(proc, root);
  if (root == this) GetRootChildren(this, proc);
}

TDataModule::TDataModule(TComponent* owner) : TComponent(owner) { Screen()->AddDataModule(this); }

TDataModule::~TDataModule() {
  // Screen() would create a screen on demand, so a module freed after the globals uses this
  // lookup, which then gives null.
  if (auto screen = detail::ExistingScreen()) screen->RemoveDataModule(this);
}

void TDataModule::AfterConstruction() {
  if (FCreated) return;
  // Set before the design is read and OnCreate runs, so a nested call returns at once.
  FCreated = true;
  InitInheritedComponent(this, TDataModule::StaticClass());
  OnCreate(this);
}

void TDataModule::GetChildren(const TGetChildProc& proc, TComponent* root) {
  if (root == this) GetRootChildren(this, proc);
}

}  // namespace qk
