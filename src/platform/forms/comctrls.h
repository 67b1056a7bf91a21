// Progress bars.
#pragma once

#include "platform/forms/controls.h"

namespace qk {

// A bar that shows Position, or a marquee that shows only that work goes on.
QK_ENUM(TProgressBarStyle, pbstNormal, pbstMarquee)

// Shows Position between Min and Max; in marquee style a block runs to and
// fro instead, for work whose length is not known.
class TProgressBar : public TWinControl {
  QK_CLASS(TProgressBar, TWinControl)
public:
  explicit TProgressBar(TComponent* owner) : TWinControl(owner) { SetTabStop(false); }

  // Position stays within Min..Max; a Min above Max moves Max up (and the
  // other way round).
  int Min() const { return FMin; }
  void SetMin(int value);
  int Max() const { return FMax; }
  void SetMax(int value);
  int Position() const { return FPosition; }
  void SetPosition(int value);  // kept within Min..Max
  // What StepIt adds; 10 by default.
  int Step() const { return FStep; }
  void SetStep(int value) { FStep = value; }
  // A continuous bar rather than blocks.
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool value);
  // pbstMarquee: busy without a known end; Position is not shown.
  TProgressBarStyle Style() const { return FStyle; }
  void SetStyle(TProgressBarStyle value);

  // Position by Step, or by delta; at Max the bar starts again from Min.
  void StepIt() { StepBy(FStep); }
  void StepBy(int delta);

private:
  void SetRange(int min, int max);

  int FMin = 0, FMax = 100, FPosition = 0, FStep = 10;
  bool FSmooth = false;
  TProgressBarStyle FStyle = pbstNormal;
};

}  // namespace qk
