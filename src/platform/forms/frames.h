// Frames: reusable groups of controls designed like a form and placed on
// forms; and data modules: forms without a window, for non-visual
// components.
#pragma once

#include "platform/forms/controls.h"

namespace qk {

class TFrame : public TWinControl {
  QK_CLASS(TFrame, TWinControl)
public:
  explicit TFrame(TComponent* owner);

  // A frame read inside a form owns the components read inside it.
  TComponent* GetChildOwner() override { return this; }
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
};

class TDataModule : public TComponent {
  QK_CLASS(TDataModule, TComponent)
public:
  explicit TDataModule(TComponent* owner);
  ~TDataModule() override;

  // Reads its design, then runs OnCreate, once (see TCustomForm::AfterConstruction).
  void AfterConstruction();

  void GetChildren(const TGetChildProc& proc, TComponent* root) override;

  TNotifyEvent OnCreate;

private:
  bool FCreated = false;
};

}  // namespace qk
