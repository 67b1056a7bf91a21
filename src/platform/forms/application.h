// The application: its title and help file, the forms it creates (the first
// one becomes the main form), its message loop and the action dispatch.
// Waiting for events, help and everything else that needs a display is
// asked of the installed widget set; without one those do nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/exceptions.h"
#include "platform/forms/actnlist.h"
#include "platform/forms/controltypes.h"
#include "platform/forms/picture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qk {

class TCustomForm;

// An exception reached the message loop (TApplication::OnException).
QK_EVENT(TExceptionEvent, void(TObject * Sender, const Exception& E))

// The help command that shows a topic by its context number.
inline constexpr Word HELP_CONTEXT = 1;

// The one object behind Application(): a program names its title, creates
// its forms with CreateForm and calls Run.
class TApplication : public TComponent {
  QK_CLASS(TApplication, TComponent)
public:
  explicit TApplication(TComponent* owner);
  ~TApplication() override;

  // The executable's name until set.
  const String& Title() const { return FTitle; }
  void SetTitle(const String& value);
  // The help file of the help contexts (HelpContext); empty for none.
  const String& HelpFile() const { return FHelpFile; }
  void SetHelpFile(const String& value);
  // The icon of the application's windows.
  TPicture* Icon() const { return FIcon.get(); }
  void SetIcon(TPicture* value) { FIcon->Assign(value); }
  // The first form created with CreateForm; ending it ends the application.
  TCustomForm* MainForm() const { return FMainForm; }
  // Run shows the main form unless this is false.
  bool ShowMainForm() const { return FShowMainForm; }
  void SetShowMainForm(bool value) { FShowMainForm = value; }
  // The main form's taskbar button stands for the application.
  bool MainFormOnTaskbar() const { return FMainFormOnTaskbar; }
  void SetMainFormOnTaskbar(bool value);
  // The screen's active form.
  TCustomForm* ActiveForm() const;

  // Creates a form (or data module) owned by the application, stores it in
  // reference, makes the first form the main form and runs OnCreate. One
  // that fails to come up is freed, and reference is left empty.
  template <class T>
  void CreateForm(T*& reference) {
    auto instance = new T(this);
    reference = instance;
    try {
      Created(instance);
    } catch (...) {
      reference = nullptr;
      throw;
    }
  }
  // The same by class; EInvalidOperation when it is not a creatable component class.
  TComponent* CreateForm(TClass instanceClass);

  // Shows the main form (when ShowMainForm) and turns the message loop until
  // Terminate; without a widget set there is nothing to wait for and it
  // returns once the main form is shown.
  void Run();
  // Ends Run's loop and every modal loop (ShowModal gives mrCancel).
  void Terminate();
  bool Terminated() const { return FTerminated; }  // Terminate was called
  // Lets the widget set handle the pending events, then frees the forms
  // released meanwhile.
  void ProcessMessages();
  // One turn of the message loop: waits for an event (through the widget
  // set), then frees released forms and updates the actions of the visible
  // forms.
  void HandleMessage();
  // What the loop does when it has nothing else to do.
  void Idle();

  // Called while an exception is being handled (inside a catch block): an
  // exception that reached the message loop goes to OnException, or else
  // is shown by ShowException; the program goes on. An exception that is
  // not the platform's is shown with its what() text.
  void HandleException(TObject* sender);
  // An error box with the title as caption and the message ending in ".";
  // headless or once terminated, the same text on standard error.
  void ShowException(const Exception& e);

  // Help from HelpFile through the widget set; false when there is no help
  // file or widget set, or the widget set cannot show it.
  bool HelpContext(THelpContext context);  // the topic of context (HELP_CONTEXT)
  bool HelpCommand(Word command, std::intptr_t data);  // any command, with its data

  // The action dispatch (see TContainedAction::Execute): the application's
  // handlers, and the targets an action may handle itself: the active
  // form's active control, the active form, the main form, and the form
  // that owns the action.
  // OnActionExecute (OnActionUpdate); true when the handler handled it.
  bool ExecuteAction(TBasicAction* action);
  bool UpdateAction(TBasicAction* action);
  // ExecuteTarget (UpdateTarget) on the first target the action handles;
  // true when there was one.
  bool ExecuteActionOnTargets(TBasicAction* action);
  bool UpdateActionOnTargets(TBasicAction* action);

  // Frees form at the next ProcessMessages or HandleMessage (TCustomForm::Release).
  void ReleaseLater(TCustomForm* form);

  TActionEvent OnActionExecute;  // for every contained action, after its list's handler
  TActionEvent OnActionUpdate;   // the same for updates
  TExceptionEvent OnException;  // see HandleException

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  void Created(TComponent* instance);
  void ReportException(TObject* sender, const Exception& e);
  void FreeReleased();
  std::vector<TObject*> ActionTargets(TBasicAction* action) const;

  String FTitle;
  String FHelpFile;
  std::unique_ptr<TPicture> FIcon;
  TCustomForm* FMainForm = nullptr;
  std::vector<TCustomForm*> FReleased;
  bool FShowMainForm = true;
  bool FMainFormOnTaskbar = false;
  bool FTerminated = false;
};

// The global application, made on first use and freed at exit with the
// forms it owns.
TApplication* Application();

}  // namespace qk
