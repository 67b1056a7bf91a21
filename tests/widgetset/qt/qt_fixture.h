// The Qt widget set under test: one QApplication on the offscreen platform
// for the whole test program, the widget set installed for each test, and
// helpers to reach a model's widget and to act while a modal loop runs.
#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/widgetset.h"
#include "widgetset/qt/controlpeer.h"
#include "widgetset/qt/qtwidgetset.h"

#include <QApplication>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

// A QString in a test's failure as its text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace qk::test {

// Remembers the addresses it is asked to open instead of opening them.
class TTestWidgetSet : public qt::TQtWidgetSet {
public:
  std::vector<QUrl> Opened;

protected:
  bool OpenUrl(const QUrl& url) override {
    Opened.push_back(url);
    return true;
  }
};

class QtTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The widget the control's peer shows, as the widget class it is.
  template <class TWidget = QWidget>
  static TWidget* WidgetOf(const TControl& control) {
    auto peer = dynamic_cast<qt::TQtControlPeer*>(control.Peer());
    return peer ? qobject_cast<TWidget*>(peer->Widget()) : nullptr;
  }

  // Runs action once the event loop turns again (inside a modal loop) and
  // the window in front has become the active one.
  static void Later(std::function<void()> action);
  // Waits until the window is the active one (the desktop activates
  // windows when it gets round to it).
  static bool WaitActive(QWidget* window);

  std::unique_ptr<TTestWidgetSet> WidgetSet;

private:
  // Ends whatever modal loop still runs after a while, so that a test that
  // fails to end it fails instead of hanging.
  QTimer FWatchdog;
};

}  // namespace qk::test
