// Forms: top-level windows that own the components designed on them. A form
// is shown modelessly (Show) or modally (ShowModal, which returns the
// ModalResult that ended it), and closes through OnCloseQuery and OnClose,
// whose close action hides, frees (Release), minimises or keeps it.
#pragma once

#include "platform/forms/controls.h"

namespace qk {

class TApplication;
class TCustomForm;
class TMainMenu;
class TMonitor;

// A form closes: the handler may change what closing does.
QK_EVENT(TCloseEvent, void(TObject * Sender, TCloseAction& Action))
// A form is asked whether it may close: the handler may set CanClose false.
QK_EVENT(TCloseQueryEvent, void(TObject * Sender, bool& CanClose))

// fsCreating until AfterConstruction ran, fsVisible while a Visible set
// during creation waits for it, fsModal while ShowModal runs.
QK_ENUM(TFormStateItem, fsCreating, fsVisible, fsShowing, fsModal)
QK_SET_TYPE(TFormState, TFormStateItem)

// A component that follows its form's showing and closing without taking the
// form's own events: a form storage restores as the form is shown and saves
// once it has agreed to close.
class TFormObserver {
public:
  virtual ~TFormObserver() = default;
  // Before OnShow, each time the form is shown.
  virtual void FormShowing(TCustomForm& form) {}
  // After OnClose, when its action lets the form close.
  virtual void FormClosed(TCustomForm& form) {}
};

// A window of the program with the components it owns; the base of TForm,
// which a program derives its form classes from.
class TCustomForm : public TWinControl {
  QK_CLASS(TCustomForm, TWinControl)
public:
  // Hidden, in the button-face colour, with a font of its own; known to the
  // Screen from now on.
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  // Reads the form's design from the resources of its class and its
  // ancestors (formresources.h), runs OnCreate, once, and shows the form if
  // Visible was set while it was being made. TApplication::CreateForm calls
  // it; for a form made with new it runs at the latest when the form is
  // first shown.
  void AfterConstruction();

  // The control that has (or gets, when the form is activated) the focus.
  // Raises EInvalidOperation "Cannot focus a disabled or invisible window"
  // for a control that is not on this form, or that cannot take the focus
  // while the form is not loading.
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* control);

  // bsSizeable by default.
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle value);
  // The title bar's buttons; system menu, minimize and maximize by default.
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons value);
  // Where the form goes when it is shown (poScreenCenter: the middle of the
  // primary monitor; poMainFormCenter, poOwnerFormCenter: over that form).
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition value);
  // fsStayOnTop keeps the window above the others; an fsMDIChild form is
  // never modal and closes to minimized (or not at all).
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle value);
  // Normal, minimized or maximized, as the window shows it.
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState value);
  // The form sees the keys of its controls first (OnKeyDown).
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool value) { FKeyPreview = value; }
  // A result other than mrNone ends a modal showing.
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult value);
  TFormState FormState() const { return FFormState; }  // see TFormStateItem
  // The screen's active form.
  bool Active() const;
  // The main menu shown as the window's menu bar, above the client area;
  // none when the menu is freed.
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* value);
  // The help file of the form's help contexts; empty for the application's.
  const String& HelpFile() const { return FHelpFile; }
  void SetHelpFile(const String& value) { FHelpFile = value; }
  // The monitor that shows most of the form.
  TMonitor* Monitor() const;

  // Showing applies Position, runs OnShow and activates the form; hiding
  // activates the next visible form.
  void SetVisible(bool value) override;
  void Show();  // shows and activates the form; one already shown comes to the front
  // Shows the form and waits, turning the application's message loop,
  // until ModalResult is set and OnCloseQuery/OnClose let the form close;
  // then hides it and returns ModalResult. Without a widget set nothing can
  // set it while waiting: what OnShow set is returned (mrNone if nothing).
  // EInvalidOperation "Cannot make a visible window modal" for a visible,
  // disabled or already modal form.
  TModalResult ShowModal();
  // A modal form gets mrCancel; otherwise OnCloseQuery, then OnClose with
  // caHide, then the close action (the main form ends the application).
  void Close();
  // Asks OnCloseQuery; true when the form may close.
  virtual bool CloseQuery();
  // Frees the form once the application handles its messages again, so
  // that a form may release itself from its own event handlers.
  void Release();
  // Makes the form the active one and gives it the focus. EInvalidOperation
  // "Cannot focus a disabled or invisible window" when hidden or disabled.
  void SetFocus() override;
  // The widget set reports that the form's window became the active one.
  void Activated();
  // Runs OnUpdate of the actions in the form's action lists.
  void UpdateActions();
  // A key pressed in the form that is the shortcut of an action of the
  // form's action lists executes it; true when one took it. (The main
  // menu's shortcuts are the widget set's.)
  bool IsShortCut(Word key, TShiftState shift);

  // The child controls, then (for the form itself as root) its other
  // components (GetRootChildren).
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  // A resource read into a form already made shows it when it says Visible.
  void Loaded() override;

  TNotifyEvent OnCreate;          // once, when the design has been read
  TNotifyEvent OnShow;            // each time the form is shown
  TCloseEvent OnClose;            // see Close
  TCloseQueryEvent OnCloseQuery;  // see CloseQuery

protected:
  void Notification(TComponent* component, TOperation operation) override;
  virtual void DoShow() { OnShow(this); }                                 // runs OnShow
  virtual void DoClose(TCloseAction& action) { OnClose(this, action); }  // runs OnClose

private:
  void CloseModal();
  void ApplyPosition();
  void ShowingChanged();
  // Tells the components that are TFormObserver, in component order.
  void TellObservers(void (TFormObserver::*what)(TCustomForm&));
  // The application that owns the form, else the global one.
  TApplication* OwningApplication() const;

  TWinControl* FActiveControl = nullptr;
  TMainMenu* FMenu = nullptr;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TPosition FPosition = poDefaultPosOnly;
  TFormStyle FFormStyle = fsNormal;
  TWindowState FWindowState = wsNormal;
  TModalResult FModalResult = mrNone;
  TFormState FFormState{fsCreating};
  String FHelpFile;
  bool FKeyPreview = false;
};

// The form a designer makes: TCustomForm with its properties published.
class TForm : public TCustomForm {
  QK_CLASS(TForm, TCustomForm)
public:
  explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};

// The form a control is on: its topmost parent when that is a form.
TCustomForm* GetParentForm(const TControl* control);

// What a form, frame or data module writes itself besides its controls:
// the components it owns that no parent component of its own writes (those
// without one, and those inside a component of another owner).
void GetRootChildren(TComponent* root, const TComponent::TGetChildProc& proc);

}  // namespace qk
