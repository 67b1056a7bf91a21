// The message dialog's model, headless: default and cancel buttons, texts
// through the value hook, captions the list lacks, the text Ctrl+C copies
// and the Help button.
#include "dialogs_fixture.h"
#include "msgdlg_fixture.h"

#include "platform/core/rtti.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/forms/application.h"
#include "platform/forms/clipbrd.h"
#include "platform/forms/stdctrls.h"

#include <gtest/gtest.h>

#include <vector>

namespace qk::test {
namespace {

// The names of the dialog's buttons, the default one, the cancel one, and
// the active control.
struct TMarks {
  String Default, Cancel, Active;
  friend bool operator==(const TMarks&, const TMarks&) = default;
};
// GoogleTest finds this operator in the type's own namespace and prints both sides of a failed
// comparison with it, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const TMarks& m) {
  return out << "default " << StringToUtf8(m.Default) << ", cancel " << StringToUtf8(m.Cancel) << ", active "
             << StringToUtf8(m.Active);
}

TMarks MarksOf(const TForm& dialog) {
  TMarks marks;
  for (int i = 0; i < dialog.ComponentCount(); ++i)
    if (auto button = As<TButton>(dialog.Components(i))) {
      // Appending instead of assigning exposes duplicates: if both Yes and No were marked as
      // default, the text would be YesNo and match no expected row. An empty text means that no
      // button is marked.
      if (button->Default()) marks.Default += button->Name();
      if (button->Cancel()) marks.Cancel += button->Name();
    }
  if (dialog.ActiveControl()) marks.Active = dialog.ActiveControl()->Name();
  return marks;
}

// mbOK and mbCancel double as the request for an automatic choice. With Yes/No neither is present,
// so Yes becomes the default and No the cancel button, while OK alone takes both roles. Any other
// named button is taken literally: mbAll with Yes/No marks nothing instead of falling back to Yes.
// In each row the active control is the default button.
TEST(MessageDialog, DefaultAndCancelButtonsAreChosenFromTheButtonsUnlessTheCallerNamesThem) {
  struct TCase {
    const char* Name;
    TMsgDlgButtons Buttons;
    TMsgDlgBtn DefaultBtn, CancelBtn;
    TMarks Expected;
  } const cases[] = {
      {"Yes/No: Yes and No", mbYesNo, mbOK, mbCancel, {u"Yes", u"No", u"Yes"}},
      {"OK/Cancel", mbOKCancel, mbOK, mbCancel, {u"OK", u"Cancel", u"OK"}},
      {"OK alone is both", {mbOK}, mbOK, mbCancel, {u"OK", u"OK", u"OK"}},
      {"Abort/Retry/Ignore: Retry, and no cancel (OK is absent)", mbAbortRetryIgnore, mbOK, mbCancel,
       {u"Retry", u"", u"Retry"}},
      {"mbOK asked for with Yes/No is the automatic choice", mbYesNo, mbOK, mbCancel, {u"Yes", u"No", u"Yes"}},
      {"named by the caller", mbYesNoCancel, mbNo, mbYes, {u"No", u"Yes", u"No"}},
      {"a named button that is absent marks nothing", mbYesNo, mbAll, mbIgnore, {u"", u"", u""}},
      {"Close and Help: nothing to choose", {mbHelp, mbClose}, mbOK, mbCancel, {u"", u"", u""}},
  };
  TDialogsLang lang;
  for (const auto& c : cases) {
    auto dialog = lang.Lang().CreateMessageDialog(u"?", mtConfirmation, c.Buttons, c.DefaultBtn, c.CancelBtn);
    EXPECT_EQ(MarksOf(*dialog), c.Expected) << c.Name;
  }
}

TEST(MessageDialog, ButtonsCarryTheirNamesCaptionsAndModalResultsInKindOrder) {
  TDialogsLang lang;
  lang.Use(TDialogsLang::German);
  TMsgDlgButtons all;
  // Includes each kind by its ordinal, so a kind added to the enum also needs a row in the
  // expected list below.
  for (int b = 0; b < MsgDlgBtnCount; ++b) all.Include(TMsgDlgBtn(b));
  auto dialog = lang.Lang().CreateMessageDialog(u"?", mtInformation, all);
  // Name, caption and modal result of each button.
  std::vector<String> shown;
  // Positions must rise strictly in component order, which ties the order of creation to the order
  // on screen. Starting at -1 lets a first button at 0 pass.
  int lastLeft = -1;
  for (int i = 0; i < dialog->ComponentCount(); ++i)
    if (auto button = As<TButton>(dialog->Components(i))) {
      // The component name has underscores where the key has spaces, as in No_To_All. An empty
      // caption leaves two spaces in a row, as in the expected text of Close. Help has result 0,
      // the value that does not end a modal dialog.
      shown.push_back(button->Name() + u" " + button->Caption() + u" " + IntToStr(int(button->ModalResult())));
      EXPECT_GT(button->Left(), lastLeft);
      lastLeft = button->Left();
    }
  // The list has no "Close": its caption is what a lookup of a missing key gives.
  const std::vector<String> expected{
      u"Yes &Ja 6",          u"No &Nein 7",          u"OK OK 1",
      u"Cancel Abbrechen 2", u"Abort &Abbrechen 3",  u"Retry &Wiederholen 4",
      u"Ignore &Ignorieren 5", u"All &Alle 12",      u"No_To_All N&ein für alle 13",
      u"Yes_To_All J&a für alle 14", u"Help &Hilfe 0", u"Close  8"};
  EXPECT_EQ(shown, expected);
}

TEST(MessageDialog, AMissingCaptionRaisesWhenTheContainerRaisesOnMissingIDs) {
  TDialogsLang lang;
  lang.Lang().SetDoRaiseExceptions(true);
  // The captions of a Yes/No warning are all in the list, so the strict setting alone must not
  // make creation fail.
  EXPECT_NO_THROW(lang.Lang().CreateMessageDialog(u"?", mtWarning, mbYesNo));
  try {
    lang.Lang().CreateMessageDialog(u"?", mtWarning, {mbOK, mbClose});
    ADD_FAILURE() << "no error for the missing \"Close\"";
  } catch (const ELanguageError& e) {
    // The message names the key that was looked up, so it also shows that OK, which comes earlier
    // in the set, was found.
    EXPECT_EQ(e.Message(), u"String identifier \"Close\" not found!");
  }
  // With every dialog caption the list has it.
  lang.Lang().SetNeedAllDlgs(true);
  // Raising is still switched on here, so getting a caption at all proves that the key has been
  // added to the list.
  EXPECT_EQ(Child<TButton>(*lang.Lang().CreateMessageDialog(u"?", mtWarning, {mbClose}), u"Close")->Caption(),
            u"Close");
}

TEST(MessageDialog, AnEmptyCaptionOfTheActiveLanguageFallsBackToLanguageOne) {
  TDialogsLang lang;
  lang.Use(TDialogsLang::German);
  // Only the German text is emptied and the key stays in the list. The result is therefore the
  // English &Ignore, not the empty caption that a missing key gives.
  lang.Lang().ReplaceStringValue(*lang.Lang().DlgsCaptions(), u"", u"Ignore", TDialogsLang::German);
  auto dialog = lang.Lang().CreateMessageDialog(u"?", mtWarning, {mbIgnore});
  EXPECT_EQ(Child<TButton>(*dialog, u"Ignore")->Caption(), u"&Ignore");
}

// Sets the value hook for its lifetime.
class THookScope {
public:
  // The hook is one shared variable and the destructor clears it without restoring an earlier one,
  // so these scopes must not be nested. Clearing matters because the test's hook refers to local
  // variables.
  explicit THookScope(TTranslateValueHook hook) { TranslateValueHook = std::move(hook); }
  ~THookScope() { TranslateValueHook = nullptr; }
};

TEST(MessageDialog, EveryTextPassesTheValueHookOnItsWayIntoTheControls) {
  TDialogsLang lang;
  std::vector<String> seen;
  // The text arrives by reference, before the control has it: seen records the original, and the
  // bracketed version is what the control must end up with.
  THookScope hook([&](TObject* target, const TPropInfo* prop, String& text) {
    seen.push_back(target->ClassName() + u"." + prop->Name() + u"=" + text);
    text = u"[" + text + u"]";
  });
  auto dialog = lang.Lang().CreateMessageDialog(u"Save?", mtConfirmation, mbYesNo);
  // Comparing the whole list fixes the order as well (form caption, message, buttons from left to
  // right) and shows that no text goes through the hook twice.
  EXPECT_EQ(seen, (std::vector<String>{u"TForm.Caption=Confirm", u"TLabel.Caption=Save?",
                                        u"TButton.Caption=&Yes", u"TButton.Caption=&No"}));
  EXPECT_EQ(dialog->Caption(), u"[Confirm]");
  EXPECT_EQ(Child<TLabel>(*dialog, u"Message")->Caption(), u"[Save?]");
}

TEST(MessageDialog, CtrlCCopiesCaptionMessageAndButtonsBetweenDividers) {
  TDialogsLang lang;
  lang.Use(TDialogsLang::Russian);
  auto dialog = lang.Lang().CreateMessageDialog(u"Файл изменён.", mtWarning, mbYesNoCancel);
  const String divider = u"---------------------------";
  // Each button caption keeps its ampersand and is followed by a tab, the last one included. No
  // line break follows the closing divider.
  const String expected = divider + u"\r\nПредупреждение\r\n" + divider + u"\r\nФайл изменён.\r\n" + divider +
                          u"\r\n&Да\t&Нет\tОтмена\t\r\n" + divider;
  struct TCase {
    TShiftState Shift;
    bool Copies;
  } const cases[] = {{{ssCtrl}, true}, {{ssCtrl, ssShift}, false}, {{ssCtrl, ssAlt}, false}, {{}, false}};
  for (const auto& c : cases) {
    // Seeding the clipboard for each case separates "copied nothing" from "still holds the text of
    // the case before". Only Ctrl by itself copies; adding Shift or Alt turns it off.
    Clipboard()->SetAsText(u"before");
    Word key = u'C';
    dialog->KeyDown(key, c.Shift);
    EXPECT_EQ(Clipboard()->AsText(), c.Copies ? expected : u"before") << c.Shift.Mask();
  }
  // Another letter copies nothing.
  Word key = u'X';
  // The last case of the loop copied nothing, so the clipboard still holds the seed text at this
  // point.
  dialog->KeyDown(key, {ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), u"before");
}

// What each call shows, read as the dialog becomes active (headless, the
// modal showing returns at once with the result set here).
struct TShown {
  String Caption, Message, Default;
  int Left = 0, Top = 0;
  THelpContext HelpContext = THelpContext(0);
  String HelpFile;
};

TEST(MessageDialog, EachCallShowsItsDialogWhereAskedAndReturnsItsResult) {
  TDialogsLang lang;
  Application()->SetTitle(u"Recover");
  // The 211 x 103 dialog of a short text with an icon and two buttons is
  // centred at (855, 489); without an icon and with one button it is 116
  // x 85, at (902, 498).
  struct TCase {
    const char* Name;
    // The ShowMessage calls return nothing, so their entries supply mrOk themselves in order to
    // share one signature with the others.
    std::function<TModalResult(TqkCustomLang&)> Call;
    const char16_t* Caption;
    const char16_t* Default;
    // A coordinate of -1 leaves that axis centred: (10, -1) gives (10, 489) and (-1, 20) gives
    // (855, 20). Zero is a real position, which is why the origin has a case of its own.
    int Left, Top;
  } const cases[] = {
      {"MessageDlg", [](TqkCustomLang& l) { return l.MessageDlg(u"Hello", mtWarning, mbYesNo, THelpContext(0)); },
       u"Warning", u"Yes", 855, 489},
      {"MessageDlgPos, X only",
       [](TqkCustomLang& l) { return l.MessageDlgPos(u"Hello", mtWarning, mbYesNo, THelpContext(0), 10, -1); },
       u"Warning", u"Yes", 10, 489},
      {"MessageDlgPos, Y only",
       [](TqkCustomLang& l) { return l.MessageDlgPos(u"Hello", mtWarning, mbYesNo, THelpContext(0), -1, 20); },
       u"Warning", u"Yes", 855, 20},
      {"MessageDlgPos at the origin",
       [](TqkCustomLang& l) { return l.MessageDlgPos(u"Hello", mtError, mbYesNo, THelpContext(0), 0, 0, mbNo); },
       u"Error", u"No", 0, 0},
      {"ShowMessage", [](TqkCustomLang& l) { l.ShowMessage(u"Hello"); return mrOk; }, u"Recover", u"OK", 902,
       498},
      {"ShowMessagePos", [](TqkCustomLang& l) { l.ShowMessagePos(u"Hello", 5, 6); return mrOk; }, u"Recover",
       u"OK", 5, 6},
      {"ShowMessageFmt",
       [](TqkCustomLang& l) { l.ShowMessageFmt(u"%0:sl%1:s", {u"Hel", u"o"}); return mrOk; }, u"Recover", u"OK", 902,
       498},
      {"TaskMessageDlg shows no title",
       [](TqkCustomLang& l) { return l.TaskMessageDlg(u"Title", u"Hello", mtConfirmation, mbYesNo, THelpContext(0)); },
       u"Confirm", u"Yes", 855, 489},
      {"TaskMessageDlg with a default button",
       [](TqkCustomLang& l) {
         // The trailing mbNo overrides the automatic choice, which is Yes for the same buttons in
         // the entry before.
         return l.TaskMessageDlg(u"Title", u"Hello", mtConfirmation, mbYesNo, THelpContext(0), mbNo);
       },
       u"Confirm", u"No", 855, 489},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TShown shown;
    // Declared after shown, so it is destroyed first and the screen never keeps a handler that
    // refers to a dead variable.
    TWhenShown act([&](TCustomForm& form) {
      shown.Caption = form.Caption();
      shown.Message = Child<TLabel>(form, u"Message")->Caption();
      // MarksOf needs a TForm while the event delivers a TCustomForm. The cast holds as long as
      // the dialogs shown by these calls are TForms, as the result of CreateMessageDialog is.
      shown.Default = MarksOf(static_cast<TForm&>(form)).Default;
      shown.Left = form.Left();
      shown.Top = form.Top();
      // No button of a Yes/No dialog yields mrOk, so when such a call returns it, the value can
      // only have come from here.
      form.SetModalResult(mrOk);
    });
    EXPECT_EQ(c.Call(lang.Lang()), mrOk);
    EXPECT_EQ(shown.Caption, c.Caption);
    // This covers the formatting as well: %0:sl%1:s with Hel and o gives Hel, a literal l, and o.
    EXPECT_EQ(shown.Message, u"Hello");
    EXPECT_EQ(shown.Default, c.Default);
    EXPECT_EQ(shown.Left, c.Left);
    EXPECT_EQ(shown.Top, c.Top);
  }
  EXPECT_FALSE(TqkCustomLang::InitTaskDialogIndirect());
}

TEST(MessageDialog, TheHelpButtonShowsTheDialogsContextFromItsHelpFileAndKeepsTheApplications) {
  THeadlessWidgetSet widgetSet;
  // Declared after widgetSet so that it is uninstalled before the object it points to is
  // destroyed.
  TWidgetSetScope installed(widgetSet);
  TDialogsLang lang;
  Application()->SetHelpFile(u"app.chm");
  struct TCase {
    const char* Name;
    String HelpFile;
    const char16_t* Shown;
  } const cases[] = {{"the dialog's file", u"dialog.chm", u"dialog.chm"},
                     {"no file of its own: the application's", u"", u"app.chm"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    widgetSet.HelpShown.clear();
    // Starts with a value that the Help click must not leave behind, so the mrNone expected below
    // has to come from the form.
    TModalResult afterHelp = mrAbort;
    TWhenShown act([&](TCustomForm& form) {
      Child<TButton>(form, u"Help")->Click();
      afterHelp = form.ModalResult();
      form.SetModalResult(mrOk);
    });
    lang.Lang().MessageDlgPosHelp(u"?", mtInformation, {mbOK, mbHelp}, THelpContext(42), -1, -1, c.HelpFile);
    EXPECT_EQ(afterHelp, mrNone) << "Help leaves the dialog open";
    // Comparing the whole list also proves that one click asks for help exactly once. It is
    // cleared for each case because requests accumulate.
    EXPECT_EQ(widgetSet.HelpShown, (std::vector<THeadlessWidgetSet::THelpShown>{{c.Shown, HELP_CONTEXT, 42}}));
    // The first case shows help from dialog.chm, and that name must not stay behind as the
    // application's file. The second case depends on this, since it expects app.chm.
    EXPECT_EQ(Application()->HelpFile(), u"app.chm");
  }
  // The application object outlives the test, so the help file is reset for the tests that follow.
  Application()->SetHelpFile(u"");
}

}  // namespace
}  // namespace qk::test
