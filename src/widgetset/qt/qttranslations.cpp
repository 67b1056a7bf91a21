#include "widgetset/qt/qttranslations.h"

#include "widgetset/qt/qtconvert.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace qk::qt {

namespace {

// The one installed translator of the process, a child of the application,
// so that it goes with it.
QPointer<QTranslator> Installed;

void RemoveInstalled() {
  if (!Installed) return;
  QCoreApplication::removeTranslator(Installed);
  delete Installed;
}

}  // namespace

bool InstallQtTranslations(StringView languageTag) {
  const QLocale locale(ToQString(languageTag));
  // An unknown tag is the C locale, whose language is English too.
  if (locale.language() == QLocale::English || locale.language() == QLocale::C) {
    RemoveInstalled();
    return false;
  }
  auto translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    RemoveInstalled();
    return false;
  }
  if (Installed && Installed->filePath() == translator->filePath()) {
    delete translator;
    return true;
  }
  RemoveInstalled();
  QCoreApplication::installTranslator(translator);
  Installed = translator;
  return true;
}

}  // namespace qk::qt
