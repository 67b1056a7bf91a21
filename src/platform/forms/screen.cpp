/*
 * Keeps the application's forms, data modules, active form and monitors, and works out where a
 * window can be placed. The form list runs front to back: activating a form moves it to the front,
 * and hiding or removing the active one passes activity to the next visible form. Forms and data
 * modules are held as plain pointers, so they have to be removed before they are destroyed.
 * UpdateMonitors leaves at least one monitor in the list, and the geometry methods rely on that
 * when they read the first one unchecked.
 */
#include "platform/forms/screen.h"

#include "platform/core/errormessages.h"
#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"
#include "platform/forms/forms.h"
#include "platform/forms/frames.h"
#include "platform/streams/reader.h"

#include <algorithm>

namespace qk {

QK_IMPLEMENT_CLASS(TMonitor)
QK_IMPLEMENT_CLASS(TScreen)

namespace {

[[noreturn]] void IndexError(int index) {
  throw EListError(ListIndexOutOfBoundsText(index));
}

template <class T>
T* At(const std::vector<T*>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) IndexError(index);
  return list[static_cast<std::size_t>(index)];
}

// Form streams resolve references to components of other forms
// ("frmMain.Button1") through the screen's forms and data modules.
TComponent* FindScreenRoot(StringView name) {
  TScreen* screen = detail::ExistingScreen();
  // An empty name is refused, since it would match a form whose own name is empty.
  if (!screen || name.empty()) return nullptr;
  // Forms are searched before data modules and from the front, so of two forms with the same name
  // the one nearer the front is found.
  for (int i = 0; i < screen->CustomFormCount(); ++i)
    if (SameText(screen->CustomForms(i)->Name(), name)) return screen->CustomForms(i);
  for (int i = 0; i < screen->DataModuleCount(); ++i)
    if (SameText(screen->DataModules(i)->Name(), name)) return screen->DataModules(i);
  return nullptr;
}

}  // namespace

TScreen::TScreen(TComponent* owner) : TComponent(owner) {
  UpdateMonitors();
  RegisterFindGlobalComponent(FindScreenRoot);
}

TScreen::~TScreen() { UnregisterFindGlobalComponent(FindScreenRoot); }

void TScreen::SetCursor(TCursor value) {
  if (value == FCursor) return;
  FCursor = value;
  if (auto widgetSet = WidgetSet()) widgetSet->CursorChanged(value);
}

TCustomForm* TScreen::CustomForms(int index) const { return At(FCustomForms, index); }

int TScreen::FormCount() const {
  return static_cast<int>(std::count_if(FCustomForms.begin(), FCustomForms.end(),
                                        [](TCustomForm* form) { return form->Is<TForm>(); }));
}

TForm* TScreen::Forms(int index) const {
  int seen = 0;
  // The test for TForm stands before the increment, so other forms are not counted: in a list of
  // TForm, other, TForm, index 1 gives the third entry. A negative or too large index falls out of
  // the loop to the error.
  for (auto form : FCustomForms)
    if (form->Is<TForm>() && seen++ == index) return static_cast<TForm*>(form);
  IndexError(index);
}

TDataModule* TScreen::DataModules(int index) const { return At(FDataModules, index); }

TForm* TScreen::ActiveForm() const { return As<TForm>(FActiveCustomForm); }

TWinControl* TScreen::ActiveControl() const {
  return FActiveCustomForm ? FActiveCustomForm->ActiveControl() : nullptr;
}

TMonitor* TScreen::Monitors(int index) const {
  if (index < 0 || index >= MonitorCount()) IndexError(index);
  return FMonitors[static_cast<std::size_t>(index)].get();
}

TMonitor* TScreen::PrimaryMonitor() const {
  for (auto& monitor : FMonitors)
    if (monitor->Primary()) return monitor.get();
  return FMonitors.front().get();
}

TMonitor* TScreen::MonitorFromRect(const TRect& rect) const {
  auto overlap = [&](const TRect& r) {
    const long long w = static_cast<long long>(std::min(r.Right, rect.Right)) - std::max(r.Left, rect.Left);
    const long long h = static_cast<long long>(std::min(r.Bottom, rect.Bottom)) - std::max(r.Top, rect.Top);
    // Both sides must be positive: rectangles apart in both directions give two negative sides,
    // whose product would pass for an area.
    return w > 0 && h > 0 ? w * h : 0;
  };
  // Squared distance from the rectangle's centre to the monitor.
  auto distance = [&](const TRect& r) {
    const long long x = (static_cast<long long>(rect.Left) + rect.Right) / 2;
    const long long y = (static_cast<long long>(rect.Top) + rect.Bottom) / 2;
    // Right and Bottom lie just outside the monitor, hence the + 1: on a monitor from 0 to 1920, a
    // centre at 1920 is 1 away.
    const long long dx = x < r.Left ? r.Left - x : x >= r.Right ? x - r.Right + 1 : 0;
    const long long dy = y < r.Top ? r.Top - y : y >= r.Bottom ? y - r.Bottom + 1 : 0;
    return dx * dx + dy * dy;
  };
  // Both passes replace best only for a strictly better monitor, so a tie goes to the earlier one.
  // When nothing overlaps, the second pass starts from the first monitor again.
  TMonitor* best = FMonitors.front().get();
  for (auto& monitor : FMonitors)
    if (overlap(monitor->BoundsRect()) > overlap(best->BoundsRect())) best = monitor.get();
  if (overlap(best->BoundsRect()) > 0) return best;
  for (auto& monitor : FMonitors)
    if (distance(monitor->BoundsRect()) < distance(best->BoundsRect())) best = monitor.get();
  return best;
}

TRect TScreen::DesktopRect() const {
  // Starting from a real monitor keeps the origin out of the result when no monitor covers it. The
  // result is a bounding rectangle, so with monitors of unequal height it includes area that none
  // of them shows.
  TRect desktop = FMonitors.front()->BoundsRect();
  for (auto& monitor : FMonitors) {
    auto& r = monitor->BoundsRect();
    desktop = {std::min(desktop.Left, r.Left), std::min(desktop.Top, r.Top),
               std::max(desktop.Right, r.Right), std::max(desktop.Bottom, r.Bottom)};
  }
  return desktop;
}

TRect TScreen::WithinReach(const TRect& bounds) const {
  // How much of the top edge must show: a strip as high as a title bar, as wide as a grip for the mouse.
  constexpr long long kGripHeight = 32, kGripWidth = 96;
  const long long width = static_cast<long long>(bounds.Right) - bounds.Left;
  const long long height = static_cast<long long>(bounds.Bottom) - bounds.Top;
  const auto reachable = [&](const TRect& work) {
    const long long shown = std::min<long long>(bounds.Right, work.Right) - std::max<long long>(bounds.Left, work.Left);
    // A window narrower than the grip only has to show its whole width.
    return bounds.Top >= work.Top && bounds.Top + kGripHeight <= work.Bottom && shown >= std::min(width, kGripWidth);
  };
  for (const auto& monitor : FMonitors) {
    if (reachable(monitor->WorkareaRect())) return bounds;
  }
  const TRect& work = MonitorFromRect(bounds)->WorkareaRect();
  // An empty work area would shrink the window to nothing, so the bounds are left alone.
  if (work.Width() <= 0 || work.Height() <= 0) return bounds;
  const int fittedWidth = static_cast<int>(std::min<long long>(width, work.Width()));
  const int fittedHeight = static_cast<int>(std::min<long long>(height, work.Height()));
  // The size was fitted first, so the upper limit for clamp is not below the lower one. On a work
  // area from 0 to 1920, a window 800 wide at left 1850 shows only 70 of the 96 needed and moves
  // to left 1120.
  const int left = std::clamp(bounds.Left, work.Left, work.Right - fittedWidth);
  const int top = std::clamp(bounds.Top, work.Top, work.Bottom - fittedHeight);
  return {left, top, left + fittedWidth, top + fittedHeight};
}

void TScreen::UpdateMonitors() {
  std::vector<TMonitorInfo> infos;
  if (auto widgetSet = WidgetSet()) infos = widgetSet->Monitors();
  if (infos.empty()) infos.push_back({DefaultMonitorRect, DefaultMonitorRect, true});
  // The old monitors are destroyed here, so a TMonitor pointer must not be kept across this call.
  FMonitors.clear();
  for (std::size_t i = 0; i < infos.size(); ++i)
    FMonitors.push_back(std::make_unique<TMonitor>(static_cast<int>(i), infos[i]));
}

void TScreen::AddForm(TCustomForm* form) { FCustomForms.push_back(form); }

void TScreen::RemoveForm(TCustomForm* form) {
  // The form leaves the list first, so an OnActiveFormChange handler no longer finds it there.
  std::erase(FCustomForms, form);
  FormDeactivated(form);
}

void TScreen::FormActivated(TCustomForm* form) {
  auto found = std::find(FCustomForms.begin(), FCustomForms.end(), form);
  if (found == FCustomForms.end()) return;
  // Moves the one form and keeps the order of the rest: activating C in A, B, C gives C, A, B.
  std::rotate(FCustomForms.begin(), found, found + 1);
  SetActiveCustomForm(form);
}

void TScreen::FormDeactivated(TCustomForm* form) {
  if (form != FActiveCustomForm) return;
  // The form itself is passed over even if it still reports being visible.
  auto next = std::find_if(FCustomForms.begin(), FCustomForms.end(),
                           [&](TCustomForm* f) { return f != form && f->Visible(); });
  SetActiveCustomForm(next == FCustomForms.end() ? nullptr : *next);
}

void TScreen::SetActiveCustomForm(TCustomForm* form) {
  if (form == FActiveCustomForm) return;
  FActiveCustomForm = form;
  OnActiveFormChange(this);
}

void TScreen::RemoveDataModule(TDataModule* dataModule) { std::erase(FDataModules, dataModule); }

}  // namespace qk
