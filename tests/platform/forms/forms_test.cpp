// Showing, modal showing and closing forms.
#include "forms_fixture.h"

#include "platform/core/exceptions.h"
#include "platform/forms/forms.h"
#include "platform/forms/screen.h"
#include "platform/forms/stdctrls.h"

#include <string>
#include <vector>

namespace qk::test {
namespace {

// A dialog with OK and Cancel buttons, owned by an application of its own so
// that tests do not share the global one's state.
struct TDialog {
  // Owns both forms, and the dialog owns its buttons, so the raw pointers below are not deleted by
  // this struct.
  TApplication App{nullptr};
  TForm* Form = nullptr;
  TButton* Ok = nullptr;
  TButton* Cancel = nullptr;
  std::vector<std::string> Events;

  TDialog() {
    App.CreateForm(Form);  // the main form of App
    // Copied just to get a variable of the right type; CreateForm overwrites it. A second form is
    // needed because closing the main form terminates the application, which would disturb the
    // tests that close the dialog.
    auto second = Form;
    App.CreateForm(second);  // the dialog under test is not the main form
    Form = second;
    Ok = new TButton(Form);
    Ok->SetParent(Form);
    Ok->SetModalResult(mrOk);
    Cancel = new TButton(Form);
    Cancel->SetParent(Form);
    Cancel->SetModalResult(mrCancel);
    Form->OnShow = [this](TObject*) { Events.push_back("show"); };
    Form->OnCloseQuery = [this](TObject*, bool&) { Events.push_back("closequery"); };
    // Logs the action as the form proposes it, before a test's own handler can change it.
    Form->OnClose = [this](TObject*, TCloseAction& action) {
      Events.push_back("close " + std::string(action == caHide ? "hide" : "other"));
    };
  }
};

TEST(FormShow, ShowRunsOnShowActivatesAndHideGivesTheFocusBack) {
  // Stands outside the dialog's application and is active first, so that hiding the dialog has a
  // form to give the focus back to.
  TForm first(nullptr);
  first.Show();
  TDialog d;
  d.Form->Show();
  EXPECT_TRUE(d.Form->Visible());
  EXPECT_EQ(d.Events, std::vector<std::string>{"show"});
  EXPECT_TRUE(d.Form->Active());
  // The active form comes first in the screen's list.
  EXPECT_EQ(Screen()->CustomForms(0), d.Form);
  d.Form->Hide();
  EXPECT_TRUE(first.Active());
  d.Form->Show();
  d.Form->Show();  // already visible: brought to front, no second OnShow
  EXPECT_EQ(d.Events, (std::vector<std::string>{"show", "show"}));
}

TEST(FormShow, OnCreateRunsOnceBeforeTheFirstShow) {
  std::vector<std::string> events;
  TForm form(nullptr);
  form.OnCreate = [&](TObject*) { events.push_back("create"); };
  form.OnShow = [&](TObject*) { events.push_back("show"); };
  // The form was constructed without AfterConstruction, so the first showing has to run OnCreate
  // itself. The later AfterConstruction call then must not run it again.
  form.SetVisible(true);
  form.Hide();
  form.Show();
  form.AfterConstruction();
  EXPECT_EQ(events, (std::vector<std::string>{"create", "show", "show"}));
}

// Kept outside the form because CreateForm constructs and shows it in one call, before the test
// has a pointer through which to set handlers.
std::vector<std::string> ReadFormEvents;

// As a form's constructor reads its resource: Visible = True comes while
// loading and waits for the form to be complete.
struct TReadForm : TForm {
  explicit TReadForm(TComponent* owner) : TForm(owner) {
    OnCreate = [](TObject*) { ReadFormEvents.push_back("create"); };
    OnShow = [](TObject*) { ReadFormEvents.push_back("show"); };
    // Marks the form as being read, so the next line merely records the wish to be visible. Even
    // after Loaded the form is still hidden; CreateForm shows it once OnCreate has run.
    IncludeComponentState({csLoading});
    SetVisible(true);
    Loaded();
    EXPECT_FALSE(Visible());
  }
};

TEST(FormShow, AFormReadAsVisibleIsShownWhenComplete) {
  ReadFormEvents.clear();
  TApplication app(nullptr);
  TReadForm* form = nullptr;
  app.CreateForm(form);
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(app.MainForm(), form);
  EXPECT_EQ(ReadFormEvents, (std::vector<std::string>{"create", "show"}));
}

TEST(FormShow, PositionCentresTheForm) {
  TForm main(nullptr);
  main.SetBounds(100, 100, 400, 300);
  // The main form is the owner, which poOwnerFormCenter needs as its reference.
  TForm form(&main);
  form.SetBounds(0, 0, 200, 100);
  form.SetPosition(poScreenCenter);
  form.Show();
  auto screen = Screen()->PrimaryMonitor()->BoundsRect();
  EXPECT_EQ(form.Left(), (screen.Width() - 200) / 2);
  EXPECT_EQ(form.Top(), (screen.Height() - 100) / 2);
  // The position takes effect on showing, so the form is hidden before each change.
  form.Hide();
  form.SetPosition(poOwnerFormCenter);
  form.Show();
  // Centred on the owner: 100 + (400 - 200) / 2 = 200 across and 100 + (300 - 100) / 2 = 200 down.
  EXPECT_EQ(form.Left(), 200);
  EXPECT_EQ(form.Top(), 200);
  form.Hide();
  form.SetPosition(poDesigned);
  form.SetBounds(5, 6, 200, 100);
  form.Show();
  EXPECT_EQ(form.Left(), 5);
}

// A component that logs what its form tells it into the dialog's events.
class TLoggingObserver : public TComponent, public TFormObserver {
public:
  // Being owned by the form is the observer's sole link to it: no call registers it, so the form
  // has to find its observers among its components.
  TLoggingObserver(TComponent* owner, std::vector<std::string>& events) : TComponent(owner), FEvents(events) {}
  void FormShowing(TCustomForm&) override { FEvents.push_back("observer showing"); }
  void FormClosed(TCustomForm&) override { FEvents.push_back("observer closed"); }

private:
  std::vector<std::string>& FEvents;
};

TEST(FormObserver, HearsOfShowingBeforeOnShowAndOfClosingOnlyWhenTheFormCloses) {
  TDialog dialog;
  new TLoggingObserver(dialog.Form, dialog.Events);
  dialog.Form->Show();
  bool refuse = true;
  // The logging handler is copied before it is replaced, so the new one can call it first. The log
  // therefore shows "close hide" even when the action becomes caNone afterwards.
  auto onClose = dialog.Form->OnClose;
  dialog.Form->OnClose = [&](TObject* sender, TCloseAction& action) {
    onClose(sender, action);
    if (refuse) action = caNone;
  };
  // The first Close passes the query but ends in caNone, so the observer hears nothing; the second
  // goes through and gives the single "observer closed".
  dialog.Form->Close();
  refuse = false;
  dialog.Form->Close();
  EXPECT_EQ(dialog.Events, (std::vector<std::string>{"observer showing", "show", "closequery", "close hide",
                                                      "closequery", "close hide", "observer closed"}));
}

TEST(FormClose, TheCloseActionDecides) {
  struct TCase {
    TCloseAction Action;
    bool Visible;
    TWindowState State;
    bool Freed;
  };
  // A form closed with caFree is expected to be still visible, because nothing happens to it until
  // the application handles its messages.
  for (auto c : {TCase{caHide, false, wsNormal, false}, TCase{caNone, true, wsNormal, false},
                 TCase{caMinimize, true, wsMinimized, false}, TCase{caFree, true, wsNormal, true}}) {
    SCOPED_TRACE(static_cast<int>(c.Action));
    TDialog d;
    d.Form->Show();
    d.Form->OnClose = [&](TObject*, TCloseAction& action) {
      EXPECT_EQ(action, caHide);
      action = c.Action;
    };
    d.Form->Close();
    EXPECT_EQ(d.Form->Visible(), c.Visible);
    EXPECT_EQ(d.Form->WindowState(), c.State);
    // Freeing waits for the application's messages.
    EXPECT_EQ(d.App.ComponentCount(), 2);
    // In the caFree case this deletes the form, leaving one of the two components, and d.Form must
    // not be used afterwards.
    d.App.ProcessMessages();
    EXPECT_EQ(d.App.ComponentCount(), c.Freed ? 1 : 2);
  }
}

TEST(FormClose, CloseQueryCanRefuse) {
  TDialog d;
  d.Form->Show();
  // Takes the place of the logging handler, so no "closequery" is logged. That "close" is missing
  // too shows that OnClose is not asked after a refusal.
  d.Form->OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
  d.Form->Close();
  EXPECT_TRUE(d.Form->Visible());
  EXPECT_EQ(d.Events, std::vector<std::string>{"show"});
}

TEST(FormClose, ClosingTheMainFormEndsTheApplication) {
  TApplication app(nullptr);
  TForm* main = nullptr;
  app.CreateForm(main);
  main->Show();
  main->Close();
  EXPECT_TRUE(app.Terminated());
  // The closed main form is still there: ending the application does not free it.
  EXPECT_EQ(app.ComponentCount(), 1);
}

TEST(FormRelease, AFormMayReleaseItselfFromItsOwnHandler) {
  TDialog d;
  // Deleting the form at once would destroy the button while its Click is still running. Release
  // therefore puts it off, and both components remain until the messages are processed.
  d.Ok->OnClick = [&](TObject*) { d.Form->Release(); };
  d.Ok->Click();
  d.Form->Release();  // twice: freed once
  EXPECT_EQ(d.App.ComponentCount(), 2);
  d.App.ProcessMessages();
  EXPECT_EQ(d.App.ComponentCount(), 1);
}

TEST(FormRelease, AReleasedFormFreedMeanwhileIsNotFreedAgain) {
  TDialog d;
  d.Form->Release();
  // Deleting the form must also withdraw its pending release, or ProcessMessages would delete it a
  // second time through a dangling pointer.
  delete d.Form;
  d.App.ProcessMessages();
  EXPECT_EQ(d.App.ComponentCount(), 1);
}

TEST(ShowModal, WithoutAWidgetSetReturnsWhatOnShowDecided) {
  TDialog d;
  // Without a widget set there is no loop to wait in, so ShowModal returns right after OnShow with
  // whatever result is set by then.
  EXPECT_EQ(d.Form->ShowModal(), mrNone);
  EXPECT_FALSE(d.Form->Visible());
  d.Form->OnShow = [&](TObject*) { d.Form->SetModalResult(mrYes); };
  EXPECT_EQ(d.Form->ShowModal(), mrYes);
  EXPECT_FALSE(d.Form->Visible());
  EXPECT_FALSE(d.Form->FormState().Contains(fsModal));
  // "show" comes from the first call, which ended with mrNone and was hidden without a query. The
  // second call's handler does not log, and its mrYes goes through the normal closing, which adds
  // the other two.
  EXPECT_EQ(d.Events, (std::vector<std::string>{"show", "closequery", "close hide"}));
}

TEST(ShowModal, RefusesAVisibleOrDisabledForm) {
  TDialog d;
  d.Form->Show();
  EXPECT_THROW(d.Form->ShowModal(), EInvalidOperation);
  d.Form->Hide();
  // Hidden again first, so that being disabled is the one reason left to refuse.
  d.Form->SetEnabled(false);
  EXPECT_THROW(d.Form->ShowModal(), EInvalidOperation);
}

class ShowModalLoop : public WidgetSetTest {};

TEST_F(ShowModalLoop, AButtonsModalResultEndsTheLoop) {
  TDialog d;
  Fake.LoopApplication = &d.App;
  bool visibleInLoop = false;
  bool modalInLoop = false;
  Fake.Steps.push_back([&] {
    visibleInLoop = d.Form->Visible();
    modalInLoop = d.Form->FormState().Contains(fsModal);
  });
  // The click sets the form's modal result to mrOk, which ends the loop after two messages, before
  // the fake runs out of steps and terminates the application.
  Fake.Steps.push_back([&] { d.Ok->Click(); });
  EXPECT_EQ(d.Form->ShowModal(), mrOk);
  EXPECT_EQ(Fake.Handled, 2);
  EXPECT_TRUE(visibleInLoop);
  EXPECT_TRUE(modalInLoop);
  EXPECT_FALSE(d.Form->Visible());
  EXPECT_FALSE(d.App.Terminated());
  // The widget set was asked for a peer and heard of the result.
  ASSERT_EQ(Fake.ControlPeers.count(d.Form), 1u);
  EXPECT_EQ(Fake.ControlPeers[d.Form]->Changes[TControlChange::ModalResult], 1);
}

TEST_F(ShowModalLoop, AVetoKeepsTheFormOpenUntilTheNextResult) {
  TDialog d;
  Fake.LoopApplication = &d.App;
  int asked = 0;
  // The first query gives 1 > 1, a refusal; the second gives 2 > 1 and lets the form close.
  d.Form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++asked > 1; };
  Fake.Steps.push_back([&] { d.Form->Close(); });       // mrCancel, refused
  Fake.Steps.push_back([&] { EXPECT_TRUE(d.Form->Visible()); });
  Fake.Steps.push_back([&] { d.Ok->Click(); });         // accepted
  // The refused mrCancel must be dropped: if it stayed, the loop would ask again at once or return
  // the wrong result.
  EXPECT_EQ(d.Form->ShowModal(), mrOk);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Fake.Handled, 3);
}

TEST_F(ShowModalLoop, EscapeGivesTheCancelButtonsResult) {
  TDialog d;
  Fake.LoopApplication = &d.App;
  d.Cancel->SetCancel(true);
  Fake.Steps.push_back([&] {
    Word key = vkEscape;
    // The key goes to the OK button, not to Cancel, so the form has to look for the button marked
    // as cancelling and use its result.
    d.Ok->KeyDown(key, {});
  });
  EXPECT_EQ(d.Form->ShowModal(), mrCancel);
}

TEST_F(ShowModalLoop, AFormClosedWithCaFreeIsReleasedAfterShowModalReturns) {
  TDialog d;
  Fake.LoopApplication = &d.App;
  d.Form->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
  Fake.Steps.push_back([&] { d.Ok->Click(); });
  // The result is still returned although the form is to be freed, since the freeing waits for
  // ProcessMessages. Until then the application has both components.
  EXPECT_EQ(d.Form->ShowModal(), mrOk);
  EXPECT_EQ(d.App.ComponentCount(), 2);
  d.App.ProcessMessages();
  EXPECT_EQ(d.App.ComponentCount(), 1);
}

TEST_F(ShowModalLoop, EndingTheApplicationCancelsTheModalForm) {
  TDialog d;
  Fake.LoopApplication = &d.App;  // no steps: the fake ends the application
  // Nobody chose a result, so the ended application stands for a cancel and the caller does not
  // wait for ever.
  EXPECT_EQ(d.Form->ShowModal(), mrCancel);
  EXPECT_TRUE(d.App.Terminated());
  EXPECT_EQ(Fake.Terminations, 1);
  EXPECT_FALSE(d.Form->Visible());
}

// An exception that reaches the loop is the application's to show; the
// modal form stays and the loop goes on.
TEST_F(ShowModalLoop, AnExceptionInTheLoopIsShownAndTheFormStaysModal) {
  TDialog d;
  Fake.LoopApplication = &d.App;
  Fake.Steps.push_back([] { throw EInvalidOperation(u"boom"); });
  // Runs only if the loop survived the throw, and checks that the form is still showing before it
  // ends the loop.
  Fake.Steps.push_back([&] {
    EXPECT_TRUE(d.Form->Visible());
    d.Form->SetModalResult(mrOk);
  });
  EXPECT_EQ(d.Form->ShowModal(), mrOk);
  ASSERT_EQ(Fake.ErrorBoxes.size(), 1u);
  EXPECT_EQ(Fake.ErrorBoxes[0].second, u"boom.");
}

// One from showing the form itself reaches the caller, the form hidden.
TEST_F(ShowModalLoop, AnExceptionWhileShowingHidesTheForm) {
  TDialog d;
  Fake.LoopApplication = &d.App;
  // OnShow runs before the loop, so no message handling catches this. ShowModal has to undo the
  // showing and the modal state itself before the exception leaves it.
  d.Form->OnShow = [](TObject*) { throw EInvalidOperation(u"boom"); };
  EXPECT_THROW(d.Form->ShowModal(), EInvalidOperation);
  EXPECT_FALSE(d.Form->Visible());
  EXPECT_FALSE(d.Form->FormState().Contains(fsModal));
}

}  // namespace
}  // namespace qk::test
