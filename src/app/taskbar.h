// Progress on the program's entry in the desktop's dock or task manager: the
// launcher-entry signal that docks listen to on the session bus, naming the
// program by its desktop entry. Without a reachable session bus every call
// does nothing.
#pragma once

#include <QDBusConnection>
#include <QString>

namespace qk {

class TLauncherEntry {
public:
  // The program's desktop entry, as docks know it.
  static inline const QString DesktopEntry = QStringLiteral("application://qkrecoverstrings.desktop");

  explicit TLauncherEntry(QDBusConnection connection);
  // Completed out of Total (a Total of 0 or less shows none).
  void SetProgress(long long completed, long long total);
  void Clear();

private:
  void Send(double progress, bool visible);
  QDBusConnection FConnection;
};

void SetTaskbarProgressValue(long long Completed, long long Total);
void ClearTaskbarProgress();

}  // namespace qk
