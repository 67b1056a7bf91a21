// The main window from the keyboard, with real key events through Qt: the
// key that closes an error box stays with the box.
#include "app_fixture.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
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

}  // namespace
}  // namespace qk::test
