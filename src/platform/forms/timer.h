// A timer: runs OnTimer every Interval milliseconds while Enabled, from the
// message loop. The ticking is the widget set's; without one the timer
// never fires by itself (Timer runs it from code).
#pragma once

#include "platform/core/component.h"

#include <memory>

namespace qk {

// What a widget set implements to tick a timer: it reads Enabled and
// Interval again whenever Changed is called, and calls TTimer::Timer.
class TTimerPeer {
public:
  virtual ~TTimerPeer() = default;
  virtual void Changed() = 0;  // Enabled or Interval changed
};

// A component on a form; its handler is given with SetOnTimer.
class TTimer : public TComponent {
  QK_CLASS(TTimer, TComponent)
public:
  explicit TTimer(TComponent* owner) : TComponent(owner) { PassOthersNoticesBy(); }
  ~TTimer() override;

  // True for a new timer; turning it off stops the ticking.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  // Milliseconds; 0 stops the timer.
  unsigned Interval() const { return FInterval; }
  void SetInterval(unsigned value);
  // Sets OnTimer and starts or stops the ticking to match; assigning OnTimer
  // itself starts nothing until Enabled or Interval next change.
  void SetOnTimer(TNotifyEvent value);

  // Ticks only while enabled, with an interval and a handler.
  bool Running() const { return FEnabled && FInterval > 0 && bool(OnTimer) && !IsLoading(); }
  // One tick: runs OnTimer while Enabled.
  void Timer();
  // A timer read from a stream starts ticking now.
  void Loaded() override;

  TNotifyEvent OnTimer;  // set with SetOnTimer, so that the ticking follows

private:
  bool IsLoading() const { return ComponentState().Contains(csLoading); }
  // Asks the widget set for ticks while running, drops them when not.
  void UpdateTimer();

  bool FEnabled = true;
  unsigned FInterval = 1000;
  std::unique_ptr<TTimerPeer> FPeer;
};

}  // namespace qk
