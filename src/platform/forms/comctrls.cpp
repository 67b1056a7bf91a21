/*
 * Keeps a progress bar's range and position consistent and tells the peer about changes to what it
 * shows. Both range setters go through SetRange and stepping goes through SetPosition, so Position
 * stays within the limits.
 */
#include "platform/forms/comctrls.h"

#include "platform/core/published.h"
#include "platform/forms/controlprops_p.h"
#include "platform/forms/setfield_p.h"

#include <algorithm>

namespace qk {

QK_IMPLEMENT_CLASS(TProgressBar,
                   controlprops::NoTabStop(),
                   Prop(u"Max", &TProgressBar::Max, &TProgressBar::SetMax).Default(100),
                   Prop(u"Min", &TProgressBar::Min, &TProgressBar::SetMin).Default(0),
                   Prop(u"Position", &TProgressBar::Position, &TProgressBar::SetPosition)
                       .Default(0),
                   Prop(u"Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth)
                       .Default(false),
                   Prop(u"Step", &TProgressBar::Step, &TProgressBar::SetStep).Default(10),
                   Prop(u"Style", &TProgressBar::Style, &TProgressBar::SetStyle)
                       .Default(pbstNormal))

void TProgressBar::SetRange(int min, int max) {
  // The callers see to it that min is not above max, which std::clamp requires. SetMin(150) on
  // 0..100 arrives as 150..150 and moves Position to 150 with a single notification.
  int position = std::clamp(FPosition, min, max);
  if (min == FMin && max == FMax && position == FPosition) return;
  FMin = min;
  FMax = max;
  FPosition = position;
  Changed(TControlChange::Progress);
}

void TProgressBar::SetMin(int value) { SetRange(value, std::max(value, FMax)); }

void TProgressBar::SetMax(int value) { SetRange(std::min(FMin, value), value); }

void TProgressBar::SetPosition(int value) {
  if (SetField(FPosition, std::clamp(value, FMin, FMax))) Changed(TControlChange::Progress);
}

void TProgressBar::SetSmooth(bool value) {
  if (SetField(FSmooth, value)) Changed(TControlChange::Progress);
}

void TProgressBar::SetStyle(TProgressBarStyle value) {
  if (SetField(FStyle, value)) Changed(TControlChange::Progress);
}

void TProgressBar::StepBy(int delta) {
  long long next = static_cast<long long>(FPosition) + delta;
  // Min follows Max when wrapping: in 0..100, 95 plus 10 is 105 and gives (105 - 100 - 1) % 101 =
  // 4. The sum is a long long because an int could overflow. A negative delta stops at Min
  // instead.
  if (next > FMax) next = FMin + (next - FMax - 1) % (static_cast<long long>(FMax) - FMin + 1);
  SetPosition(static_cast<int>(std::max<long long>(next, FMin)));
}

}  // namespace qk
