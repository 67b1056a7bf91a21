#include "app/taskbar.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QVariantMap>

#include <algorithm>

namespace qk {

TLauncherEntry::TLauncherEntry(QDBusConnection connection) : FConnection(std::move(connection)) {}

void TLauncherEntry::SetProgress(long long completed, long long total) {
  if (total <= 0) {
    Clear();
    return;
  }
  Send(std::clamp(static_cast<double>(completed) / static_cast<double>(total), 0.0, 1.0), true);
}

void TLauncherEntry::Clear() { Send(0.0, false); }

void TLauncherEntry::Send(double progress, bool visible) {
  if (!FConnection.isConnected()) return;
  // The object path only has to be unique to the process.
  const QString path =
      QStringLiteral("/com/canonical/unity/launcherentry/%1").arg(QCoreApplication::applicationPid());
  QDBusMessage signal =
      QDBusMessage::createSignal(path, QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
  signal << DesktopEntry
         << QVariantMap{{QStringLiteral("progress"), progress}, {QStringLiteral("progress-visible"), visible}};
  FConnection.send(signal);
}

// Qt keeps the session bus connection (an unconnected one when the desktop
// has none); asking each time leaves its lifetime to Qt.
void SetTaskbarProgressValue(long long Completed, long long Total) {
  TLauncherEntry(QDBusConnection::sessionBus()).SetProgress(Completed, Total);
}

void ClearTaskbarProgress() { TLauncherEntry(QDBusConnection::sessionBus()).Clear(); }

}  // namespace qk
