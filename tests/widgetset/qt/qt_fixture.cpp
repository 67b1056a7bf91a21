/*
 * Gives each test its own widget set and helps it act inside modal loops that block the test body.
 * SetUp installs the set and starts a watchdog; TearDown stops the watchdog and uninstalls the set
 * before destroying it, so the global pointer does not outlive it. Later queues an action before a
 * loop starts, and WaitActive holds it until the modal window can take input.
 */
#include "qt_fixture.h"

#include "platform/forms/forms.h"
#include "platform/forms/screen.h"

#include <QDialog>
#include <QTest>

namespace qk::test {

void QtTest::SetUp() {
  WidgetSet = std::make_unique<TTestWidgetSet>();
  SetWidgetSet(WidgetSet.get());
  FWatchdog.setInterval(10000);
  QObject::connect(&FWatchdog, &QTimer::timeout, [] {
    auto modal = QApplication::activeModalWidget();
    ADD_FAILURE() << "a modal loop was still running: "
                  << (modal ? modal->metaObject()->className() : "no modal widget") << " "
                  << (modal ? modal->windowTitle().toStdString() : "");
    // Rejecting covers Qt's own dialogs such as message boxes; the loop after it ends modal forms
    // through their models with mrAbort.
    if (auto dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    for (int i = 0; i < Screen()->CustomFormCount(); ++i)
      if (Screen()->CustomForms(i)->FormState().Contains(fsModal))
        Screen()->CustomForms(i)->SetModalResult(mrAbort);
  });
  FWatchdog.start();
}

void QtTest::TearDown() {
  FWatchdog.stop();
  SetWidgetSet(nullptr);
  WidgetSet.reset();
}

bool QtTest::WaitActive(QWidget* window) {
  return window && QTest::qWaitForWindowActive(window, 2000);
}

void QtTest::Later(std::function<void()> action) {
  // Without a modal widget the wait returns at once and the action still runs. The wait's result
  // is not used, so a slow activation delays the action by at most two seconds.
  QTimer::singleShot(0, [action = std::move(action)] {
    auto window = QApplication::activeModalWidget();
    WaitActive(window);
    action();
  });
}

}  // namespace qk::test
