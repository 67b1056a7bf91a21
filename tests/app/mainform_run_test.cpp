// Process while windows are closed under it: the progress window closed
// through the platform or by other means, the main window closed by the
// desktop, in the middle of a real run.
#include "app_fixture.h"

#include "app/splash.h"
#include "platform/forms/application.h"

#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <string>

namespace qk::test {
namespace {

// A source long enough that the run reports its count before it ends.
std::string ManyCalls() {
  std::string source;
  for (int i = 0; i < 20000; ++i)
    source += "  Caption := qkLang1.GetText('IDS_" + std::to_string(i) + "' (* 'Text " + std::to_string(i) + "' *));\n";
  return source;
}

// Runs action once, the first time the progress window shows a count: the
// run has then read part of the source and waits while events run.
void InTheMiddleOfTheRun(const std::function<void()>& action) {
  auto timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    if (!frmqkSplash || !frmqkSplash->Visible() ||
        frmqkSplash->lbActionName->Caption().find(u"Found so far") == String::npos)
      return;
    timer->stop();
    timer->deleteLater();
    action();
  });
  timer->start(0);
}

class ProcessTest : public MainWindowTest {
protected:
  // The window system's close request, as the desktop's close button or
  // Alt+F4 deliver it to the window (QWindow::close would be the program's).
  static void CloseThroughThePlatform(const TControl& form) {
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::sendEvent(WidgetOf(form)->windowHandle(), &close);
  }
};

TEST_F(ProcessTest, TheProgressWindowClosedDuringARunKeepsTheWindowDisabledAndTheNextRunWorks) {
  const String file = Source("big.pas", ManyCalls());
  struct {
    bool SplashShown = false, MainEnabled = true, MainEnabledAfterModelClose = true;
  } seen;
  InTheMiddleOfTheRun([&] {
    CloseThroughThePlatform(*frmqkSplash);
    seen.SplashShown = frmqkSplash->Visible();
    seen.MainEnabled = Form->Enabled();
    frmqkSplash->Close();  // by other means: the window goes, the run does not
    seen.MainEnabledAfterModelClose = Form->Enabled() || WidgetOf(*Form)->isEnabled();
  });
  Process(file);
  EXPECT_TRUE(seen.SplashShown) << "a window without a close box refuses the desktop's close";
  EXPECT_FALSE(seen.MainEnabled);
  EXPECT_FALSE(seen.MainEnabledAfterModelClose) << "the run must not be entered again";
  EXPECT_EQ(Form->vstResults->RootNodeCount(), 20000u);
  EXPECT_TRUE(Form->Enabled());
  EXPECT_EQ(frmqkSplash, nullptr);

  // The next run makes its window as the first did.
  Form->vstResults->SetRootNodeCount(0);
  Process(file);
  EXPECT_EQ(Form->vstResults->RootNodeCount(), 20000u);
  EXPECT_EQ(Form->gbResults->Caption(), u" Results (20000): ");
  EXPECT_TRUE(Form->Enabled());
}

TEST_F(ProcessTest, TheWindowClosedDuringARunClosesWhenTheRunEnds) {
  const String file = Source("big.pas", ManyCalls());
  bool shownDuringTheRun = false;
  InTheMiddleOfTheRun([&] {
    CloseThroughThePlatform(*Form);
    shownDuringTheRun = Form->Visible();
  });
  Process(file);
  EXPECT_TRUE(shownDuringTheRun) << "the run fills the window's results";
  EXPECT_FALSE(Form->Visible());
  EXPECT_EQ(Form->Results(), nullptr) << "closed as by its close box";
}

}  // namespace
}  // namespace qk::test
