// The input box's model, headless: its layout in base units of the form's
// font (7-pixel characters, 14-pixel lines), its texts, and what it returns.
#include "msgdlg_fixture.h"

#include "platform/core/rtti.h"
#include "platform/forms/stdctrls.h"

#include <gtest/gtest.h>

#include <vector>

namespace qk::test {
namespace {

// Takes a size and gives edges: At(14, 33, 184, 22) ends at 198 across and 55 down.
TRect At(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// Collects the form's components of type T in their order on the form. The tests rely on that
// order: of the buttons, OK comes first and Cancel second.
template <class T>
std::vector<T*> ControlsOf(const TComponent& form) {
  std::vector<T*> controls;
  for (int i = 0; i < form.ComponentCount(); ++i)
    if (auto control = As<T>(form.Components(i))) controls.push_back(control);
  return controls;
}

// Buttons 88 px (50 units) wide and 25 px (14 units) high; margins 14 px
// (8 units); the client is 2 x 88 + 36 = 212 px wide unless the prompt needs more.
TEST(InputQueryLayout, ThePromptWidensTheBoxOnlyWhenItDoesNotFit) {
  struct TCase {
    const char* Name;
    String Prompt;
    // In the first case the edit takes the client less both margins, 212 - 28 = 184, and the
    // buttons with their gap of 8 fill the same width. The long prompt needs 280 + 28 = 308, and
    // 36 more make 344; the button row is centred in that, (344 - 184) / 2 = 80. A second line of
    // text moves all below it down by 14.
    TRect Client, Prompt_, Edit, Ok, Cancel;
  } const cases[] = {
      {"a short prompt", u"Name:", At(0, 0, 212, 108), At(14, 14, 35, 14), At(14, 33, 184, 22),
       At(14, 70, 88, 25), At(110, 70, 88, 25)},
      // 40 characters, 280 px: 14 + 280 + 14 is not less than 212.
      {"a long prompt", String(40, u'w'), At(0, 0, 344, 108), At(14, 14, 280, 14), At(14, 33, 316, 22),
       At(80, 70, 88, 25), At(176, 70, 88, 25)},
      {"a prompt of two lines", u"First line\r\nSecond", At(0, 0, 212, 122), At(14, 14, 70, 28),
       At(14, 47, 184, 22), At(14, 84, 88, 25), At(110, 84, 88, 25)},
  };
  TDialogsLang lang;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Proves that the callback ran. Without it, a box that never appeared would pass with nothing
    // checked.
    bool shown = false;
    // InputQuery comes back when the box is closed, so its controls have to be examined from this
    // callback while it is up.
    TWhenShown inspect([&](TCustomForm& form) {
      shown = true;
      EXPECT_EQ(form.Caption(), u"Query");
      EXPECT_EQ(form.BorderStyle(), bsDialog);
      EXPECT_EQ(form.Position(), poScreenCenter);
      EXPECT_EQ(form.Width(), c.Client.Width());
      EXPECT_EQ(form.Height(), c.Client.Height());
      auto labels = ControlsOf<TLabel>(form);
      auto edits = ControlsOf<TEdit>(form);
      auto buttons = ControlsOf<TButton>(form);
      // A failed ASSERT leaves the callback at once, which keeps the indexing below within the
      // vectors.
      ASSERT_EQ(labels.size(), 1u);
      ASSERT_EQ(edits.size(), 1u);
      ASSERT_EQ(buttons.size(), 2u);
      EXPECT_EQ(labels[0]->BoundsRect(), c.Prompt_);
      EXPECT_TRUE(labels[0]->WordWrap());
      // The label may grow to the client's width less the two margins of 14.
      EXPECT_EQ(labels[0]->Constraints()->MaxWidth(), c.Client.Width() - 28);
      EXPECT_EQ(edits[0]->BoundsRect(), c.Edit);
      EXPECT_EQ(buttons[0]->BoundsRect(), c.Ok);
      EXPECT_EQ(buttons[1]->BoundsRect(), c.Cancel);
    });
    String value;
    lang.Lang().InputQuery(u"Query", c.Prompt, value);
    EXPECT_TRUE(shown);
  }
}

TEST(InputQuery, TheEditStartsFromValueAndOKReturnsWhatItHolds) {
  TDialogsLang lang;
  lang.Use(TDialogsLang::German);
  // Only mrOk counts as acceptance. Any other way of closing, such as mrAbort, gives the same
  // result as Cancel.
  struct TCase {
    const char* Name;
    TModalResult Result;
    bool Expected;
    const char16_t* Value;
  } const cases[] = {
      {"OK", mrOk, true, u"edited"},
      {"Cancel", mrCancel, false, u"start"},
      {"closed otherwise", mrAbort, false, u"start"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Runs for both calls in the loop, InputQuery and InputBox, so both must open with the same
    // start text and the same settings.
    TWhenShown act([&](TCustomForm& form) {
      auto edit = ControlsOf<TEdit>(form).at(0);
      EXPECT_EQ(edit->Text(), u"start");
      EXPECT_EQ(edit->PasswordChar(), u'*');
      EXPECT_EQ(edit->MaxLength(), 255);
      EXPECT_TRUE(edit->AutoSelect());
      EXPECT_EQ(form.ActiveControl(), edit);
      auto buttons = ControlsOf<TButton>(form);
      EXPECT_EQ(buttons.at(0)->Caption(), u"OK");
      // In the VCL model the default button answers Enter and the cancel button, below, answers
      // Escape.
      EXPECT_TRUE(buttons.at(0)->Default());
      EXPECT_EQ(buttons.at(0)->ModalResult(), mrOk);
      EXPECT_EQ(buttons.at(1)->Caption(), u"Abbrechen");
      EXPECT_TRUE(buttons.at(1)->Cancel());
      EXPECT_EQ(buttons.at(1)->ModalResult(), mrCancel);
      // The text is changed in each case, including the cancelled ones, to show that an edit is
      // dropped unless OK was chosen.
      edit->SetText(u"edited");
      form.SetModalResult(c.Result);
    });
    String value = u"start";
    EXPECT_EQ(lang.Lang().InputQuery(u"Query", u"Name:", value, u'*'), c.Expected);
    // The variable is written on OK and otherwise keeps "start".
    EXPECT_EQ(value, c.Value);
    // InputBox has no success flag: it returns the edited text on OK and the given default
    // otherwise.
    EXPECT_EQ(lang.Lang().InputBox(u"Query", u"Name:", u"start", u'*'), c.Value);
  }
}

TEST(InputQuery, TextsPassTheValueHookAndTheResultIsReadWithoutUTF8RoundTrip) {
  TDialogsLang lang;
  lang.Lang().SetStoreAsUTF8(true);
  std::vector<String> seen;
  // Records each text the box sends through the hook as class, property and value, and leaves the
  // text itself unchanged.
  TranslateValueHook = [&](TObject* target, const TPropInfo* prop, String& text) {
    seen.push_back(target->ClassName() + u"." + prop->Name() + u"=" + text);
  };
  // A lone surrogate would not survive a trip through UTF-8.
  const String typed = u"x\xD800y";
  TWhenShown act([&](TCustomForm& form) {
    ControlsOf<TEdit>(form).at(0)->SetText(typed);
    form.SetModalResult(mrOk);
  });
  String value = u"v";
  const bool ok = lang.Lang().InputQuery(u"Query", u"Name:", value);
  // The hook outlives this test and refers to its local list, so it is removed before the list
  // goes away.
  TranslateValueHook = nullptr;
  EXPECT_TRUE(ok);
  EXPECT_EQ(value, typed);
  // The setting must be unchanged after the call, even though the typed text came back without
  // conversion.
  EXPECT_TRUE(lang.Lang().StoreAsUTF8());
  // The order is that in which the box sets its texts. The start value passes the hook like the
  // captions do, but what the user typed is not in the list.
  EXPECT_EQ(seen, (std::vector<String>{u"TForm.Caption=Query", u"TLabel.Caption=Name:", u"TEdit.Text=v",
                                        u"TButton.Caption=OK", u"TButton.Caption=Cancel"}));
}

}  // namespace
}  // namespace qk::test
