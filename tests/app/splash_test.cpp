// The progress windows: their designs and translations as built into the
// program, the splash operations, and the recovery run's progress shown in
// the marquee window while the main window is disabled.
#include "app/splash.h"
#include "app/splashprogress.h"
#include "platform/core/lines.h"
#include "platform/core/utf.h"
#include "platform/forms/application.h"
#include "platform/streams/stream.h"
#include "platform/text/decode.h"
#include "recover/recover_strings.h"
#include "recover/recovery_map.h"
#include "runtime/qklnglnk.h"
#include "shell_fixture.h"
#include "support/progress_window_block.h"
#include "support/tempdir.h"

#include <QAbstractButton>

#include <algorithm>
#include <memory>

namespace qk::test {
namespace {

using Lines = std::vector<String>;

// Creates the two kinds of progress window over the fixture's main window and checks their design,
// their translations and how they lock and release the other windows. CreateSplashForm shows a
// window and, if asked, disables the active one; CloseSplash hides it and enables that one again;
// the caller owns the window and frees it. The global frmqkSplash points to the last window made
// and is null once that window is freed. The last tests wrap the real progress window in a watcher
// and let the recovery engine drive it. Expected translation lines are written with a bar, which
// this helper turns into the character U+0001 that the blocks use.
Lines WithDelimiter(const Lines& lines) {
  Lines result;
  for (String line : lines) {
    std::replace(line.begin(), line.end(), u'|', u'\x01');
    result.push_back(line);
  }
  return result;
}

// Copies the list into a vector, newest state only, so that a failed comparison can show all lines
// together.
Lines LinesOf(const TStrings& list) {
  Lines lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}

// Makes a window without showing it or disabling another, so its design can be read untouched. The
// cast holds only for TfrmqkSplash and classes derived from it. The application is the owner, but
// the unique_ptr frees the form first.
std::unique_ptr<TfrmqkSplash> MakeSplash(TClass formClass) {
  std::unique_ptr<TfrmqkSplash> form(static_cast<TfrmqkSplash*>(CreateComponent(formClass, Application())));
  form->AfterConstruction();
  return form;
}

class Splash : public ShellTest {};

TEST_F(Splash, BothWindowsCarryTheirDesignAndTheirBlockOfTranslations) {
  struct Case {
    TClass formClass;
    const char16_t* className;
    std::size_t blockSize;
    TProgressBarStyle barStyle;
  };
  // The two windows share their whole design; only the class name, the size of the translation
  // block and the style of the bar differ.
  for (const Case& c : {Case{TfrmqkSplash::StaticClass(), u"TfrmqkSplash", 790, pbstNormal},
                        Case{TfrmqkSplash1::StaticClass(), u"TfrmqkSplash1", 796, pbstMarquee}}) {
    SCOPED_TRACE(StringToUtf8(c.className));
    auto form = MakeSplash(c.formClass);
    ASSERT_NE(form->qkLangLinked_frmqkSplash, nullptr);
    EXPECT_EQ(form->Caption(), u"Please wait...");
    EXPECT_EQ(form->ClientWidth(), 482);
    EXPECT_EQ(form->ClientHeight(), 113);
    EXPECT_EQ(form->BorderStyle(), bsDialog);
    EXPECT_TRUE(form->BorderIcons().Empty());
    EXPECT_EQ(form->FormStyle(), fsStayOnTop);
    EXPECT_EQ(form->Position(), poScreenCenter);
    EXPECT_EQ(form->Cursor(), crHourGlass);
    // The text of the design, which CreateSplashForm replaces with the action it is given.
    EXPECT_EQ(form->lbActionName->Caption(), u"(Action label)");
    EXPECT_TRUE(form->lbActionName->WordWrap());
    // Hidden in the design; it appears only for a window created with cancelling allowed.
    EXPECT_FALSE(form->btCancel->Visible());
    EXPECT_TRUE(form->btCancel->Cancel());
    EXPECT_TRUE(form->pbAction->Smooth());
    EXPECT_EQ(form->pbAction->Style(), c.barStyle);
    EXPECT_EQ(form->Image1->Picture()->Width(), 100) << "the emblem fills the picture";

    // The block the container writes back is the one the resource holds.
    TMemoryStream block;
    form->qkLangLinked_frmqkSplash->WriteTranslationData(block);
    EXPECT_EQ(block.Size(), static_cast<std::int64_t>(c.blockSize));
    const TProgressWindowTranslations expected = ProgressWindowTranslations(c.className);
    // Compares byte for byte: the expected lines are joined with CR LF and encoded as UTF-16LE,
    // two bytes for each of these characters, so a change in a separator or a line end shows up as
    // well as one in a word.
    EXPECT_EQ(EncodeText(JoinLines(WithDelimiter(expected.BlockLines()), u"\r\n", true), TTextEncoding::Utf16LE,
                         false),
              block.Bytes());
    EXPECT_EQ(LinesOf(*form->qkLangLinked_frmqkSplash->Captions()), WithDelimiter(expected.Captions));
    // The container must leave the action label alone, or a change of language would overwrite the
    // text of the running step.
    EXPECT_TRUE(form->qkLangLinked_frmqkSplash->DoNotTranslate()->IndexOf(u"lbActionName") >= 0);
  }
}

TEST_F(Splash, ARunDisablesTheActiveWindowAndClosingEnablesItAgain) {
  // The window to disable is the active one, so the test means something only if that is the main
  // window.
  ASSERT_EQ(Application()->ActiveForm(), MainWindow);
  // After the class and the action text come the bar's minimum and maximum, whether to show the
  // cancel button, its handler, whether to disable the active window, and the dispatcher that
  // supplies the language.
  std::unique_ptr<TfrmqkSplash> splash(CreateSplashForm(TfrmqkSplash1::StaticClass(), u"Parsing source code...",
                                                        0, 100, false, {}, true, Dispatcher));
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(frmqkSplash, splash.get());
  EXPECT_TRUE(splash->Visible());
  EXPECT_EQ(splash->lbActionName->Caption(), u"Parsing source code...");
  EXPECT_FALSE(splash->btCancel->Visible());
  EXPECT_FALSE(MainWindow->Enabled());
  // The form's own flag is not enough: the Qt widget behind it has to refuse input too.
  EXPECT_FALSE(WidgetOf(*MainWindow)->isEnabled()) << "the user cannot click the main window";

  splash->CloseSplash();
  EXPECT_FALSE(splash->Visible());
  EXPECT_EQ(splash->ModalResult(), mrOk);
  EXPECT_TRUE(MainWindow->Enabled());
  // Freeing the window is a separate step after closing it, and it must clear the global pointer,
  // which would dangle otherwise.
  splash.reset();
  EXPECT_EQ(frmqkSplash, nullptr);
}

TEST_F(Splash, CancelRunsTheHandlerAndClosesButTheWindowStaysDisabledUntilTheRunEnds) {
  int cancelled = 0;
  std::unique_ptr<TfrmqkSplash> splash(CreateSplashForm(
      TfrmqkSplash::StaticClass(), u"Working", 0, 10, true, [&](TObject* sender) { ++cancelled; }, true,
      Dispatcher));
  ASSERT_TRUE(splash->btCancel->Visible());
  auto button = WidgetOf<QAbstractButton>(*splash->btCancel);
  ASSERT_NE(button, nullptr);
  // Clicks the Qt button behind the component, so the whole path from the widget to the handler is
  // tried. The handler runs once and the window hides, but the lock on the main window stays until
  // CloseSplash, since the work may still be running.
  button->click();
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(splash->Visible());
  EXPECT_FALSE(MainWindow->Enabled()) << "the operation goes on until its caller ends it";
  splash->CloseSplash();
  EXPECT_TRUE(MainWindow->Enabled());
  EXPECT_TRUE(MainWindow->Active()) << "the window the user worked in gets the focus back";
}

TEST_F(Splash, AWindowThatIsGoneBlocksNoNextOne) {
  // Closed but not freed yet, as when its run still winds down.
  std::unique_ptr<TfrmqkSplash> first(
      CreateSplashForm(TfrmqkSplash1::StaticClass(), u"First", 0, 10, false, {}, true, Dispatcher));
  // Close only hides the window; unlike CloseSplash it does not end the operation, so the main
  // window is still disabled by the first one.
  first->Close();
  std::unique_ptr<TfrmqkSplash> second(
      CreateSplashForm(TfrmqkSplash1::StaticClass(), u"Second", 0, 10, false, {}, false, Dispatcher));
  ASSERT_NE(second, nullptr);
  // Both have the application as owner, where two components cannot share a name, so the second
  // needs a name of its own while the first still exists.
  EXPECT_NE(second->Name(), first->Name());
  EXPECT_EQ(frmqkSplash, second.get()) << "the last one made";
  // Destroying the older window must not clear the global pointer, which belongs to the second by
  // now. The second was created without disabling anything, so the main window can be enabled
  // again only by the first one's destruction.
  first.reset();
  EXPECT_EQ(frmqkSplash, second.get());
  EXPECT_TRUE(MainWindow->Enabled()) << "the window the first disabled is enabled as it goes";
  second.reset();
  EXPECT_EQ(frmqkSplash, nullptr);
  EXPECT_EQ(Application()->FindComponent(u"frmqkSplash"), nullptr);
  EXPECT_EQ(Application()->FindComponent(u"frmqkSplash1"), nullptr);
}

TEST_F(Splash, AWindowFreedWhileDisabledIsForgotten) {
  // Shown last, so this is the active window that the splash disables and remembers.
  auto other = new TForm(Application());
  other->Show();
  std::unique_ptr<TfrmqkSplash> splash(
      CreateSplashForm(TfrmqkSplash::StaticClass(), u"Working", 0, 10, false, {}, true, Dispatcher));
  EXPECT_FALSE(other->Enabled());
  delete other;
  splash->CloseSplash();  // must not touch the freed window
  EXPECT_FALSE(splash->Visible());
}

TEST_F(Splash, TheWindowFollowsTheDispatchersLanguage) {
  // Set before the window is made, to check that it starts in the current language; the change to
  // 3 further down checks that an open window follows.
  Dispatcher->SetActiveLanguage(2);
  std::unique_ptr<TfrmqkSplash> splash(CreateSplashForm(TfrmqkSplash1::StaticClass(), u"Quellcode...", 0, 100,
                                                        true, {}, false, Dispatcher));
  EXPECT_EQ(splash->Caption(), u"Bitte warten...");
  EXPECT_EQ(splash->btCancel->Caption(), u"Abbrechen");
  EXPECT_EQ(splash->lbActionName->Caption(), u"Quellcode...") << "the action text is not translated";
  Dispatcher->SetActiveLanguage(3);
  EXPECT_EQ(splash->Caption(), u"Пожалуйста, подождите...");
  EXPECT_TRUE(MainWindow->Enabled()) << "not asked to disable it";
  splash->CloseSplash();
}

TEST_F(Splash, InitSplashChangesOnlyWhatItIsGiven) {
  struct Case {
    const char* title;
    const char16_t* action;
    int min, max;
    const char16_t* label;
    int expectedMin, expectedMax, expectedPosition;
  };
  // A negative bound means "leave as it is", and so does an empty action. The bar starts at 5 to
  // 50 with position 20. A given minimum also sends the position back to it, so 10 and 40 give
  // position 10, while a new maximum of 30 alone leaves it at 20.
  const Case cases[] = {
      {"both bounds negative: only the label", u"Next step", -1, -1, u"Next step", 5, 50, 20},
      {"empty action keeps the label", u"", 10, 40, u"First step", 10, 40, 10},
      {"minimum only", u"x", 0, -1, u"x", 0, 50, 0},
      {"maximum only", u"y", -1, 30, u"y", 5, 30, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::unique_ptr<TfrmqkSplash> splash(
        CreateSplashForm(TfrmqkSplash::StaticClass(), u"First step", 5, 50, false, {}, false, Dispatcher));
    // Moves the bar off its minimum, so that a position that was reset can be told from one that
    // was kept.
    splash->Progress(20);
    splash->InitSplash(c.action, c.min, c.max);
    EXPECT_EQ(splash->lbActionName->Caption(), c.label);
    EXPECT_EQ(splash->pbAction->Min(), c.expectedMin);
    EXPECT_EQ(splash->pbAction->Max(), c.expectedMax);
    EXPECT_EQ(splash->pbAction->Position(), c.expectedPosition);
    splash->CloseSplash();
  }
}

TEST_F(Splash, StepByLeavesTheBarOneStepFurther) {
  std::unique_ptr<TfrmqkSplash> splash(
      CreateSplashForm(TfrmqkSplash::StaticClass(), u"Steps", 0, 100, false, {}, false, Dispatcher));
  // Two steps of 7 from 0 must add up to 14; a step that always counted from the minimum would end
  // at 7.
  splash->StepBy(7);
  splash->StepBy(7);
  EXPECT_EQ(splash->pbAction->Position(), 14);
  splash->CloseSplash();
}

TEST_F(Splash, NothingIsShownWhileTheApplicationHidesItsMainForm) {
  Application()->SetShowMainForm(false);
  // Callers have to be ready for null here. Nothing may be disabled in this case, although it is
  // asked for, because no window would be there to enable it again.
  EXPECT_EQ(CreateSplashForm(TfrmqkSplash::StaticClass(), u"x", 0, 1, false, {}, true, Dispatcher), nullptr);
  EXPECT_TRUE(MainWindow->Enabled());
  // The application object is shared with the tests that follow, so the flag is put back.
  Application()->SetShowMainForm(true);
}

// Looks at the progress window and the main window each time the engine
// reports.
class TWatchedProgress : public RecoveryProgress {
public:
  // Takes over the progress window and frees it with itself, but only refers to the main form,
  // which has to outlive it.
  TWatchedProgress(std::unique_ptr<RecoveryProgress> window, const TForm& main)
      : FWindow(std::move(window)), FMain(main) {}
  // Each report goes to the real window first and is recorded afterwards, so Seen holds what the
  // user would see once the window has reacted.
  void Started() override {
    FWindow->Started();
    Seen.push_back(u"started: " + State());
  }
  void Found(int count) override {
    FWindow->Found(count);
    Seen.push_back(State());
  }
  void Finished() override {
    FWindow->Finished();
    Seen.push_back(u"finished: " + State());
  }
  Lines Seen;

private:
  // Reads the global pointer and not FWindow, since the form exists only between Started and
  // Finished. It is tested for null before its labels are read.
  String State() const {
    const String main = FMain.Enabled() ? u"main enabled" : u"main disabled";
    if (!frmqkSplash) return u"no window, " + main;
    return frmqkSplash->Caption() + u" / " + frmqkSplash->lbActionName->Caption() + u" / " +
           (frmqkSplash->btCancel->Visible() ? u"cancel, " : u"no cancel, ") + main;
  }
  std::unique_ptr<RecoveryProgress> FWindow;
  const TForm& FMain;
};

// Writes one call per line with the identifiers IDS_1 up to the count, all different, so the
// number of strings found equals the count.
String Calls(int count) {
  String source;
  for (int i = 1; i <= count; ++i)
    source += u"x := qkLang1.GetTextOrDefault('IDS_" + Utf8ToString(std::to_string(i)) + u"' (* 'Text' *));\n";
  return source;
}

TEST_F(Splash, ARecoveryRunShowsItsProgressInTheInterfaceLanguage) {
  TempDir dir;
  WriteFile(dir.Path("unit1.pas"), StringToUtf8(Calls(25)));
  const String file = dir.FileName("unit1.pas");
  // Set before the progress window is made, so that both the caption and the messages taken from
  // the container are in German.
  Dispatcher->SetActiveLanguage(2);
  TRecoveryMap results;
  TWatchedProgress progress(MakeRecoveryProgressWindow(*Messages, Dispatcher), *MainWindow);
  EXPECT_EQ(RecoverStringsFromSource(file, u"GetTextOrDefault", false, false, results, progress), 25);
  // The 25 strings give just two reports, at 10 and at 20; the last five are known only from the
  // return value. The count goes on a second line below the action, and once the run finishes the
  // window is gone and the main form is usable.
  EXPECT_EQ(progress.Seen,
            Lines({u"started: Bitte warten... / Quellcode wird analysiert... / no cancel, main disabled",
                   u"Bitte warten... / Quellcode wird analysiert...\r\nBisher gefunden: 10 / no cancel, main disabled",
                   u"Bitte warten... / Quellcode wird analysiert...\r\nBisher gefunden: 20 / no cancel, main disabled",
                   u"finished: no window, main enabled"}));
}

TEST_F(Splash, AFailedRunClosesTheWindowToo) {
  TRecoveryMap results;
  TWatchedProgress progress(MakeRecoveryProgressWindow(*Messages, Dispatcher), *MainWindow);
  // The run has reported its start before it fails on the missing file, so a window is already
  // open. The engine has to report the finish on the way out of the exception as well, or the main
  // form would stay disabled for good.
  EXPECT_ANY_THROW(RecoverStringsFromSource(u"/nonexistent/unit1.pas", u"GetText", false, false, results, progress));
  EXPECT_EQ(progress.Seen, Lines({u"started: Please wait... / Parsing source code... / no cancel, main disabled",
                                  u"finished: no window, main enabled"}));
  EXPECT_EQ(results.Count(), 0u);
}

}  // namespace
}  // namespace qk::test
