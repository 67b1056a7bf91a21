// The dialogs on the Qt widget set (offscreen): what the user sees and
// does comes back as the call's result.
#include "dialogs/msgdlg_fixture.h"
#include "widgetset/qt/qt_fixture.h"

#include "platform/forms/application.h"
#include "platform/forms/clipbrd.h"

#include "platform/core/sysutils.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/stdctrls.h"
#include "widgetset/qt/qtconvert.h"

#include <QApplication>
#include <QClipboard>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace qk::test {
namespace {

using ShownDialog = QtTest;
using qt::FromQString;

// The push button of the window in front whose text is text.
QPushButton* ButtonShowing(const QString& text) {
  // Looked up at call time, so this works only while a dialog is up, that is, from a lambda given
  // to Later.
  auto window = QApplication::activeModalWidget();
  if (!window) return nullptr;
  // The comparison is exact and includes the accelerator marker, so callers ask for "&Nein" and
  // not "Nein".
  for (auto button : window->findChildren<QPushButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

TEST_F(ShownDialog, MessageDlgShowsTheActiveLanguagesCaptionsAndReturnsTheClickedButton) {
  TDialogsLang lang;
  lang.Use(TDialogsLang::German);
  QString title, message;
  QStringList buttons;
  // Queued before MessageDlg, which blocks until the click at the end of the lambda closes the
  // window.
  Later([&] {
    auto window = QApplication::activeModalWidget();
    ASSERT_NE(window, nullptr);
    title = window->windowTitle();
    // The icon's label holds a picture and no text, so skipping empty labels leaves the message.
    for (auto label : window->findChildren<QLabel*>())
      if (!label->text().isEmpty()) message = label->text();
    // The captions are gathered in child order, so the comparison below also checks the order of
    // the buttons.
    for (auto button : window->findChildren<QPushButton*>()) buttons << button->text();
    QTest::mouseClick(ButtonShowing(QStringLiteral("&Nein")), Qt::LeftButton);
  });
  EXPECT_EQ(lang.Lang().MessageDlg(u"Datei überschreiben?", mtWarning, mbYesNoCancel, THelpContext(0)), mrNo);
  EXPECT_EQ(title, "Warnung");
  EXPECT_EQ(message, "Datei überschreiben?");
  EXPECT_EQ(buttons, (QStringList{"&Ja", "&Nein", "Abbrechen"}));
}

TEST_F(ShownDialog, KeysAndTheCloseBoxEndTheDialogWithTheirButtonsResult) {
  TDialogsLang lang;
  // The key goes to whichever widget has the focus when the inner lambda runs. No dialog exists
  // yet while the table is being built, so the lookup cannot happen earlier. The key code is
  // captured by value because k is gone by then.
  auto key = [](int k) { return [k] { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }; };
  // With Yes/No, Esc counts as No, yet the close box gives mrCancel although there is no Cancel
  // button.
  struct TCase {
    const char* Name;
    TMsgDlgButtons Buttons;
    std::function<void()> Act;
    TModalResult Expected;
  } const cases[] = {
      {"Esc with Yes/No is No", mbYesNo, key(Qt::Key_Escape), mrNo},
      {"Enter with Yes/No is Yes", mbYesNo, key(Qt::Key_Return), mrYes},
      {"Esc with OK/Cancel", mbOKCancel, key(Qt::Key_Escape), mrCancel},
      {"Esc with OK alone is OK", {mbOK}, key(Qt::Key_Escape), mrOk},
      {"the close box", mbYesNo, [] { QApplication::activeModalWidget()->close(); }, mrCancel},
      {"Esc does nothing without a cancel button",
       mbAbortRetryIgnore,
       [] {
         // Esc must leave the dialog standing. Pending events are processed first, so that a close
         // would have taken effect before the check, and then Abort ends the call.
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
         QApplication::processEvents();
         ASSERT_NE(QApplication::activeModalWidget(), nullptr);
         QTest::mouseClick(ButtonShowing(QStringLiteral("&Abort")), Qt::LeftButton);
       },
       mrAbort},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Later(c.Act);
    EXPECT_EQ(lang.Lang().MessageDlg(u"?", mtConfirmation, c.Buttons, THelpContext(0)), c.Expected);
  }
}

TEST_F(ShownDialog, CtrlCCopiesTheDialogAndCtrlShiftCDoesNot) {
  TDialogsLang lang;
  lang.Use(TDialogsLang::German);
  QString afterShiftCopy, afterCopy;
  Later([&] {
    // A known text goes on the clipboard first, so that an unwanted copy would show.
    Clipboard()->SetAsText(u"before");
    // The shifted key has to come first, as the plain Ctrl+C replaces the text that proves nothing
    // was copied.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    afterShiftCopy = QApplication::clipboard()->text();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    afterCopy = QApplication::clipboard()->text();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  EXPECT_EQ(lang.Lang().MessageDlg(u"Fertig.", mtInformation, {mbOK}, THelpContext(0)), mrOk);
  // The expected copy is title, message and button captions between rules of 27 hyphens. Lines end
  // in CR LF, a tab follows the caption, and the last rule has no line break.
  const QString divider(27, u'-');
  EXPECT_EQ(afterShiftCopy, "before");
  EXPECT_EQ(afterCopy, divider + "\r\nInformation\r\n" + divider + "\r\nFertig.\r\n" + divider + "\r\nOK\t\r\n" + divider);
}

TEST_F(ShownDialog, TheLayoutIsMeasuredInTheDesktopsMessageFontWithTheStylesIcon) {
  TDialogsLang lang;
  const QFontMetrics metrics(QApplication::font("QMessageBox"));
  // The average letter width over the 52 letters, in whole pixels. Together with the font height
  // it is the base for the dialog units below.
  const int x = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
  const int y = metrics.height();
  const int iconSize = QApplication::style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
  const QString text = QStringLiteral("The file has changed on disk. Reload it?");
  auto dialog = lang.Lang().CreateMessageDialog(FromQString(text), mtConfirmation, mbYesNo);
  auto image = Child<TImage>(*dialog, u"Image");
  auto message = Child<TLabel>(*dialog, u"Message");
  auto yes = Child<TButton>(*dialog, u"Yes");
  // The lookups are checked before the pointers are used.
  ASSERT_TRUE(image && message && yes);
  // Horizontal units are quarters of x and vertical ones eighths of y. With x = 8 and y = 16 the
  // icon starts at 8*8/4 = 16 across and 8*16/8 = 16 down.
  EXPECT_EQ(image->BoundsRect(), (TRect{MulDiv(8, x, 4), MulDiv(8, y, 8), MulDiv(8, x, 4) + iconSize,
                                        MulDiv(8, y, 8) + iconSize}));
  // The text leaves a fixed 32 pixels for the icon, whatever size the style gives it: with x = 8
  // it starts at 16 + 32 + 20 = 68.
  EXPECT_EQ(message->Left(), MulDiv(8, x, 4) + 32 + MulDiv(10, x, 4));
  EXPECT_EQ(message->Width(), metrics.boundingRect(text).width());
  EXPECT_EQ(yes->Height(), MulDiv(14, y, 8));
  // A button is at least 50 units wide, 100 pixels with x = 8, and grows only when its caption
  // plus 8 pixels needs more.
  EXPECT_EQ(yes->Width(), std::max(MulDiv(50, x, 4), metrics.horizontalAdvance(QStringLiteral("Yes")) + 8));
  // Rendered: the icon from the style at that size, the label in the message font.
  dialog->Show();
  auto iconLabel = WidgetOf<QLabel>(*image);
  ASSERT_NE(iconLabel, nullptr);
  EXPECT_EQ(iconLabel->pixmap().size(), QSize(iconSize, iconSize));
  // The label shows the text as wide as it was measured.
  EXPECT_EQ(WidgetOf<QLabel>(*message)->fontMetrics().boundingRect(text).width(), message->Width());
  dialog->Hide();
}

TEST_F(ShownDialog, InputQueryHidesTypedTextBehindThePasswordCharacterAndReturnsIt) {
  TDialogsLang lang;
  QString selected, shown;
  bool password = false;
  Later([&] {
    // Taking the focused widget also checks that the dialog opens with the focus in the edit
    // field.
    auto edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    // Read before typing, since the first key replaces the selection.
    selected = edit->selectedText();
    QTest::keyClicks(edit, "secret");
    shown = edit->displayText();
    password = edit->echoMode() == QLineEdit::Password;
    QTest::keyClick(edit, Qt::Key_Return);
  });
  // The value goes in as the initial text and comes back as the typed one: "old" becomes "secret",
  // shown as six asterisks.
  String value = u"old";
  EXPECT_TRUE(lang.Lang().InputQuery(u"Log in", u"Password:", value, u'*'));
  EXPECT_EQ(value, u"secret");
  EXPECT_EQ(selected, "old") << "the text starts selected, so typing replaces it";
  EXPECT_TRUE(password);
  EXPECT_EQ(shown, "******");
}

TEST_F(ShownDialog, InputBoxGivesTheDefaultBackWhenNotConfirmed) {
  TDialogsLang lang;
  // The Cancel case looks its button up by the Russian caption, so this language has to be active.
  lang.Use(TDialogsLang::Russian);
  struct TCase {
    const char* Name;
    std::function<void()> Act;
  } const cases[] = {
      {"Esc", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
      {"Cancel", [] { QTest::mouseClick(ButtonShowing(QStringLiteral("Отмена")), Qt::LeftButton); }},
      {"the close box", [] { QApplication::activeModalWidget()->close(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Later([&] {
      // Text is typed before the dialog is dismissed; otherwise the default could come back simply
      // because the field was left alone.
      QTest::keyClicks(QApplication::focusWidget(), "typed");
      c.Act();
    });
    EXPECT_EQ(lang.Lang().InputBox(u"Имя", u"Введите имя:", u"default"), u"default");
  }
}

}  // namespace
}  // namespace qk::test
