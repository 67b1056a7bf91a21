// The message dialog's layout in dialog base units, headless: the fixed
// text metrics (7-pixel characters, 14-pixel lines in the default font)
// make every figure exact. One unit: 7/4 pixels across, 14/8 down.
#include "dialogs_fixture.h"
#include "msgdlg_fixture.h"

#include "platform/forms/application.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/screen.h"
#include "platform/forms/stdctrls.h"

#include <gtest/gtest.h>

#include <vector>

namespace qk::test {
namespace {

TRect Bounds(const TControl* control) { return control ? control->BoundsRect() : TRect{-1, -1, -1, -1}; }
TRect At(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// Margins 14 px (8 units) both ways, spacing 18 px (10 units), buttons
// 25 px high (14 units), 7 px apart (4 units), at least 88 px wide (50
// units); the icon counts as 32 px square. The primary monitor is
// 1920 x 1080; the text wraps at 960 px.
TEST(MessageDialogLayout, ClientSizeIconMessageAndButtonRowFollowFromTheBaseUnits) {
  struct TCase {
    const char* Name;
    String Msg;
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
    TRect Form;
    TRect Image;  // {-1...} for none
    TRect Message;
    std::vector<TRect> ButtonRects;
  };
  // 60 words of 4 letters: 27 to a line of 134 characters (938 px), 3 lines.
  String longMsg;
  for (int i = 0; i < 60; ++i) longMsg += i ? u" abcd" : u"abcd";
  const TRect none{-1, -1, -1, -1};
  const TCase cases[] = {
      {"a short text beside the icon is centred on it", u"Hello", mtWarning, mbYesNo,
       At(960 - 105, 540 - 51, 211, 103), At(14, 14, 32, 32), At(64, 14, 35, 32),
       {At(14, 64, 88, 25), At(109, 64, 88, 25)}},
      {"no icon and no buttons: as wide as the text", u"Hello", mtCustom, {},
       At(960 - 31, 540 - 42, 63, 85), none, At(14, 14, 35, 14), {}},
      {"a text wider than half the screen wraps", longMsg, mtInformation, {mbOK},
       At(960 - 508, 540 - 56, 1016, 113), At(14, 14, 32, 32), At(64, 14, 938, 42),
       {At(464, 74, 88, 25)}},
      {"the button row wider than the text is centred", u"Hi", mtError, {mbYes, mbNo, mbOK, mbCancel, mbHelp},
       At(960 - 248, 540 - 51, 496, 103), At(14, 14, 32, 32), At(64, 14, 14, 32),
       {At(14, 64, 88, 25), At(109, 64, 88, 25), At(204, 64, 88, 25), At(299, 64, 88, 25),
        At(394, 64, 88, 25)}},
  };
  TDialogsLang lang;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto dialog = lang.Lang().CreateMessageDialog(c.Msg, c.Type, c.Buttons);
    EXPECT_EQ(Bounds(dialog.get()), c.Form);
    EXPECT_EQ(Bounds(Child<TImage>(*dialog, u"Image")), c.Image);
    EXPECT_EQ(Bounds(Child<TLabel>(*dialog, u"Message")), c.Message);
    std::vector<TRect> buttons;
    for (int i = 0; i < dialog->ComponentCount(); ++i)
      if (auto button = As<TButton>(dialog->Components(i))) buttons.push_back(Bounds(button));
    EXPECT_EQ(buttons, c.ButtonRects);
  }
}

TEST(MessageDialogLayout, TheWidestCaptionOfTheActiveLanguageSetsTheButtonWidth) {
  TDialogsLang lang;
  // "Yes to All" is 70 px: 88 stays; "Nein für alle" is 91 px: 99.
  struct TCase {
    TDialogsLang::TLanguage Language;
    int Width;
  } const cases[] = {{TDialogsLang::English, 88}, {TDialogsLang::German, 99}, {TDialogsLang::Russian, 92}};
  for (const auto& c : cases) {
    lang.Use(c.Language);
    auto dialog = lang.Lang().CreateMessageDialog(u"?", mtConfirmation, {mbYesToAll, mbNoToAll});
    for (const char16_t* name : {u"Yes_To_All", u"No_To_All"})
      EXPECT_EQ(Child<TButton>(*dialog, name)->Width(), c.Width) << c.Language;
  }
}

TEST(MessageDialogLayout, CaptionIconAndControlsByMessageType) {
  TDialogsLang lang;
  lang.Use(TDialogsLang::Russian);
  Application()->SetTitle(u"Recover");
  struct TCase {
    TMsgDlgType Type;
    const char16_t* Caption;
    TSystemIcon Icon;
  } const cases[] = {{mtWarning, u"Предупреждение", siWarning},
                     {mtError, u"Ошибка", siError},
                     {mtInformation, u"Информация", siInformation},
                     {mtConfirmation, u"Подтверждение", siQuestion},
                     {mtCustom, u"Recover", siNone}};
  for (const auto& c : cases) {
    auto dialog = lang.Lang().CreateMessageDialog(u"Текст", c.Type, {mbOK});
    EXPECT_EQ(dialog->Caption(), c.Caption);
    auto image = Child<TImage>(*dialog, u"Image");
    EXPECT_EQ(image ? image->Picture()->SystemIcon() : siNone, c.Icon) << c.Type;
    EXPECT_EQ(dialog->BorderStyle(), bsDialog);
    EXPECT_TRUE(dialog->KeyPreview());
    EXPECT_EQ(dialog->Owner(), Application());
    auto message = Child<TLabel>(*dialog, u"Message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Caption(), u"Текст");
    EXPECT_TRUE(message->WordWrap());
    EXPECT_TRUE(message->Transparent());
    EXPECT_EQ(message->Layout(), tlCenter);
  }
}

TEST(MessageDialogLayout, TheDialogIsCentredOnTheMonitorOfTheActiveForm) {
  // Two monitors side by side, the second one primary.
  THeadlessWidgetSet monitors;
  TWidgetSetScope installed(monitors);
  monitors.MonitorList = {{{0, 0, 1600, 900}, {0, 0, 1600, 860}, false},
                          {{1600, -100, 3520, 980}, {1600, -100, 3520, 940}, true}};
  Screen()->UpdateMonitors();
  TDialogsLang lang;
  // 211 x 103 as in the first layout case.
  auto centreOn = [](int left, int top, int width, int height) {
    return At(left + width / 2 - 105, top + height / 2 - 51, 211, 103);
  };
  EXPECT_EQ(Bounds(lang.Lang().CreateMessageDialog(u"Hello", mtWarning, mbYesNo).get()),
            centreOn(1600, -100, 1920, 1080))
      << "no active form: the primary monitor";
  {
    TForm active(nullptr);
    active.SetBounds(100, 100, 400, 300);
    active.Show();
    ASSERT_EQ(Screen()->ActiveCustomForm(), &active);
    EXPECT_EQ(Bounds(lang.Lang().CreateMessageDialog(u"Hello", mtWarning, mbYesNo).get()),
              centreOn(0, 0, 1600, 900));
    // Mostly on the second monitor.
    active.SetBounds(1500, 200, 400, 300);
    EXPECT_EQ(Bounds(lang.Lang().CreateMessageDialog(u"Hello", mtWarning, mbYesNo).get()),
              centreOn(1600, -100, 1920, 1080));
    // On no monitor: the nearest one.
    active.SetBounds(-900, 300, 400, 300);
    EXPECT_EQ(Bounds(lang.Lang().CreateMessageDialog(u"Hello", mtWarning, mbYesNo).get()),
              centreOn(0, 0, 1600, 900));
    active.SetBounds(4000, 2000, 400, 300);
    EXPECT_EQ(Bounds(lang.Lang().CreateMessageDialog(u"Hello", mtWarning, mbYesNo).get()),
              centreOn(1600, -100, 1920, 1080));
  }
}

}  // namespace
}  // namespace qk::test
