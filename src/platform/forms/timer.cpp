/*
 * Keeps the widget set's ticking in step with a timer's settings. The setters and the end of
 * loading lead to one check, which gives a running timer a peer on first need, has an existing
 * peer read the settings again, and drops it once the timer stops running.
 */
#include "platform/forms/timer.h"

#include "platform/core/published.h"
#include "platform/forms/widgetset.h"

namespace qk {

QK_IMPLEMENT_CLASS(TTimer,
                   Prop(u"Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true),
                   Prop(u"Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000u),
                   Prop(u"OnTimer", &TTimer::OnTimer))

TTimer::~TTimer() { FPeer.reset(); }

void TTimer::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned value) {
  if (value == FInterval) return;
  FInterval = value;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent value) {
  OnTimer = std::move(value);
  UpdateTimer();
}

void TTimer::Timer() {
  if (FEnabled) OnTimer(this);
}

void TTimer::Loaded() {
  inherited::Loaded();
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  // Also false while loading, so half-read settings start no ticking; Loaded asks again.
  if (!Running()) {
    FPeer.reset();
    return;
  }
  if (FPeer) {
    FPeer->Changed();
  } else if (auto widgetSet = WidgetSet()) {
    FPeer = widgetSet->CreatePeer(*this);
    if (FPeer) FPeer->Changed();
  }
}

}  // namespace qk
