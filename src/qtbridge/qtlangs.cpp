#include "qtbridge/qtlangs_p.h"

#include "qtbridge/qtlocale_p.h"
#include "qtbridge/qtproxies_p.h"
#include "runtime/langdispatcher.h"
#include "runtime/languagetag.h"
#include "widgetset/qt/qtconvert.h"
#include "widgetset/qt/qttranslations.h"

namespace qk::qtbridge {

// Qt's texts are Unicode, whatever the language: a new file is written in UTF-8.
TqkQtFormLang::TqkQtFormLang(TQtFormProxy& form) : TqkLangLinked(&form) { SetStoreAsUTF8(true); }

TQtFormProxy& TqkQtFormLang::Form() const { return *static_cast<TQtFormProxy*>(Owner()); }

namespace {

// While the engine works on a class's windows one at a time: the class's
// OnChangeLanguage is held back until the last run, and afterwards no
// window is worked on, also when the engine raises.
class THeldBack {
public:
  explicit THeldBack(TqkQtFormLang& lang) : FLang(lang), FEvent(std::move(lang.OnChangeLanguage)) {
    lang.OnChangeLanguage = nullptr;
  }
  THeldBack(const THeldBack&) = delete;
  THeldBack& operator=(const THeldBack&) = delete;
  ~THeldBack() {
    FLang.Form().WorkOn(nullptr);
    FLang.OnChangeLanguage = std::move(FEvent);
  }
  void Release() { FLang.OnChangeLanguage = FEvent; }

private:
  TqkQtFormLang& FLang;
  TNotifyEvent FEvent;
};

}  // namespace

void TqkQtFormLang::ChangeLanguage() {
  const std::vector<QWidget*> windows = Form().Windows();
  THeldBack held(*this);
  for (std::size_t i = 0; i + 1 < windows.size(); ++i) {
    Form().WorkOn(windows[i]);
    TqkLangLinked::ChangeLanguage();
  }
  Form().WorkOn(windows.empty() ? nullptr : windows.back());
  held.Release();
  TqkLangLinked::ChangeLanguage();
}

void TqkQtFormLang::TakeIn(QWidget* window) {
  THeldBack held(*this);
  Form().WorkOn(window);
  TqkLangLinked::ChangeLanguage();
  BuildList();
}

TqkQtApplicationLang::TqkQtApplicationLang(TComponent* owner) : TqkLang(owner) { SetStoreAsUTF8(true); }

void TqkQtApplicationLang::ChangeLanguage() {
  TqkLang::ChangeLanguage();
  const String tag = LangDispatcher() ? LanguageTag(*LangDispatcher(), ActiveLanguage())
                                      : LanguageTag(*this, ActiveLanguage());
  ApplyQtLocale(tag.empty() ? FProgramLocale : QLocale(qt::ToQString(tag)));
  qt::InstallQtTranslations(tag);
}

}  // namespace qk::qtbridge
