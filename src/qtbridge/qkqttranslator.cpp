/*
 * Puts the windows of a Qt program under one language dispatcher. An application-wide event filter
 * passes a window being shown to Attach, which finds its owner class, gives that class a form
 * proxy and a language container if it has none, and has the container take the window in. One map
 * leads from window to class name, another from class name to proxy and container; a window's
 * destruction clears just the first. The language and file methods convert strings and forward to
 * the dispatcher.
 */
#include "qtbridge/qkqttranslator.h"

#include "qtbridge/qtclasses_p.h"
#include "qtbridge/qtlangs_p.h"
#include "qtbridge/qtproxies_p.h"
#include "qtbridge/qtwindows_p.h"
#include "runtime/langdispatcher.h"
#include "widgetset/qt/qtconvert.h"

#include <QApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QWidget>

#include <map>
#include <unordered_map>

Q_LOGGING_CATEGORY(QkQtBridge, "qk.qtbridge")

namespace qk {

using qtbridge::TQtFormProxy;
using qtbridge::TqkQtFormLang;

namespace {

// The owner of the application container: a class of its own name, no texts.
const TClassInfo& ApplicationClass() {
  static const TClassInfo cls(ApplicationTextsClass, qtforms::TDescribedComponent::StaticClass(), TPublishedDecls{});
  return cls;
}

QString Q(const String& text) { return qt::ToQString(text); }

}  // namespace

// The dispatcher is declared first and so destroyed last, because the containers below are linked
// to it and unlink as they are destroyed.
struct TqkQtTranslator::TPrivate {
  struct TWindowClass {
    std::unique_ptr<TQtFormProxy> Form;
    TqkQtFormLang* Lang = nullptr;  // owned by the form
  };

  TqkLangDispatcher Dispatcher{nullptr};
  std::unique_ptr<qtforms::TDescribedComponent> ApplicationOwner =
      std::make_unique<qtforms::TDescribedComponent>(nullptr, &ApplicationClass());
  qtbridge::TqkQtApplicationLang* Application = new qtbridge::TqkQtApplicationLang(ApplicationOwner.get());
  std::map<String, TWindowClass> Classes;
  std::unordered_map<const QWidget*, String> Windows;  // the owner class of each window taken in

  // Child events also reach objects that are not widgets, such as a layout, so this climbs to the
  // nearest widget parent before asking for its window. An object with no widget above it, like
  // the application itself, gives false.
  bool InWindowTakenIn(const QObject* object) const {
    while (object && !object->isWidgetType()) object = object->parent();
    return object && Windows.contains(static_cast<const QWidget*>(object)->window());
  }

  // Attach fills both maps together, so a name found in Windows has its entry in Classes and the
  // subscript adds none. Null means the window was not taken in.
  TWindowClass* ClassOf(const QWidget* window) {
    auto found = Windows.find(window);
    return found == Windows.end() ? nullptr : &Classes[found->second];
  }
};

TqkQtTranslator::TqkQtTranslator(QObject* parent) : QObject(parent), d(std::make_unique<TPrivate>()) {
  d->Application->SetLangDispatcher(&d->Dispatcher);
  qApp->installEventFilter(this);
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) Attach(window);
}

TqkQtTranslator::~TqkQtTranslator() {
  // qApp is null when the application object has gone first. The filter comes off before the
  // containers go, so that no event finds them half destroyed.
  if (qApp) qApp->removeEventFilter(this);
  // The containers unlink from the dispatcher as they go.
  d->Classes.clear();
  d->ApplicationOwner.reset();
}

bool TqkQtTranslator::Attach(QWidget* window) {
  if (!window) return false;
  if (d->Windows.contains(window)) return true;
  const std::optional<String> owner = qtbridge::OwnerClassOf(window);
  if (!owner) return false;
  // The subscript creates an empty entry for a new class; the missing Form is what marks this
  // window as the class's first.
  TPrivate::TWindowClass& cls = d->Classes[*owner];
  const bool first = !cls.Form;
  if (first) cls.Form = std::make_unique<TQtFormProxy>(qtbridge::QtFormClassOf(window->metaObject(), *owner));
  cls.Form->AddWindow(window);
  d->Windows.emplace(window, *owner);
  // ClassOf finds the class through Windows, so the erase has to come last. Without it, a new
  // window at the same address would count as taken in. The entry in Classes stays, and a later
  // window of the class reuses its container.
  connect(window, &QObject::destroyed, this, [this, window] {
    if (TPrivate::TWindowClass* of = d->ClassOf(window)) of->Form->RemoveWindow(window);
    d->Windows.erase(window);
  });
  if (first) {
    cls.Lang = new TqkQtFormLang(*cls.Form);
    // Linking loads the file the dispatcher names, if any.
    cls.Lang->SetLangDispatcher(&d->Dispatcher);
  }
  cls.Lang->TakeIn(window);
  if (first) {
    const std::vector<String> unnamed = qtbridge::UnnamedTexts(window, 5);
    if (!unnamed.empty()) {
      QStringList shown;
      for (const String& text : unnamed) shown << Q(text);
      qCWarning(QkQtBridge).noquote() << Q(*owner) + QStringLiteral(": objects without an object name are not translated:")
                                      << shown.join(QStringLiteral(", "));
    }
  }
  return true;
}

TqkCustomLang* TqkQtTranslator::ContainerOf(const QWidget* window) const {
  const TPrivate::TWindowClass* cls = d->ClassOf(window);
  return cls ? cls->Lang : nullptr;
}

TqkCustomLang* TqkQtTranslator::Container(const QString& ownerClass) const {
  auto found = d->Classes.find(qt::FromQString(ownerClass));
  return found == d->Classes.end() ? nullptr : found->second.Lang;
}

TqkLangDispatcher& TqkQtTranslator::Dispatcher() const { return d->Dispatcher; }
TqkLang& TqkQtTranslator::ApplicationTexts() const { return *d->Application; }

int TqkQtTranslator::NumOfLanguages() const { return d->Dispatcher.NumOfLanguages(); }

QStringList TqkQtTranslator::LangNames() const {
  QStringList names;
  const TStrings& lines = *d->Dispatcher.LangNames();
  for (int i = 0; i < lines.Count(); ++i) names << Q(lines.Strings(i));
  return names;
}

void TqkQtTranslator::SetLangNames(const QStringList& names) {
  TStringList lines;
  for (const QString& name : names) lines.Add(qt::FromQString(name));
  d->Dispatcher.SetLangNames(&lines);
}

int TqkQtTranslator::ActiveLanguage() const { return d->Dispatcher.ActiveLanguage(); }
void TqkQtTranslator::SetActiveLanguage(int language) { d->Dispatcher.SetActiveLanguage(language); }
QString TqkQtTranslator::Language() const { return Q(d->Dispatcher.Language()); }
void TqkQtTranslator::SetLanguage(const QString& name) { d->Dispatcher.SetLanguage(qt::FromQString(name)); }

void TqkQtTranslator::LoadAllFromFile(const QString& fileName) {
  const String name = qt::FromQString(fileName);
  // The name is set before loading so that a container linked later, in Attach, loads the same
  // file.
  d->Dispatcher.SetFileName(name);
  d->Dispatcher.LoadAllFromFile(name);
}

void TqkQtTranslator::SaveAllToFile(const QString& fileName, const QString& delimiter) {
  d->Dispatcher.SaveAllToFile(qt::FromQString(fileName), qt::FromQString(delimiter));
}

void TqkQtTranslator::SaveAllToBinaryFile(const QString& fileName) {
  d->Dispatcher.SaveAllToBinaryFile(qt::FromQString(fileName));
}

QString TqkQtTranslator::GetText(const QString& id) const { return Q(d->Application->GetText(qt::FromQString(id))); }

QString TqkQtTranslator::GetTextOrDefault(const QString& id) const {
  return Q(d->Application->GetTextOrDefault(qt::FromQString(id)));
}

// Returns false in every case, so the event goes on to its receiver. A filter on the application
// runs before the receiver, so a window is taken in before its own show handling.
bool TqkQtTranslator::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
        try {
          Attach(static_cast<QWidget*>(watched));
        } catch (const std::exception& e) {
          qCWarning(QkQtBridge) << "a window could not be translated:" << e.what();
        }
      }
      break;
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
      // Objects of the windows taken in; Qt adds objects elsewhere as it goes
      // (a translator to the application, a tool tip).
      if (d->InWindowTakenIn(watched)) TQtFormProxy::ObjectsChanged();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace qk
