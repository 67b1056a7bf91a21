// The dialogs on the Qt widget set (offscreen): what the user sees and
// does comes back as the call's result.
#include "dialogs_fixture.h"
#include "widgetset/qt/qt_fixture.h"

#include "platform/forms/application.h"
#include "platform/forms/clipbrd.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace qk::test {
namespace {

using ShownDialog = QtTest;

// The push button of the window in front whose text is text.
QPushButton* ButtonShowing(const QString& text) {
  auto window = QApplication::activeModalWidget();
  if (!window) return nullptr;
  for (auto button : window->findChildren<QPushButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

TEST_F(ShownDialog, MessageDlgShowsTheActiveLanguagesCaptionsAndReturnsTheClickedButton) {
  TDialogsLang lang;
  lang.Use(TDialogsLang::German);
  QString title, message;
  QStringList buttons;
  Later([&] {
    auto window = QApplication::activeModalWidget();
    ASSERT_NE(window, nullptr);
    title = window->windowTitle();
    for (auto label : window->findChildren<QLabel*>())
      if (!label->text().isEmpty()) message = label->text();
    for (auto button : window->findChildren<QPushButton*>()) buttons << button->text();
    QTest::mouseClick(ButtonShowing(QStringLiteral("&Nein")), Qt::LeftButton);
  });
  EXPECT_EQ(lang.Lang().MessageDlg(u"Datei überschreiben?", mtWarning, mbYesNoCancel, THelpContext(0)), mrNo);
  EXPECT_EQ(title, "Warnung");
  EXPECT_EQ(message, "Datei überschreiben?");
  EXPECT_EQ(buttons, (QStringList{"&Ja", "&Nein", "Abbrechen"}));
}

}  // namespace
}  // namespace qk::test
