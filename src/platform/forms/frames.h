// Frames: reusable groups of controls designed like a form and placed on
// forms; and data modules: forms without a window, for non-visual
// components.
#pragma once

#include "platform/forms/controls.h"

namespace qk {

// The base of a program's frame classes: a panel whose design is read with
// the form that holds it.
class TFrame : public TWinControl {
  QK_CLASS(TFrame, TWinControl)
public:
  explicit TFrame(TComponent* owner);

  // A frame read inside a form owns the components read inside it.
  TComponent* GetChildOwner() override { return this; }
  // As a form's: the child controls, then (for the frame itself as root)
  // its other components.
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
};

// The base of a program's data modules; known to the Screen while it exists.
class TDataModule : public TComponent {
  QK_CLASS(TDataModule, TComponent)
public:
  explicit TDataModule(TComponent* owner);
  ~TDataModule() override;

  // Reads its design, then runs OnCreate, once (see TCustomForm::AfterConstruction).
  void AfterConstruction();

  // Its components, for the data module itself as root (GetRootChildren).
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;

  TNotifyEvent OnCreate;  // once, when the design has been read

private:
  bool FCreated = false;
};

}  // namespace qk
