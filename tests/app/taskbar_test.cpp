// Taskbar progress through the launcher-entry signal, on a private session
// bus of the test's own.
#include "app/taskbar.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace qk::test {
namespace {

// Records the launcher-entry signals its connection receives.
class TLauncherListener : public QObject {
  Q_OBJECT
public:
  struct TUpdate {
    QString app;
    QVariantMap properties;
  };
  QList<TUpdate> Updates;

public slots:
  // The name and the argument types must match the SLOT string used in connect below, which Qt
  // resolves at run time.
  void Update(const QString& app, const QVariantMap& properties) { Updates.append({app, properties}); }
};

class TaskbarProgress : public ::testing::Test {
protected:
  void SetUp() override {
    // --nofork keeps the daemon as the direct child, so TearDown can stop it through FBus.
    // --print-address=1 makes it write its address to standard output, where the first line is
    // read; waiting for that line also means that the bus has an address to connect to.
    FBus.start(QStringLiteral("dbus-daemon"),
               {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    ASSERT_TRUE(FBus.waitForStarted(5000)) << "dbus-daemon is part of the test environment";
    ASSERT_TRUE(FBus.waitForReadyRead(5000));
    Address = QString::fromUtf8(FBus.readLine()).trimmed();
  }
  void TearDown() override {
    // Qt keeps named connections in a global table until they are disconnected by name, so both
    // are dropped before the bus is stopped.
    QDBusConnection::disconnectFromBus(QStringLiteral("launcher-sender"));
    QDBusConnection::disconnectFromBus(QStringLiteral("launcher-receiver"));
    FBus.terminate();
    FBus.waitForFinished(5000);
  }
  QString Address;

private:
  QProcess FBus;
};

TEST_F(TaskbarProgress, TheDockIsToldTheFractionDoneAndWhenItIsOver) {
  // The receiver is connected before anything is sent, because D-Bus does not keep signals for
  // late listeners.
  QDBusConnection receiver = QDBusConnection::connectToBus(Address, QStringLiteral("launcher-receiver"));
  ASSERT_TRUE(receiver.isConnected());
  TLauncherListener listener;
  // The empty service and path match any sender and any object path; only the interface and the
  // signal name select.
  ASSERT_TRUE(receiver.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                               QStringLiteral("Update"), &listener,
                               SLOT(Update(QString, QVariantMap))));

  TLauncherEntry entry(QDBusConnection::connectToBus(Address, QStringLiteral("launcher-sender")));
  entry.SetProgress(25, 100);
  entry.SetProgress(150, 100);  // more than done: shown full
  entry.SetProgress(3, 0);      // no total: nothing to show
  entry.Clear();
  // Runs the event loop until the four signals have arrived, one for each call above, or five
  // seconds have passed.
  ASSERT_TRUE(QTest::qWaitFor([&] { return listener.Updates.size() == 4; }, 5000)) << listener.Updates.size();

  struct Expected {
    double progress;
    bool visible;
  };
  // 25 of 100 gives 0.25, and 150 of 100 is capped at 1.0. A total of 0 gives no fraction, so the
  // bar is hidden with progress 0, just as after Clear.
  const Expected expected[] = {{0.25, true}, {1.0, true}, {0.0, false}, {0.0, false}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto& update = listener.Updates[i];
    EXPECT_EQ(update.app, TLauncherEntry::DesktopEntry);
    EXPECT_DOUBLE_EQ(update.properties.value(QStringLiteral("progress")).toDouble(), expected[i].progress);
    EXPECT_EQ(update.properties.value(QStringLiteral("progress-visible")).toBool(), expected[i].visible);
  }
}

}  // namespace
}  // namespace qk::test

#include "taskbar_test.moc"
