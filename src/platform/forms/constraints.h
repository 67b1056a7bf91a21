// The size limits of a control (a form's minimum size): every size the
// control takes, from code, the form stream, alignment or the user, stays
// within them. 0 means no limit.
#pragma once

#include "platform/core/component.h"

namespace qk {

// A control's Constraints; changing one lets the control take its size again.
class TSizeConstraints : public TPersistent {
  QK_CLASS(TSizeConstraints, TPersistent)
public:
  TSizeConstraints() = default;

  // In pixels; 0 for no limit (a negative value is taken as 0). Each change
  // fires OnChange.
  int MinWidth() const { return FMinWidth; }
  void SetMinWidth(int value);
  int MinHeight() const { return FMinHeight; }
  void SetMinHeight(int value);
  int MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int value);
  int MaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(int value);

  void Assign(const TPersistent* source) override;

  // The size limited: the maximum first, then the minimum, so that a
  // minimum above the maximum wins.
  int ConstrainWidth(int width) const { return Constrain(width, FMinWidth, FMaxWidth); }
  int ConstrainHeight(int height) const { return Constrain(height, FMinHeight, FMaxHeight); }

  TNotifyEvent OnChange;  // a limit changed

private:
  static int Constrain(int size, int min, int max);
  void Store(int& field, int value);

  int FMinWidth = 0, FMinHeight = 0, FMaxWidth = 0, FMaxHeight = 0;
};

}  // namespace qk
