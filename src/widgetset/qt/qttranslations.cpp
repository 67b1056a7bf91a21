#include "widgetset/qt/qttranslations.h"

#include "widgetset/qt/qtconvert.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <map>

namespace qk::qt {

namespace {

// Translators loaded so far, by the name of the locale they were loaded for
// (none where Qt has no translations for it), so that a switch back to a
// language reads no file again. Children of the application: they go with it.
struct TLoaded {
  QPointer<QTranslator> Translator;
  bool None = false;
};
std::map<QString, TLoaded> Loaded;
// The one installed of them.
QPointer<QTranslator> Installed;

void RemoveInstalled() {
  if (Installed) QCoreApplication::removeTranslator(Installed);
  Installed = nullptr;
}

QTranslator* TranslatorFor(const QLocale& locale) {
  TLoaded& loaded = Loaded[locale.name()];
  if (loaded.Translator || loaded.None) return loaded.Translator;
  auto translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    loaded.Translator = translator;
  } else {
    delete translator;
    loaded.None = true;
  }
  return loaded.Translator;
}

}  // namespace

bool InstallQtTranslations(StringView languageTag) {
  const QLocale locale(ToQString(languageTag));
  // An unknown tag is the C locale, whose language is English too.
  QTranslator* translator =
      locale.language() == QLocale::English || locale.language() == QLocale::C ? nullptr : TranslatorFor(locale);
  if (translator == Installed) return translator != nullptr;
  RemoveInstalled();
  if (!translator) return false;
  QCoreApplication::installTranslator(translator);
  Installed = translator;
  return true;
}

}  // namespace qk::qt
