// The screen: the application's forms and data modules, the active form,
// the cursor shown everywhere and the monitors.
#pragma once

#include "platform/core/component.h"
#include "platform/forms/controltypes.h"
#include "platform/forms/widgetset.h"

#include <memory>
#include <vector>

namespace qk {

class TCustomForm;
class TForm;
class TDataModule;
class TWinControl;

// One monitor of the desktop, in desktop pixels (TScreen::Monitors).
class TMonitor : public TObject {
  QK_CLASS(TMonitor, TObject)
public:
  TMonitor(int monitorNum, const TMonitorInfo& info) : FMonitorNum(monitorNum), FInfo(info) {}

  int MonitorNum() const { return FMonitorNum; }  // its index in TScreen::Monitors
  int Left() const { return FInfo.BoundsRect.Left; }
  int Top() const { return FInfo.BoundsRect.Top; }
  int Width() const { return FInfo.BoundsRect.Width(); }
  int Height() const { return FInfo.BoundsRect.Height(); }
  const TRect& BoundsRect() const { return FInfo.BoundsRect; }
  // The part that windows may take: without the desktop's panels and docks.
  const TRect& WorkareaRect() const { return FInfo.WorkareaRect; }
  bool Primary() const { return FInfo.Primary; }

private:
  int FMonitorNum;
  TMonitorInfo FInfo;
};

// The one object behind Screen(): it knows every form and data module of
// the process, which form is active, and the desktop's monitors.
class TScreen : public TComponent {
  QK_CLASS(TScreen, TComponent)
public:
  // The monitor assumed without a widget set.
  static constexpr TRect DefaultMonitorRect{0, 0, 1920, 1080};

  explicit TScreen(TComponent* owner);
  ~TScreen() override;

  // 0 (crDefault) lets every control show its own cursor; another value is
  // shown everywhere (crHourGlass while the application is busy).
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor value);

  // The forms in front-to-back order, the active one first. Forms lists the
  // TForm descendants among CustomForms.
  // The indexed ones raise EListError "List index out of bounds (%d)" outside the list.
  int CustomFormCount() const { return static_cast<int>(FCustomForms.size()); }
  TCustomForm* CustomForms(int index) const;
  int FormCount() const;
  TForm* Forms(int index) const;
  int DataModuleCount() const { return static_cast<int>(FDataModules.size()); }
  TDataModule* DataModules(int index) const;

  // The form shown or activated last of those still visible; nullptr for none.
  TCustomForm* ActiveCustomForm() const { return FActiveCustomForm; }
  // The active form when it is a TForm.
  TForm* ActiveForm() const;
  // The active form's active control.
  TWinControl* ActiveControl() const;

  // At least one: DefaultMonitorRect when the widget set names none.
  int MonitorCount() const { return static_cast<int>(FMonitors.size()); }
  TMonitor* Monitors(int index) const;  // EListError outside the list
  // The monitor flagged primary, else the first.
  TMonitor* PrimaryMonitor() const;
  // The monitor sharing the largest area with rect; when none does, the
  // one nearest to its centre.
  TMonitor* MonitorFromRect(const TRect& rect) const;
  // The primary monitor's size.
  int Width() const { return PrimaryMonitor()->Width(); }
  int Height() const { return PrimaryMonitor()->Height(); }
  // What all monitors cover together.
  TRect DesktopRect() const;
  // Bounds for a window put back where it once was: unchanged while its top
  // edge, where its title bar is grabbed, shows on a monitor's work area;
  // otherwise moved, and shrunk where needed, into the work area of the
  // monitor nearest to it, so that a window stored on a monitor since removed
  // or rearranged does not come back out of reach.
  TRect WithinReach(const TRect& bounds) const;
  // Asks the widget set for the monitors again (it calls this when they
  // change; installing a widget set does it too).
  void UpdateMonitors();

  TNotifyEvent OnActiveFormChange;  // ActiveCustomForm changed

private:
  friend class TCustomForm;
  friend class TDataModule;
  void AddForm(TCustomForm* form);
  void RemoveForm(TCustomForm* form);
  // The form was shown or activated: it goes to the front and is active.
  void FormActivated(TCustomForm* form);
  // The form was hidden or is going: the next visible form becomes active.
  void FormDeactivated(TCustomForm* form);
  void SetActiveCustomForm(TCustomForm* form);
  void AddDataModule(TDataModule* dataModule) { FDataModules.push_back(dataModule); }
  void RemoveDataModule(TDataModule* dataModule);

  TCursor FCursor = crDefault;
  std::vector<TCustomForm*> FCustomForms;
  std::vector<TDataModule*> FDataModules;
  TCustomForm* FActiveCustomForm = nullptr;
  std::vector<std::unique_ptr<TMonitor>> FMonitors;
};

// The global screen, made on first use and freed at exit (after the
// application, whose forms leave it as they go).
TScreen* Screen();

namespace detail {
// The screen while it exists, without making one (for forms that are going
// away, possibly after it).
TScreen* ExistingScreen();
}  // namespace detail

}  // namespace qk
