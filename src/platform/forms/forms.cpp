/*
 * Takes a form from construction through showing, modal waiting and closing. The constructor
 * leaves it in the fsCreating state; AfterConstruction reads the design, ends that state and then
 * lets a remembered Visible take effect. Showing goes through SetVisible and ShowingChanged, which
 * tell the observers, run OnShow and hand the form to the Screen. Closing goes through CloseQuery
 * and DoClose, and the close action they leave decides what follows. A modal form differs in that
 * Close only sets FModalResult, and the loop in ShowModal does the asking.
 */
#include "platform/forms/forms.h"

#include "platform/core/exceptions.h"
#include "platform/forms/application.h"
#include "platform/forms/controlprops_p.h"
#include "platform/forms/menus.h"
#include "platform/forms/screen.h"
#include "platform/forms/setfield_p.h"
#include "platform/forms/widgetset.h"
#include "platform/streams/formresources.h"

namespace qk {

// Width and Height are read but not written, because ClientWidth and ClientHeight carry the size.
// Each Default has to agree with what the constructor and the field initialisers produce: a value
// equal to its default is left out of the stream, so reading relies on the new form already having
// it.
QK_IMPLEMENT_CLASS(TCustomForm)
QK_IMPLEMENT_CLASS(TForm,
                   Prop(u"Width", &TForm::Width, &TForm::SetWidth).Stored(false),
                   Prop(u"Height", &TForm::Height, &TForm::SetHeight).Stored(false),
                   controlprops::FaceColor(),
                   Prop(u"ParentFont", &TForm::ParentFont, &TForm::SetParentFont).Default(false),
                   controlprops::NoTabStop(),
                   Prop(u"Visible", &TForm::Visible, &TForm::SetVisible).Default(false),
                   Prop(u"ActiveControl", &TForm::ActiveControl, &TForm::SetActiveControl),
                   Prop(u"BorderIcons", &TForm::BorderIcons, &TForm::SetBorderIcons)
                       .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize}),
                   Prop(u"BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle)
                       .Default(bsSizeable),
                   controlprops::Caption(),
                   Prop(u"ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight),
                   Prop(u"ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth),
                   Prop(u"FormStyle", &TForm::FormStyle, &TForm::SetFormStyle).Default(fsNormal),
                   Prop(u"KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview).Default(false),
                   Prop(u"Menu", &TForm::Menu, &TForm::SetMenu),
                   Prop(u"Position", &TForm::Position, &TForm::SetPosition)
                       .Default(poDefaultPosOnly),
                   Prop(u"WindowState", &TForm::WindowState, &TForm::SetWindowState)
                       .Default(wsNormal),
                   Prop(u"OnClose", &TForm::OnClose),
                   Prop(u"OnCloseQuery", &TForm::OnCloseQuery),
                   Prop(u"OnCreate", &TForm::OnCreate),
                   Prop(u"OnShow", &TForm::OnShow))

namespace {
const char16_t* const CannotFocus = u"Cannot focus a disabled or invisible window";
}

// Gives the form itself for a form without a parent, and nullptr for a null control or when the
// topmost parent is not a form.
TCustomForm* GetParentForm(const TControl* control) {
  if (!control) return nullptr;
  while (control->Parent()) control = control->Parent();
  return const_cast<TCustomForm*>(As<TCustomForm>(control));
}

void GetRootChildren(TComponent* root, const TComponent::TGetChildProc& proc) {
  for (int i = 0; i < root->ComponentCount(); ++i) {
    auto component = root->Components(i);
    // A parent the root does not write would not write the component either.
    auto parent = component->HasParent() ? component->GetParentComponent() : nullptr;
    // A button on a panel, both owned by root, is skipped because the panel writes it. A component
    // placed directly on root is skipped too, being written among its child controls. Without
    // these tests both would be written twice.
    if (!parent || (parent != root && parent->Owner() != root)) proc(component);
  }
}

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  // Called on the base class because fsCreating is already set: the form's own SetVisible would
  // only touch FFormState and leave the control's flag as it was.
  TControl::SetVisible(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  SetTabStop(false);
  Screen()->AddForm(this);
}

TCustomForm::~TCustomForm() {
  // Screen() would make a screen if there were none, so a form freed after the globals asks for
  // the existing one.
  if (auto screen = detail::ExistingScreen()) screen->RemoveForm(this);
}

void TCustomForm::AfterConstruction() {
  // Asked again while the design is read (a Loaded handler showing the
  // form): the outer call completes the form.
  if (!FFormState.Contains(fsCreating) || IsReadingFormResource(this)) return;
  // The design is read here rather than in the constructor, where the
  // class being made is not yet known.
  InitInheritedComponent(this, TForm::StaticClass());
  // Cleared before OnCreate, so a handler that calls Show no longer comes back into this method
  // and OnCreate cannot run twice.
  FFormState.Exclude(fsCreating);
  OnCreate(this);
  if (FFormState.Contains(fsVisible)) {
    FFormState.Exclude(fsVisible);
    SetVisible(true);
  }
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == FActiveControl) return;
  // A control must already have its place on this form, even while loading; only the CanFocus test
  // waits for the end of loading. Null skips all the tests and clears the active control.
  if (control && (control == this || GetParentForm(control) != this ||
                  (!IsLoading() && !control->CanFocus())))
    throw EInvalidOperation(CannotFocus);
  FActiveControl = control;
  if (control) control->FreeNotification(this);
  Changed(TControlChange::ActiveControl);
}

void TCustomForm::SetMenu(TMainMenu* value) {
  if (!SetField(FMenu, value)) return;
  if (value) value->FreeNotification(this);
  Changed(TControlChange::Menu);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
  if (SetField(FBorderStyle, value)) Changed(TControlChange::BorderStyle);
}

void TCustomForm::SetBorderIcons(TBorderIcons value) {
  // Shares the change kind of the border style, so whoever handles BorderStyle has to look at the
  // icons as well.
  if (SetField(FBorderIcons, value)) Changed(TControlChange::BorderStyle);
}

void TCustomForm::SetPosition(TPosition value) {
  if (SetField(FPosition, value)) Changed(TControlChange::Position);
}

void TCustomForm::SetFormStyle(TFormStyle value) {
  if (SetField(FFormStyle, value)) Changed(TControlChange::FormStyle);
}

void TCustomForm::SetWindowState(TWindowState value) {
  if (SetField(FWindowState, value)) Changed(TControlChange::WindowState);
}

void TCustomForm::SetModalResult(TModalResult value) {
  if (SetField(FModalResult, value)) Changed(TControlChange::ModalResult);
}

bool TCustomForm::Active() const {
  auto screen = detail::ExistingScreen();
  return screen && screen->ActiveCustomForm() == this;
}

TMonitor* TCustomForm::Monitor() const { return Screen()->MonitorFromRect(BoundsRect()); }

void TCustomForm::SetVisible(bool value) {
  // A form being read is shown once it is complete; showing a form whose
  // AfterConstruction has not run completes it first (OnCreate, then OnShow).
  bool creating = FFormState.Contains(fsCreating);
  if (creating || IsLoading()) {
    if (value)
      FFormState.Include(fsVisible);
    else
      FFormState.Exclude(fsVisible);
    // Show on a form made with new arrives here: fsVisible is recorded, AfterConstruction reads
    // the design and calls SetVisible again with fsCreating gone, and that inner call shows the
    // form.
    if (value && creating && !IsLoading()) AfterConstruction();
    return;
  }
  if (value == Visible()) return;
  if (value) {
    // Placed and given its peer while still hidden, so the window does not come up in one spot and
    // then jump to another.
    ApplyPosition();
    HandleNeeded();
  }
  TControl::SetVisible(value);
  ShowingChanged();
}

void TCustomForm::ShowingChanged() {
  if (!Visible()) {
    if (auto screen = detail::ExistingScreen()) screen->FormDeactivated(this);
    return;
  }
  TellObservers(&TFormObserver::FormShowing);
  DoShow();
  // OnShow may have hidden the form again; the nested call has then already told the Screen, and
  // activating a hidden form would undo that.
  if (Visible()) Screen()->FormActivated(this);
}

void TCustomForm::Show() {
  // A window that comes up comes up in front; one already up is brought there.
  const bool wasVisible = Visible();
  SetVisible(true);
  // Still hidden when the form is being read, or when OnShow hid it.
  if (!Visible()) return;
  Screen()->FormActivated(this);
  if (wasVisible && Peer()) Peer()->BringToFront();
}

TModalResult TCustomForm::ShowModal() {
  if (Visible() || !Enabled() || FFormState.Contains(fsModal) || FFormStyle == fsMDIChild)
    throw EInvalidOperation(u"Cannot make a visible window modal");
  auto application = OwningApplication();
  auto endModal = [this] {
    if (Visible()) SetVisible(false);
    FFormState.Exclude(fsModal);
  };
  FFormState.Include(fsModal);
  // Reset before Show, since a result left from the last showing would end this one at once, while
  // one set by OnShow must survive.
  SetModalResult(mrNone);
  try {
    Show();
    for (;;) {
      if (FModalResult != mrNone) {
        CloseModal();
        // CloseModal puts mrNone back when closing is refused, and the loop goes on waiting.
        if (FModalResult != mrNone) break;
      }
      if (!WidgetSet()) break;
      if (application->Terminated()) {
        // A terminating application ends the wait without asking OnCloseQuery.
        SetModalResult(mrCancel);
        break;
      }
      application->HandleMessage();
    }
  } catch (...) {
    // Without this an exception from a handler would leave fsModal set, and each later ShowModal
    // would raise.
    endModal();
    throw;
  }
  endModal();
  return FModalResult;
}

// Any action but caNone lets ShowModal finish and hide the form, caMinimize included. With caFree
// the release is only queued, because ShowModal still uses the form after this returns.
void TCustomForm::CloseModal() {
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    DoClose(action);
  }
  if (action != caNone) TellObservers(&TFormObserver::FormClosed);
  if (action == caNone)
    SetModalResult(mrNone);
  else if (action == caFree)
    Release();
}

void TCustomForm::Close() {
  if (FFormState.Contains(fsModal)) {
    // The questions are left to CloseModal, so that they are not asked twice.
    SetModalResult(mrCancel);
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  if (FFormStyle == fsMDIChild) action = FBorderIcons.Contains(biMinimize) ? caMinimize : caNone;
  DoClose(action);
  if (action == caNone) return;
  TellObservers(&TFormObserver::FormClosed);
  auto application = As<TApplication>(Owner());
  // For the main form, each action except caNone ends the application, whatever else the handler
  // chose.
  if (application && application->MainForm() == this)
    application->Terminate();
  else if (action == caHide)
    Hide();
  else if (action == caMinimize)
    SetWindowState(wsMinimized);
  else
    Release();
}

void TCustomForm::TellObservers(void (TFormObserver::*what)(TCustomForm&)) {
  // TFormObserver is a plain interface without registry class information, hence dynamic_cast
  // instead of As.
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto observer = dynamic_cast<TFormObserver*>(Components(i))) (observer->*what)(*this);
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Release() { OwningApplication()->ReleaseLater(this); }

void TCustomForm::SetFocus() {
  if (!Visible() || !Enabled()) throw EInvalidOperation(CannotFocus);
  Screen()->FormActivated(this);
  if (Peer()) Peer()->SetFocus();
}

void TCustomForm::Activated() { Screen()->FormActivated(this); }

bool TCustomForm::IsShortCut(Word key, TShiftState shift) {
  if (key == 0) return false;
  // Only Shift, Ctrl and Alt count; other members of shift are ignored.
  const Word modifiers = (shift.Contains(ssShift) ? scShift : 0) | (shift.Contains(ssCtrl) ? scCtrl : 0) |
                         (shift.Contains(ssAlt) ? scAlt : 0);
  const TShortCut shortCut = ShortCut(key, modifiers);
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto list = As<TActionList>(Components(i)); list && list->IsShortCut(shortCut)) return true;
  return false;
}

void TCustomForm::UpdateActions() {
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto list = As<TActionList>(Components(i)))
      for (int j = 0; j < list->ActionCount(); ++j) list->Actions(j)->Update();
}

void TCustomForm::ApplyPosition() {
  TRect area;
  switch (FPosition) {
    case poScreenCenter:
      area = Screen()->PrimaryMonitor()->BoundsRect();
      break;
    case poDesktopCenter:
      area = Screen()->DesktopRect();
      break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
      // Falls back in steps: an owner that is not a form gives way to the main form, and a missing
      // main form, or this form itself, to the primary monitor.
      TCustomForm* over = FPosition == poOwnerFormCenter ? As<TCustomForm>(Owner()) : nullptr;
      if (!over) over = OwningApplication()->MainForm();
      area = over && over != this ? over->BoundsRect() : Screen()->PrimaryMonitor()->BoundsRect();
      break;
    }
    default:
      return;
  }
  // Centres without resizing: an 800 wide form in an area from 0 to 1920 gets Left 560, and a 2000
  // wide one gets -40.
  SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2,
            Width(), Height());
}

TApplication* TCustomForm::OwningApplication() const {
  if (auto application = As<TApplication>(Owner())) return application;
  return Application();
}

void TCustomForm::GetChildren(const TGetChildProc& proc, TComponent* root) {
  TWinControl::GetChildren(proc, root);
  if (root == this) GetRootChildren(this, proc);
}

void TCustomForm::Loaded() {
  // Must come first: while IsLoading holds, SetVisible would only record the wish again.
  inherited::Loaded();
  // Read into a form that was already complete: show it now.
  if (!FFormState.Contains(fsCreating) && FFormState.Contains(fsVisible)) {
    FFormState.Exclude(fsVisible);
    SetVisible(true);
  }
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  // Clears the pointers to a component that is going away, which the FreeNotification calls in the
  // setters asked to hear about.
  if (component == FActiveControl) FActiveControl = nullptr;
  if (component == FMenu) {
    FMenu = nullptr;
    Changed(TControlChange::Menu);
  }
}

}  // namespace qk
