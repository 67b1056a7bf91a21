/*
 * Checks TqkLangChangeLanguage, an action that switches a form to one language and shows itself
 * checked while that language is active. An action gets a language number and may name a container
 * or a dispatcher; it is then run through Execute and Update, or directly with a target. The tests
 * settle which object is driven, what happens when a named one is destroyed or none is found, and
 * how an action comes out of a form resource.
 */
#include "runtime/qkactns.h"

#include "platform/core/classregistry.h"
#include "platform/core/rtti.h"
#include "platform/forms/frames.h"
#include "platform/forms/forms.h"
#include "platform/forms/stdctrls.h"
#include "platform/streams/componentstreams.h"
#include "platform/core/utf.h"
#include "runtime/langdispatcher.h"
#include "runtime_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace qk {
namespace {

// A main form with a dispatcher of three languages, its container, and a
// pop-up menu's three change-language actions (English, German, Russian).
struct TMenuForm {
  TMenuForm() {
    Dispatcher->SetNumOfLanguages(3);
    Lang->SetLangDispatcher(Dispatcher);
    for (int i = 0; i < 3; ++i) {
      Actions[i] = new TqkLangChangeLanguage(Form.get());
      // Languages count from 1, so the action at index 0 stands for language 1.
      Actions[i]->SetActiveLanguage(i + 1);
    }
  }
  void UpdateAll() {
    for (TqkLangChangeLanguage* action : Actions) action->Update();
  }
  std::vector<bool> Checked() const {
    std::vector<bool> checked;
    for (TqkLangChangeLanguage* action : Actions) checked.push_back(action->Checked());
    return checked;
  }
  // Must be declared before the components below, which are created with it as their owner. The
  // form destroys them, so they are held as plain pointers.
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TqkLangDispatcher* Dispatcher = new TqkLangDispatcher(Form.get());
  test::TCountingLang* Lang = new test::TCountingLang(Form.get());
  TqkLangChangeLanguage* Actions[3] = {};
};

TEST(ChangeLanguageAction, ExecutingOneSwitchesAndOnlyItShowsChecked) {
  TMenuForm f;
  // Checked is only as fresh as the last update, so each comparison is preceded by one.
  f.UpdateAll();
  EXPECT_EQ(f.Checked(), (std::vector<bool>{true, false, false}));

  // Executed as a menu item does: the action framework offers the form.
  EXPECT_TRUE(f.Actions[1]->Execute());
  EXPECT_EQ(f.Dispatcher->ActiveLanguage(), 2);
  EXPECT_EQ(f.Lang->ActiveLanguage(), 2);
  // The container is linked to the dispatcher and also sits on the form. A count of 1 shows it was
  // switched through the dispatcher and not a second time directly.
  EXPECT_EQ(f.Lang->Switches, 1);
  f.UpdateAll();
  EXPECT_EQ(f.Checked(), (std::vector<bool>{false, true, false}));
  for (TqkLangChangeLanguage* action : f.Actions) EXPECT_TRUE(action->Enabled());

  // A switch made elsewhere shows at the next update.
  f.Dispatcher->SetActiveLanguage(3);
  f.UpdateAll();
  EXPECT_EQ(f.Checked(), (std::vector<bool>{false, false, true}));
}

// What an action drives: a dispatcher on the target's form wins over the
// container the action names; without a dispatcher, the named container
// comes before the form's own.
TEST(ChangeLanguageAction, ADispatcherOnTheFormWinsOverANamedContainer) {
  struct TCase {
    // One arrangement and the languages expected after an action for language 2 has run.
    // Everything starts at 1, so a 2 marks what was driven. In the first row the form's container
    // shows 2 because it follows its dispatcher, while the container the action names stays at 1.
    const char* name;
    bool dispatcherOnForm;
    bool nameContainer;
    bool nameDispatcher;
    int dispatcherLanguage, formLanguage, otherLanguage;
  };
  const TCase cases[] = {
      {"form's dispatcher", true, true, false, 2, 2, 1},
      {"named container", false, true, false, 1, 1, 2},
      {"form's container", false, false, false, 1, 2, 1},
      {"named dispatcher", false, false, true, 2, 1, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TForm form(nullptr);
    auto* formLang = new TqkLang(&form);
    formLang->SetNumOfLanguages(2);
    TqkLangDispatcher* formDispatcher = c.dispatcherOnForm ? new TqkLangDispatcher(&form) : nullptr;
    TForm otherForm(nullptr);
    auto* otherLang = new TqkLang(&otherForm);
    otherLang->SetNumOfLanguages(2);
    TqkLangDispatcher elsewhere(nullptr);  // no container is linked to it
    // The dispatcher whose language the row checks. Without one on the form this is elsewhere, a
    // bystander that should stay at 1 unless the action names it.
    TqkLangDispatcher* dispatcher = formDispatcher ? formDispatcher : &elsewhere;
    dispatcher->SetNumOfLanguages(2);
    if (formDispatcher) formLang->SetLangDispatcher(formDispatcher);

    auto* action = new TqkLangChangeLanguage(&form);
    action->SetActiveLanguage(2);
    // No row names both, since setting either reference clears the other.
    if (c.nameDispatcher) action->SetqkLangDispatcher(&elsewhere);
    if (c.nameContainer) action->SetqkLang(otherLang);
    ASSERT_TRUE(action->HandlesTarget(&form));
    action->ExecuteTarget(&form);
    EXPECT_EQ(dispatcher->ActiveLanguage(), c.dispatcherLanguage);
    EXPECT_EQ(formLang->ActiveLanguage(), c.formLanguage);
    EXPECT_EQ(otherLang->ActiveLanguage(), c.otherLanguage);
    // The update has to find the same object as the execution did. In the row with the named
    // container the form's own container is still at 1, yet the action must show checked.
    action->UpdateTarget(&form);
    EXPECT_TRUE(action->Enabled());
    EXPECT_TRUE(action->Checked());
  }
}

TEST(ChangeLanguageAction, NamingOneClearsTheOtherAndRemovalForgetsBoth) {
  TMenuForm f;
  TqkLangChangeLanguage* action = f.Actions[0];
  action->SetqkLang(f.Lang);
  action->SetqkLangDispatcher(f.Dispatcher);
  EXPECT_EQ(action->qkLang(), nullptr);
  action->SetqkLang(f.Lang);
  EXPECT_EQ(action->qkLangDispatcher(), nullptr);
  EXPECT_EQ(action->qkLang(), f.Lang);

  // Components of another form are forgotten when they go.
  auto otherForm = std::make_unique<TForm>(nullptr);
  auto* otherDispatcher = new TqkLangDispatcher(otherForm.get());
  action->SetqkLangDispatcher(otherDispatcher);
  // The dispatcher dies with its form while the action lives on another one. Unless the action
  // were told, it would keep a pointer to a destroyed component.
  otherForm.reset();
  EXPECT_EQ(action->qkLangDispatcher(), nullptr);
  action->SetqkLang(f.Lang);
  // Here a single component goes while its form and the action stay.
  delete f.Lang;
  EXPECT_EQ(action->qkLang(), nullptr);
}

TEST(ChangeLanguageAction, WithNothingToDriveItIsDisabledAndDoesNothing) {
  TForm form(nullptr);
  auto* action = new TqkLangChangeLanguage(&form);
  action->SetActiveLanguage(2);
  // Checked by hand first, so that the update has something to clear.
  action->SetChecked(true);
  action->UpdateTarget(&form);
  EXPECT_FALSE(action->Enabled());
  EXPECT_FALSE(action->Checked());
  action->ExecuteTarget(&form);  // nothing to call

  // Only an action on a form handles targets.
  TDataModule module(nullptr);
  // The target is the same form as before; what decides is the action's owner, here a data module
  // and below nothing at all.
  auto* onModule = new TqkLangChangeLanguage(&module);
  EXPECT_FALSE(onModule->HandlesTarget(&form));
  TqkLangChangeLanguage ownerless(nullptr);
  EXPECT_FALSE(ownerless.HandlesTarget(&form));
}

TEST(ChangeLanguageAction, ATargetControlLeadsToItsForm) {
  TMenuForm f;
  // The button is created with the form as owner and is given no parent here, so ownership is what
  // leads from it to the form.
  auto* button = new TButton(f.Form.get());
  EXPECT_EQ(f.Actions[2]->FindDispatcher(button), f.Dispatcher);
  EXPECT_EQ(f.Actions[2]->FindContainer(button), f.Lang);
  EXPECT_EQ(f.Actions[2]->FindContainer(nullptr), nullptr);
  f.Actions[2]->ExecuteTarget(button);
  EXPECT_EQ(f.Lang->ActiveLanguage(), 3);
}

TEST(ChangeLanguageAction, ALanguageOutOfRangeIsTheContainersError) {
  TMenuForm f;
  // The action accepts 4 although there are three languages; the range is checked when it runs.
  // The error leaves language 1 in force.
  f.Actions[2]->SetActiveLanguage(4);
  EXPECT_THROW(f.Actions[2]->ExecuteTarget(f.Form.get()), ELanguageError);
  EXPECT_EQ(f.Lang->ActiveLanguage(), 1);
}

TEST(ChangeLanguageAction, IsRegisteredWithItsPublishedReferences) {
  EXPECT_EQ(GetClass(u"TqkLangChangeLanguage"), TqkLangChangeLanguage::StaticClass());
  EXPECT_TRUE(DeclaresOwnClassInfo<TqkLangChangeLanguage>);
  EXPECT_TRUE(DeclaresOwnClassInfo<TqkLangAction>);
  TqkLangChangeLanguage action(nullptr);
  EXPECT_EQ(action.ActiveLanguage(), 1);
  for (const char16_t* name : {u"qkLang", u"qkLangDispatcher", u"ActiveLanguage", u"Caption", u"Checked"})
    EXPECT_NE(GetPropInfo(&action, name), nullptr) << StringToUtf8(name);
}

// The pop-up menu's actions as a form resource holds them: in an action
// list, bound to the form's dispatcher by name.
TEST(ChangeLanguageAction, ReadFromAFormTheyDriveTheirDispatcher) {
  TForm form(nullptr);
  ReadComponentFromText(u"object frmMain: TForm\n"
                        u"  object qkLangDispatcher1: TqkLangDispatcher\n"
                        u"    ActiveLanguage = 1\n"
                        u"    NumOfLanguages = 3\n"
                        u"  end\n"
                        u"  object ActionList1: TActionList\n"
                        u"    object actGerman: TqkLangChangeLanguage\n"
                        u"      Caption = 'Deutsch'\n"
                        u"      qkLangDispatcher = qkLangDispatcher1\n"
                        u"      ActiveLanguage = 2\n"
                        u"    end\n"
                        u"  end\n"
                        u"end\n",
                        &form);
  auto* dispatcher = As<TqkLangDispatcher>(form.FindComponent(u"qkLangDispatcher1"));
  // Found through the form although the text nests it in ActionList1: the form owns the action,
  // and the list is kept as a separate reference.
  auto* action = As<TqkLangChangeLanguage>(form.FindComponent(u"actGerman"));
  ASSERT_TRUE(dispatcher && action);
  EXPECT_EQ(action->qkLangDispatcher(), dispatcher);
  EXPECT_EQ(action->ActionList(), form.FindComponent(u"ActionList1"));
  EXPECT_TRUE(action->Execute());
  EXPECT_EQ(dispatcher->ActiveLanguage(), 2);
  EXPECT_FALSE(action->Checked());  // until the next update
  action->Update();
  EXPECT_TRUE(action->Checked());
  // Written back, the language number is there even at its default.
  action->SetActiveLanguage(1);
  // The final end, indented by four spaces, ties the match to the action inside the list. The
  // dispatcher stands at 2 by now, and its own block closes with two spaces.
  EXPECT_NE(WriteComponentToText(&form).find(u"ActiveLanguage = 1\n    end"), String::npos);
}

}  // namespace
}  // namespace qk
