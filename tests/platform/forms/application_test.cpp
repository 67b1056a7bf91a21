// The application and the screen.
#include "forms_fixture.h"

#include "platform/core/exceptions.h"
#include "platform/forms/forms.h"
#include "platform/forms/frames.h"
#include "platform/forms/screen.h"
#include "platform/forms/stdctrls.h"

#include <string>
#include <vector>

namespace qk::test {
namespace {

// A form class that is a TCustomForm but not a TForm.
class TBareForm : public TCustomForm {
  QK_CLASS(TBareForm, TCustomForm)
public:
  using TCustomForm::TCustomForm;
};

}  // namespace

QK_IMPLEMENT_CLASS(TBareForm)

namespace {

TEST(Application, TheFirstFormCreatedIsTheMainForm) {
  TApplication app(nullptr);
  std::vector<std::string> created;
  TForm* main = nullptr;
  TForm* second = nullptr;
  TDataModule* data = nullptr;
  // The order of the three calls matters: the data module comes first and is passed over, main is
  // the first form, and second does not replace it.
  app.CreateForm(data);  // a data module is never the main form
  app.CreateForm(main);
  app.CreateForm(second);
  EXPECT_EQ(app.MainForm(), main);
  EXPECT_EQ(main->Owner(), &app);
  EXPECT_EQ(second->Owner(), &app);
  EXPECT_FALSE(main->FormState().Contains(fsCreating));

  auto byClass = app.CreateForm(TBareForm::StaticClass());
  EXPECT_EQ(byClass->ClassType(), TBareForm::StaticClass());
  EXPECT_EQ(byClass->Owner(), &app);
  // A TPersistent class is no component that could be owned by the application, so it is refused
  // with an exception.
  EXPECT_THROW(app.CreateForm(TPersistent::StaticClass()), EInvalidOperation);

  // The application owns this form and also refers to it as its main form. Both have to be
  // cleared, and the second form does not move up into its place.
  delete main;
  EXPECT_EQ(app.MainForm(), nullptr);
}

TEST(Application, OnCreateSeesTheReferenceSet) {
  TApplication app(nullptr);
  struct TCreateForm : TForm {
    explicit TCreateForm(TComponent* owner) : TForm(owner) {
      // The handler is assigned after the TForm constructor has run. It can be called only if
      // CreateForm fires OnCreate once the whole object is built; fired from the base constructor,
      // the caption would stay unset.
      OnCreate = [this](TObject*) { SetCaption(u"created"); };
    }
  };
  TCreateForm* form = nullptr;
  app.CreateForm(form);
  EXPECT_EQ(form->Caption(), u"created");
}

TEST(Application, RunWithoutAWidgetSetShowsTheMainFormAndReturns) {
  TApplication app(nullptr);
  EXPECT_FALSE(app.Title().empty());
  TForm* main = nullptr;
  app.CreateForm(main);
  // With no widget set there is no message loop to wait in: Run shows the main form and comes
  // straight back, without marking the application as terminated.
  app.Run();
  EXPECT_TRUE(main->Visible());
  EXPECT_FALSE(app.Terminated());

  TApplication hidden(nullptr);
  hidden.SetShowMainForm(false);
  TForm* other = nullptr;
  hidden.CreateForm(other);
  hidden.Run();
  EXPECT_FALSE(other->Visible());
}

TEST(Application, HelpAndMessagesNeedAWidgetSet) {
  TApplication app(nullptr);
  app.SetHelpFile(u"qkRecoverSourceStrings.chm");
  // A help file is set, so the false answer comes from the lack of a widget set. The test with a
  // widget set below shows the opposite case, where the file is what is lacking.
  EXPECT_FALSE(app.HelpContext(THelpContext(10)));
  app.ProcessMessages();  // nothing to do
  app.HandleMessage();
}

class ApplicationWithWidgetSet : public WidgetSetTest {};

TEST_F(ApplicationWithWidgetSet, HelpGoesToTheWidgetSetWithTheHelpFile) {
  TApplication app(nullptr);
  EXPECT_FALSE(app.HelpContext(THelpContext(10)));  // no help file yet
  app.SetHelpFile(u"qkRecoverSourceStrings.chm");
  EXPECT_TRUE(app.HelpContext(THelpContext(10)));
  // The fake now refuses. The request is still passed on and recorded, and its answer is what
  // HelpCommand returns.
  Fake.HelpAnswer = false;
  EXPECT_FALSE(app.HelpCommand(11, 0));
  // Of the three help calls only two arrive, because the first had no help file and was stopped in
  // the application. The test has to end here on a wrong count, since the next lines index into
  // the list.
  ASSERT_EQ(Fake.HelpRequests.size(), 2u);
  EXPECT_EQ(Fake.HelpRequests[0].File, u"qkRecoverSourceStrings.chm");
  EXPECT_EQ(Fake.HelpRequests[0].Command, HELP_CONTEXT);
  EXPECT_EQ(Fake.HelpRequests[0].Data, 10);
  EXPECT_EQ(Fake.HelpRequests[1].Command, 11);
}

TEST_F(ApplicationWithWidgetSet, SettingsAreReportedWhenTheyChange) {
  TApplication app(nullptr);
  app.SetTitle(u"Recover TqkLang Translated Strings");
  // Setting the same title again is no change, so the expected list has a single Title entry.
  app.SetTitle(u"Recover TqkLang Translated Strings");
  app.SetMainFormOnTaskbar(true);
  app.SetHelpFile(u"qkRecoverSourceStrings.chm");
  TForm* main = nullptr;
  app.CreateForm(main);
  EXPECT_EQ(Fake.AppChanges,
            (std::vector<TApplicationChange>{TApplicationChange::Title,
                                             TApplicationChange::MainFormOnTaskbar,
                                             TApplicationChange::HelpFile,
                                             TApplicationChange::MainForm}));
  EXPECT_EQ(app.Title(), u"Recover TqkLang Translated Strings");
  EXPECT_TRUE(app.MainFormOnTaskbar());
}

TEST_F(ApplicationWithWidgetSet, RunTurnsTheLoopUntilTheMainFormCloses) {
  TApplication app(nullptr);
  // The fake loop has to be told which application it runs, since this one is a local object and
  // not the global one.
  Fake.LoopApplication = &app;
  TForm* main = nullptr;
  app.CreateForm(main);
  int idleUpdates = 0;
  auto list = new TActionList(main);
  auto action = new TAction(main);
  action->SetActionList(list);
  action->OnUpdate = [&](TObject*) { ++idleUpdates; };
  // Each step is run in one turn of the loop. The first sees the main form already shown by Run;
  // the second closes it, which terminates the application and lets Run return after two turns.
  Fake.Steps.push_back([&] { EXPECT_TRUE(main->Visible()); });
  Fake.Steps.push_back([&] { main->Close(); });
  app.Run();
  EXPECT_TRUE(app.Terminated());
  EXPECT_EQ(Fake.Handled, 2);
  // Each turn of the loop updated the actions of the visible form.
  EXPECT_EQ(idleUpdates, 2);
}

TEST_F(ApplicationWithWidgetSet, ProcessMessagesAsksTheWidgetSet) {
  TApplication app(nullptr);
  app.ProcessMessages();
  app.ProcessMessages();
  EXPECT_EQ(Fake.Processed, 2);
}

TEST(Screen, ListsFormsFrontToBackAndTracksTheActiveForm) {
  TForm a(nullptr);
  TBareForm bare(nullptr);
  TForm b(nullptr);
  // Gives the place of a form in the screen's list, or -1. Places are looked up afresh each time,
  // because showing or activating a form reorders the list.
  auto indexOf = [](TCustomForm* form) {
    for (int i = 0; i < Screen()->CustomFormCount(); ++i)
      if (Screen()->CustomForms(i) == form) return i;
    return -1;
  };
  EXPECT_GE(indexOf(&bare), 0);
  // Neither form has been shown yet, so they still stand in the order they were created.
  EXPECT_LT(indexOf(&a), indexOf(&b));
  int forms = Screen()->FormCount();
  EXPECT_EQ(forms, Screen()->CustomFormCount() - 1);  // the bare form is no TForm
  EXPECT_THROW(Screen()->Forms(forms), EListError);

  std::vector<TCustomForm*> changes;
  // Each change is noted as the form that is active at that moment, custom forms included. The
  // whole sequence is compared at the end of the test.
  Screen()->OnActiveFormChange = [&](TObject*) { changes.push_back(Screen()->ActiveCustomForm()); };
  b.Show();
  a.Show();
  EXPECT_EQ(Screen()->ActiveForm(), &a);
  EXPECT_EQ(Screen()->Forms(0), &a);
  EXPECT_EQ(Screen()->Forms(1), &b);
  EXPECT_EQ(Application()->ActiveForm(), &a);
  bare.Show();
  EXPECT_EQ(Screen()->ActiveCustomForm(), &bare);
  EXPECT_EQ(Screen()->ActiveForm(), nullptr);  // active, but not a TForm
  // Hiding the active form hands activation to the next one in the list, here a, which was shown
  // before it.
  bare.Hide();
  EXPECT_EQ(Screen()->ActiveForm(), &a);
  b.Activated();  // the widget set reports a click on b
  EXPECT_EQ(Screen()->ActiveForm(), &b);
  // The address is kept for the comparison at the end, when the form itself is gone; it must not
  // be dereferenced there.
  TCustomForm* gonePointer = nullptr;
  {
    TForm gone(nullptr);
    gonePointer = &gone;
    gone.Show();
    EXPECT_EQ(Screen()->ActiveForm(), &gone);
  }
  EXPECT_EQ(Screen()->ActiveForm(), &b);
  EXPECT_EQ(indexOf(&b), 0);
  // The handler refers to changes, which is destroyed before the three forms because it was
  // declared after them. Left in place, it could be called with a dead vector as the forms go.
  Screen()->OnActiveFormChange = nullptr;
  EXPECT_EQ(changes, (std::vector<TCustomForm*>{&b, &a, &bare, &a, &b, gonePointer, &b}));
}

TEST(Screen, ActiveControlIsTheActiveFormsOne) {
  TForm form(nullptr);
  auto edit = new TEdit(&form);
  edit->SetParent(&form);
  // Showing the form comes before the focus: a form that is not visible refuses SetFocus, as the
  // last line checks.
  form.Show();
  edit->SetFocus();
  EXPECT_EQ(Screen()->ActiveControl(), edit);
  form.Hide();
  EXPECT_THROW(form.SetFocus(), EInvalidOperation);
}

TEST(Screen, ListsDataModules) {
  // The count is taken relative to what is there, since the screen is shared by all tests and may
  // list other data modules. The new one goes to the end, so its index is the old count.
  int before = Screen()->DataModuleCount();
  {
    TDataModule data(nullptr);
    EXPECT_EQ(Screen()->DataModuleCount(), before + 1);
    EXPECT_EQ(Screen()->DataModules(before), &data);
  }
  EXPECT_EQ(Screen()->DataModuleCount(), before);
}

TEST(Screen, CursorZeroIsTheDefault) {
  EXPECT_EQ(Screen()->Cursor(), crDefault);
  EXPECT_EQ(crDefault, 0);
  TFakeWidgetSet fake;
  SetWidgetSet(&fake);
  Screen()->SetCursor(crHourGlass);
  // Setting the cursor that is already shown does not reach the widget set: three calls, two
  // entries.
  Screen()->SetCursor(crHourGlass);
  Screen()->SetCursor(crDefault);
  // The fake is a local object, so the global pointer to it must be cleared before it goes out of
  // scope.
  SetWidgetSet(nullptr);
  EXPECT_EQ(fake.Cursors, (std::vector<TCursor>{crHourGlass, crDefault}));
}

TEST(Screen, OneDefaultMonitorWithoutAWidgetSetAndItsOwnOtherwise) {
  ASSERT_EQ(Screen()->MonitorCount(), 1);
  EXPECT_TRUE(Screen()->Monitors(0)->Primary());
  EXPECT_EQ(Screen()->Width(), TScreen::DefaultMonitorRect.Width());
  EXPECT_EQ(Screen()->Height(), TScreen::DefaultMonitorRect.Height());
  EXPECT_THROW(Screen()->Monitors(1), EListError);

  TFakeWidgetSet fake;
  // Each entry gives the bounds, the work area and whether the monitor is the primary one. The
  // primary monitor is deliberately the second, so that taking the first one for it would fail.
  fake.MonitorList = {{{0, 0, 1280, 1024}, {0, 0, 1280, 984}, false},
                      {{1280, 0, 3200, 1080}, {1280, 0, 3200, 1040}, true}};
  SetWidgetSet(&fake);
  EXPECT_EQ(Screen()->MonitorCount(), 2);
  EXPECT_EQ(Screen()->PrimaryMonitor()->MonitorNum(), 1);
  // The screen's width is that of the primary monitor, 3200 - 1280 = 1920, while the desktop
  // rectangle spans both monitors.
  EXPECT_EQ(Screen()->Width(), 1920);
  EXPECT_EQ(Screen()->DesktopRect(), (TRect{0, 0, 3200, 1080}));
  EXPECT_EQ(Screen()->Monitors(0)->WorkareaRect().Bottom, 984);
  SetWidgetSet(nullptr);
  // The monitor list follows the widget set: with the fake removed, the single default monitor is
  // back.
  EXPECT_EQ(Screen()->MonitorCount(), 1);
}

// Two monitors side by side, the right one primary, each with a panel at the
// bottom: windows whose top edge shows stay; lost ones come back, shrunk to
// fit, onto the monitor nearest to them.
TEST(Screen, WindowsPutBackStayWithinReach) {
  TFakeWidgetSet fake;
  fake.MonitorList = {{{0, 0, 1280, 1024}, {0, 0, 1280, 984}, false},
                      {{1280, 0, 3200, 1080}, {1280, 0, 3200, 1040}, true}};
  SetWidgetSet(&fake);
  struct Case {
    const char* title;
    TRect stored, restored;
  };
  // Lost windows keep their size if it fits and move just far enough. The one at 3400 to 4000 is
  // 600 wide and ends at 3200, so it starts at 2600. The one under the left panel is 500 high and
  // ends at the work area's 984, so it starts at 484. The last, 4000 x 3000, is cut to the work
  // area of 1920 x 1040. Showing 100 of the top edge is enough to stay, 10 is not.
  const Case cases[] = {
      {"on the left monitor", {40, 30, 540, 590}, {40, 30, 540, 590}},
      {"across both monitors", {1000, 100, 1800, 700}, {1000, 100, 1800, 700}},
      {"mostly off the left edge, its grip showing", {-400, 100, 100, 700}, {-400, 100, 100, 700}},
      {"larger than any monitor, its top left showing", {1300, 10, 5300, 3010}, {1300, 10, 5300, 3010}},
      {"on a third monitor now gone", {3400, 200, 4000, 800}, {2600, 200, 3200, 800}},
      {"above the monitors", {200, -300, 700, 200}, {200, 0, 700, 500}},
      {"its top edge under the left panel", {200, 970, 700, 1470}, {200, 484, 700, 984}},
      {"only a sliver off the left edge showing", {-490, 100, 10, 700}, {0, 100, 500, 700}},
      {"far away and larger than the monitor", {9000, 9000, 13000, 12000}, {1280, 0, 3200, 1040}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Screen()->WithinReach(c.stored), c.restored) << c.title;
  }
  SetWidgetSet(nullptr);
}

}  // namespace
}  // namespace qk::test

namespace qk::test {
namespace {

// What the global application owns is freed with it at exit, leaving the
// screen on the way (LeakSanitizer checks that nothing is left).
TEST(GlobalApplication, OwnsWhatItCreatesUntilExit) {
  TDataModule* data = nullptr;
  Application()->CreateForm(data);
  auto form = new TForm(Application());
  // The edit belongs to the form and the form to the application, so freeing the application
  // reaches it through both. Nothing is deleted here on purpose.
  auto edit = new TEdit(form);
  edit->SetParent(form);
  EXPECT_EQ(Application()->MainForm(), nullptr);  // not made with CreateForm
  EXPECT_EQ(Screen(), Screen());
  EXPECT_EQ(Application(), Application());
}

}  // namespace
}  // namespace qk::test
