#include "platform/forms/application.h"

#include "platform/core/classregistry.h"
#include "platform/core/utf.h"
#include "platform/forms/forms.h"
#include "platform/forms/frames.h"
#include "platform/forms/screen.h"
#include "platform/forms/widgetset.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace qk {

QK_IMPLEMENT_CLASS(TApplication)

namespace {

void Tell(TApplicationChange change) {
  if (auto widgetSet = WidgetSet()) widgetSet->ApplicationChanged(change);
}

// The executable's file name without its extension.
String ExecutableTitle() {
  String name = Utf8ToString(program_invocation_short_name);
  // Cuts at the last dot only: "demo.v2.bin" gives "demo.v2". Without a dot rfind returns npos and
  // the whole name is kept.
  return name.substr(0, name.rfind(u'.'));
}

}  // namespace

TApplication::TApplication(TComponent* owner)
    : TComponent(owner), FTitle(ExecutableTitle()), FIcon(std::make_unique<TPicture>()) {
  // Icon() hands out the picture itself, so an edit made there can reach the widget set only
  // through the picture's own change event.
  FIcon->OnChange = [](TObject*) { Tell(TApplicationChange::Icon); };
}

// The owned forms are gone by now; released forms of other owners go too.
TApplication::~TApplication() { FreeReleased(); }

void TApplication::SetTitle(const String& value) {
  if (value == FTitle) return;
  FTitle = value;
  Tell(TApplicationChange::Title);
}

void TApplication::SetHelpFile(const String& value) {
  if (value == FHelpFile) return;
  FHelpFile = value;
  Tell(TApplicationChange::HelpFile);
}

void TApplication::SetMainFormOnTaskbar(bool value) {
  if (value == FMainFormOnTaskbar) return;
  FMainFormOnTaskbar = value;
  Tell(TApplicationChange::MainFormOnTaskbar);
}

TCustomForm* TApplication::ActiveForm() const {
  auto screen = detail::ExistingScreen();
  return screen ? screen->ActiveCustomForm() : nullptr;
}

TComponent* TApplication::CreateForm(TClass instanceClass) {
  auto instance = CreateComponent(instanceClass, this);
  Created(instance);
  return instance;
}

void TApplication::Created(TComponent* instance) {
  // An instance that fails to come up goes, as a constructor that raises
  // frees its object: half made, it would keep its name among ours.
  try {
    if (auto form = As<TCustomForm>(instance)) {
      if (!FMainForm) {
        FMainForm = form;
        Tell(TApplicationChange::MainForm);
      }
      form->AfterConstruction();
    } else if (auto dataModule = As<TDataModule>(instance)) {
      dataModule->AfterConstruction();
    }
  } catch (...) {
    delete instance;
    throw;
  }
}

void TApplication::Run() {
  // Made visible as the platform does: one already shown stays as it is.
  if (FMainForm && FShowMainForm) FMainForm->SetVisible(true);
  if (!WidgetSet()) return;
  while (!FTerminated) HandleMessage();
}

void TApplication::Terminate() {
  FTerminated = true;
  if (auto widgetSet = WidgetSet()) widgetSet->Terminate();
}

void TApplication::ProcessMessages() {
  if (auto widgetSet = WidgetSet()) widgetSet->ProcessMessages();
  FreeReleased();
}

void TApplication::HandleMessage() {
  // The catch lies inside the turn, so a failing event or idle step ends that turn only and Run
  // goes on with the next.
  try {
    if (auto widgetSet = WidgetSet()) widgetSet->HandleMessage();
    Idle();
  } catch (...) {
    HandleException(this);
  }
}

void TApplication::HandleException(TObject* sender) {
  try {
    // Rethrows the current exception just to sort it by type. With no exception being handled,
    // this would end the program through std::terminate.
    throw;
  } catch (const Exception& e) {
    ReportException(sender, e);
  } catch (const std::exception& e) {
    ReportException(sender, Exception(Utf8ToString(e.what())));
  } catch (...) {
    ReportException(sender, Exception(u"Unknown exception"));
  }
}

void TApplication::ReportException(TObject* sender, const Exception& e) {
  if (OnException)
    OnException(sender, e);
  else
    ShowException(e);
}

void TApplication::ShowException(const Exception& e) {
  String message = e.Message();
  if (message.empty() || message.back() != u'.') message += u'.';
  // A program that is ending shows no box that would keep it running.
  if (auto widgetSet = WidgetSet(); widgetSet && !FTerminated) {
    widgetSet->ShowErrorBox(FTitle, message);
    return;
  }
  std::fprintf(stderr, "%s\n", StringToUtf8(message).c_str());
}

void TApplication::Idle() {
  FreeReleased();
  auto screen = detail::ExistingScreen();
  if (!screen) return;
  // The count is read on each pass, which keeps the index in range when forms come or go during
  // UpdateActions.
  for (int i = 0; i < screen->CustomFormCount(); ++i)
    if (screen->CustomForms(i)->Visible()) screen->CustomForms(i)->UpdateActions();
}

bool TApplication::HelpContext(THelpContext context) { return HelpCommand(HELP_CONTEXT, context); }

bool TApplication::HelpCommand(Word command, std::intptr_t data) {
  auto widgetSet = WidgetSet();
  return widgetSet && !FHelpFile.empty() && widgetSet->Help(FHelpFile, command, data);
}

bool TApplication::ExecuteAction(TBasicAction* action) {
  // Starts false, so the action counts as handled only when a handler sets it.
  bool handled = false;
  OnActionExecute(action, handled);
  return handled;
}

bool TApplication::UpdateAction(TBasicAction* action) {
  bool handled = false;
  OnActionUpdate(action, handled);
  return handled;
}

std::vector<TObject*> TApplication::ActionTargets(TBasicAction* action) const {
  std::vector<TObject*> targets;
  auto add = [&](TObject* target) {
    if (target && std::find(targets.begin(), targets.end(), target) == targets.end())
      targets.push_back(target);
  };
  // The order is the priority, as the first target that accepts the action gets it. One form may
  // fill several roles: when the active form is also the main form, it and its active control are
  // listed once, at their first place.
  for (TCustomForm* form : {ActiveForm(), FMainForm, As<TCustomForm>(action->Owner())}) {
    if (!form) continue;
    add(form->ActiveControl());
    add(form);
  }
  return targets;
}

bool TApplication::ExecuteActionOnTargets(TBasicAction* action) {
  for (auto target : ActionTargets(action))
    if (action->HandlesTarget(target)) {
      action->ExecuteTarget(target);
      return true;
    }
  return false;
}

bool TApplication::UpdateActionOnTargets(TBasicAction* action) {
  for (auto target : ActionTargets(action))
    if (action->HandlesTarget(target)) {
      action->UpdateTarget(target);
      return true;
    }
  return false;
}

void TApplication::ReleaseLater(TCustomForm* form) {
  // A form listed twice would be deleted twice, so a second request is ignored. The free
  // notification lets Notification drop the form from the list if something else destroys it
  // first.
  if (std::find(FReleased.begin(), FReleased.end(), form) != FReleased.end()) return;
  FReleased.push_back(form);
  form->FreeNotification(this);
}

void TApplication::FreeReleased() {
  while (!FReleased.empty()) {
    auto form = FReleased.back();
    // Taken off the list before the delete, because destroying the form can reach Notification,
    // which erases from the same list. Testing for empty each time also picks up forms released by
    // a destructor.
    FReleased.pop_back();
    delete form;
  }
}

void TApplication::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FMainForm) FMainForm = nullptr;
  std::erase(FReleased, component);
}

}  // namespace qk
