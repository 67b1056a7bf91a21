// The containers of a Qt program. A window class's container switches with
// the suite's engine once for each open window of the class, so that every
// window of one class shares the class's texts; the program's own container
// (its messages by string ID and its locales) moves Qt's locale along when
// it switches, before any window does.
#pragma once

#include "runtime/qkcomp.h"
#include "runtime/qklnglnk.h"

#include <QLocale>

class QWidget;

namespace qk::qtbridge {

class TQtFormProxy;

// A linked container: a window class keeps no dialog captions or locales of
// its own, so its sections in a language file are its texts alone.
class TqkQtFormLang : public TqkLangLinked {
public:
  explicit TqkQtFormLang(TQtFormProxy& form);

  TQtFormProxy& Form() const;
  // The engine on every open window of the class in turn; OnChangeLanguage
  // fires once, after the last.
  void ChangeLanguage() override;
  // A window of the class that opens: brought to the active language (the
  // texts a file gives it, language 1's too), then its texts collected, so
  // that what the program wrote and no file gives becomes language 1.
  void TakeIn(QWidget* window);
};

class TqkQtApplicationLang : public TqkLang {
public:
  explicit TqkQtApplicationLang(TComponent* owner);
  // The suite's engine (the Locales list where ChangeLocales is set), then
  // Qt's default locale, every window's locale and Qt's own translations.
  void ChangeLanguage() override;

private:
  QLocale FProgramLocale;  // where no language names a locale
};

}  // namespace qk::qtbridge
