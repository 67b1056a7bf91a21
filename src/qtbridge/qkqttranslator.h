// Translating a Qt Widgets program with the suite: create one TqkQtTranslator
// after QApplication, load the translators' file, and every window of the
// program switches language at run time, all open windows at once, with no
// retranslateUi:
//
//   QApplication app(argc, argv);
//   qk::TqkQtTranslator translator;
//   translator.LoadAllFromFile("texts.qkl");   // QKL or QKB
//   ...
//   translator.SetLanguage("Deutsch");          // every window, now and later
//
// Each window class (the window's class name; for a plain QMainWindow,
// QDialog or QWidget, its object name, as uic names a form's window) has one
// container whose owner form is the window and whose components are the
// window's objects that have an object name: widgets, menus, actions. A
// window is taken in when it is first shown: brought to the active language,
// then its texts collected, so that what the program wrote and no file gives
// is language 1 and SaveAllToFile writes the file a translator starts from.
// Objects without an object name have no key a file could use: they are not
// translated, and the first window of a class lists those that show a text
// (logging category "qk.qtbridge").
//
// The program's own messages, by string ID, and its locale settings are the
// application container's (section keys "Application."). Switching also
// makes the language's locale Qt's default (a Locales entry "Locale", else
// the language's name or code, "de" or "Deutsch") and installs Qt's own
// translations for it (standard buttons, context menus, Qt's dialogs).
//
// Everything runs on the GUI thread. Errors of the suite (a language out of
// range, an unknown language name) are raised as its exceptions to the
// caller; a window taken in while it is shown never lets one reach Qt's
// event loop: it is logged instead.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace qk {

class TqkCustomLang;
class TqkLang;
class TqkLangDispatcher;

// One per program, made after QApplication: it watches every window shown
// and keeps them all on the dispatcher's language.
class TqkQtTranslator : public QObject {
public:
  // Takes in the windows already shown; watches for every one shown later.
  explicit TqkQtTranslator(QObject* parent = nullptr);
  ~TqkQtTranslator() override;
  TqkQtTranslator(const TqkQtTranslator&) = delete;
  TqkQtTranslator& operator=(const TqkQtTranslator&) = delete;

  // ---- Windows
  // Takes a window in now, as showing it would; true once it is in. False
  // for what is no window of the program (pop-ups, Qt's own dialogs, a
  // plain Qt window without an object name).
  bool Attach(QWidget* window);
  // The container of a window's class, or of a class by name; nullptr
  // before a window of the class came. Its exclusion lists and settings
  // are the suite's (DoNotTranslate, SmartExcludeProps, TranslateType, ...).
  TqkCustomLang* ContainerOf(const QWidget* window) const;
  TqkCustomLang* Container(const QString& ownerClass) const;  // by the key its windows share

  // ---- The suite's objects behind it
  // Links every container; its events (OnLanguageChanging, OnLanguageChanged)
  // and test mode are the program's to use.
  TqkLangDispatcher& Dispatcher() const;
  // The application container: the program's messages and locales.
  TqkLang& ApplicationTexts() const;

  // ---- Languages (the dispatcher's, 1-based)
  int NumOfLanguages() const;  // of every container
  QStringList LangNames() const;  // one name per language, in language order
  // Names the languages of every container; their count becomes NumOfLanguages.
  void SetLangNames(const QStringList& names);
  int ActiveLanguage() const;  // from 1
  // Switches every window, after the dispatcher's and the containers' vetoes.
  void SetActiveLanguage(int language);
  QString Language() const;  // the active language's name
  // A name of LangNames (any letter case); ELanguageError for another.
  void SetLanguage(const QString& name);

  // ---- Language files
  // Every container loads the file (QKL, or QKB by the extension ".qkb"),
  // and so does the container of every class whose first window comes later.
  void LoadAllFromFile(const QString& fileName);
  // Every container's texts merged into the file; other forms' stay.
  void SaveAllToFile(const QString& fileName, const QString& delimiter = QStringLiteral("~!@#"));
  // Every container's record replaced in (or added to) a QKB file.
  void SaveAllToBinaryFile(const QString& fileName);

  // ---- The program's messages by string ID (the application container's)
  // TqkCustomLang::GetText and GetTextOrDefault of the application container.
  QString GetText(const QString& id) const;
  QString GetTextOrDefault(const QString& id) const;

protected:
  // Takes in each window as it is shown; when a child comes or goes in a
  // window taken in, the windows read their objects again.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct TPrivate;
  std::unique_ptr<TPrivate> d;
};

// The owner class name of the application container's keys.
inline constexpr char16_t ApplicationTextsClass[] = u"Application";

}  // namespace qk
