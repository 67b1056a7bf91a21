// The main window from the keyboard, with real key events through Qt: the
// key that closes an error box stays with the box; a label's mnemonic, F1,
// Enter in the file box, the option editor.
#include "app_fixture.h"

#include "platform/core/utf.h"
#include "platform/forms/application.h"
#include "widgetset/qt/qtconvert.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

namespace qk::test {
namespace {

// Counts the error boxes that show while an action runs and closes each with
// Enter, as a user would; after a few, a box that opened another is closed
// without a key, so that the fault fails the test instead of hanging it.
class TEnterOnEveryBox : public QObject {
public:
  int Run(const std::function<void()>& action) {
    qApp->installEventFilter(this);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [this] { PressOnBox(); });
    poll.start(5);
    action();
    poll.stop();
    qApp->removeEventFilter(this);
    return FShown;
  }
  QString LastText;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched)) ++FShown;
    return false;
  }

private:
  void PressOnBox() {
    auto box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || box->property("pressed").toBool()) return;
    // The key goes where the user's would: to the box, once it has the focus.
    auto focused = QApplication::focusWidget();
    if (!focused || focused->window() != box) return;
    box->setProperty("pressed", true);
    LastText = box->text();
    if (FShown > 3)
      box->reject();
    else
      QTest::keyClick(focused, Qt::Key_Return);
  }

  int FShown = 0;
};

TEST_F(MainWindowTest, EnterClosingAFailedExportsBoxDoesNotExportAgain) {
  Process(Source("unit1.pas", "GetText('IDS_1' (* 'Hello' *));\n"));
  FillOptions(Dir.FileName("missing/out.qkl"), u"TfrmMain", u"English", u"~!@#", u"False");
  TEnterOnEveryBox boxes;
  const int shown = boxes.Run([&] { QTest::mouseClick(WidgetOf(*Form->btCreateQKL), Qt::LeftButton); });
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(boxes.LastText, "Unable to write to " + QString::fromStdString(Dir.Path("missing/out.qkl").string()) +
                                "\nNo such file or directory.");
  EXPECT_FALSE(std::filesystem::exists(Dir.Path("missing")));
}

TEST_F(MainWindowTest, EnterClosingAFailedRunsBoxDoesNotRunAgain) {
  Form->edSourceFile->SetText(Source("unit1.pas", "GetText('IDS_1' (* 'Hello' *));\n"));
  Form->memReplaceMethods->Lines()->SetText(u"Get(Text");
  TEnterOnEveryBox boxes;
  EXPECT_EQ(boxes.Run([&] { QTest::mouseClick(WidgetOf(*Form->btProcess), Qt::LeftButton); }), 1);
  EXPECT_TRUE(Form->Enabled());
}

// The focused widget's model, by name.
String FocusedControl() {
  auto peer = qt::TQtControlPeer::Find(QApplication::focusWidget());
  return peer ? peer->Control().Name() : u"(none)";
}

TEST_F(MainWindowTest, AltAndALabelsLetterFocusesItsControl) {
  auto label = WidgetOf<QLabel>(*As<TControl>(Form->FindComponent(u"Label1")));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "&Source file:") << "the mnemonic shows as the style shows mnemonics";
  EXPECT_EQ(label->buddy(), WidgetOf(*Form->edSourceFile));
  Form->memReplaceMethods->SetFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(FocusedControl(), u"edSourceFile");
  EXPECT_EQ(Form->ActiveControl(), Form->edSourceFile);
}

TEST_F(MainWindowTest, F1OpensTheHelpAsHelpDoes) {
  Application()->SetHelpFile(Utf8ToString(QK_HELP_SOURCE));
  Form->memReplaceMethods->SetFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  Application()->SetHelpFile(u"");
  ASSERT_EQ(WidgetSet->Opened.size(), 1u) << "once: the pop-up menu's item for Help shows the key only";
  EXPECT_EQ(WidgetSet->Opened[0], QUrl::fromLocalFile(QStringLiteral(QK_HELP_SOURCE)));
}

TEST_F(MainWindowTest, HelpThatCannotBeShownSaysSoInOneBox) {
  Application()->SetHelpFile(u"/nonexistent/qkrecoverstrings.html");
  Form->memReplaceMethods->SetFocus();
  TEnterOnEveryBox boxes;
  EXPECT_EQ(boxes.Run([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1); }), 1);
  Application()->SetHelpFile(u"");
  EXPECT_EQ(boxes.LastText, "Cannot open the help file \"/nonexistent/qkrecoverstrings.html\".");
  EXPECT_TRUE(WidgetSet->Opened.empty());
}

TEST_F(MainWindowTest, EnterInTheFileBoxPressesProcessWhenItCanBePressed) {
  const String file = Source("unit1.pas", "GetText('IDS_1' (* 'One' *));\n");
  auto box = WidgetOf(*Form->edSourceFile);
  QTest::mouseClick(box, Qt::LeftButton);
  QTest::keyClicks(QApplication::focusWidget(), qt::ToQString(Dir.FileName("missing.pas")));
  TEnterOnEveryBox boxes;
  EXPECT_EQ(boxes.Run([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }), 0);
  EXPECT_EQ(Form->vstResults->RootNodeCount(), 0u) << "Process is disabled for a missing file";

  Form->edSourceFile->SetText(u"");
  QTest::keyClicks(QApplication::focusWidget(), qt::ToQString(file));
  ASSERT_TRUE(Form->btProcess->Enabled());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(Form->vstResults->RootNodeCount(), 1u);
  EXPECT_EQ(Form->edSourceFile->Text(), file);
}

TEST_F(MainWindowTest, AnOptionIsEditedOnOneClickOrByTypingIntoItsRow) {
  Process(Source("unit1.pas", "GetText('IDS_1' (* 'One' *));\n"));
  ASSERT_TRUE(WaitActive(WidgetOf(*Form))) << "the window is the active one again after the run";
  auto table = WidgetOf<QTableView>(*Form->vleQKLOptions);
  ASSERT_NE(table, nullptr);
  auto clickValue = [table](int row) {
    const QRect cell = table->visualRect(table->model()->index(row - 1, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  };
  // One click opens the language name's editor; what is typed replaces the value.
  clickValue(3);
  ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "no editor after one click";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), "Deutsch");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // The editor hands its text over once the event loop turns.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Form->vleQKLOptions->Cells(1, 3) == u"Deutsch"; }, 2000));

  // The file name's box takes what is typed, also when the focus came from
  // another control, and keeps it when another row is clicked.
  Form->memReplaceMethods->SetFocus();
  const QRect fileCell = table->visualRect(table->model()->index(0, 1));
  QTest::mouseClick(table->viewport()->childAt(fileCell.topLeft() + QPoint(4, 4)), Qt::LeftButton);
  QTest::keyClicks(QApplication::focusWidget(), "/tmp/out.qkl");
  clickValue(2);
  EXPECT_EQ(Form->vleQKLOptions->Cells(1, 1), u"/tmp/out.qkl");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

  // Typing into the selected row starts its editor with what is typed.
  clickValue(4);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  ASSERT_EQ(QApplication::focusWidget(), table) << "the row stays selected, not edited";
  QTest::keyClicks(table, "|");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Form->vleQKLOptions->Cells(1, 4) == u"|"; }, 2000));
}

}  // namespace
}  // namespace qk::test
