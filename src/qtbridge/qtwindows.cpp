#include "qtbridge/qtwindows_p.h"

#include "platform/core/component.h"
#include "platform/core/sysutils.h"
#include "qtbridge/qtclasses_p.h"
#include "widgetset/qt/qtconvert.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFrame>
#include <QMainWindow>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QWizard>

#include <dlfcn.h>

#include <cstring>
#include <unordered_set>

namespace qk::qtbridge {

namespace {

// A window of its own, not a part of another window: pop-up menus, tool
// tips and floating tool bars belong to the window they came from.
bool IsOwnWindow(const QWidget* widget) {
  if (!widget->isWindow()) return false;
  switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
      return true;
    case Qt::Tool:
      return !widget->parentWidget();
    default:
      return false;
  }
}

// Qt's classes that programs make windows of without a class of their own.
bool IsGeneralWindowClass(const QMetaObject* metaObject) {
  for (const QMetaObject* general : {&QWidget::staticMetaObject, &QFrame::staticMetaObject, &QDialog::staticMetaObject,
                                     &QMainWindow::staticMetaObject, &QWizard::staticMetaObject})
    if (metaObject == general) return true;
  return false;
}

String ComponentNameOf(const QObject* object) {
  String name = qt::FromQString(object->objectName());
  return IsValidIdent(name) && !name.starts_with(u"qt_") ? name : String();
}

// Whether the objects below one are the program's: Qt's own parts ("qt_..."
// and a tab bar's buttons) hold none, except the stack of a tab widget's
// pages and the viewport that holds a scroll area's contents.
bool HoldsProgramsObjects(const QObject* object) {
  if (qobject_cast<const QTabBar*>(object)) return false;
  if (!object->objectName().startsWith(QLatin1String("qt_"))) return true;
  return qobject_cast<const QStackedWidget*>(object) || object->objectName() == QLatin1String("qt_scrollarea_viewport");
}

void Walk(QObject* parent, std::unordered_set<String>& seen,
          const std::function<void(QObject* object, const String& name)>& visit) {
  for (QObject* child : parent->children()) {
    if (child->isWidgetType() && IsOwnWindow(static_cast<QWidget*>(child))) continue;
    const String name = ComponentNameOf(child);
    if (!name.empty() && PublishesTexts(child->metaObject()) && seen.insert(UpperCase(name)).second) visit(child, name);
    if (HoldsProgramsObjects(child)) Walk(child, seen, visit);
  }
}

// Parts Qt makes and names itself, or whose texts come from elsewhere.
bool IsQtsOwnPart(const QObject* object) {
  if (const auto* action = qobject_cast<const QAction*>(object)) {
    // A menu's own action, and the actions that show or hide a dock or
    // tool bar, take their texts from them.
    QObject* parent = action->parent();
    if (const auto* menu = qobject_cast<const QMenu*>(parent)) return menu->menuAction() == action;
    if (const auto* dock = qobject_cast<const QDockWidget*>(parent)) return dock->toggleViewAction() == action;
    if (const auto* bar = qobject_cast<const QToolBar*>(parent)) return bar->toggleViewAction() == action;
    return false;
  }
  if (const auto* button = qobject_cast<const QToolButton*>(object)) return button->defaultAction() != nullptr;
  return false;
}

void WalkUnnamed(QObject* parent, std::vector<String>& found, std::size_t limit) {
  for (QObject* child : parent->children()) {
    if (found.size() >= limit) return;
    if (child->isWidgetType() && IsOwnWindow(static_cast<QWidget*>(child))) continue;
    if (qobject_cast<QDialogButtonBox*>(child) || !HoldsProgramsObjects(child)) continue;
    if (child->objectName().isEmpty() && !IsQtsOwnPart(child)) {
      const String text = MainTextOf(child);
      if (!text.empty())
        found.push_back(qt::FromQString(QString::fromLatin1(child->metaObject()->className())) + u" \"" + text + u"\"");
    }
    WalkUnnamed(child, found, limit);
  }
}

// A class defined in one of Qt's libraries rather than the program.
bool IsQtsOwnClass(const QMetaObject* metaObject) {
  Dl_info info{};
  if (!dladdr(metaObject, &info) || !info.dli_fname) return false;
  const char* slash = std::strrchr(info.dli_fname, '/');
  return std::strncmp(slash ? slash + 1 : info.dli_fname, "libQt", 5) == 0;
}

}  // namespace

std::optional<String> OwnerClassOf(const QWidget* widget) {
  if (!widget || !IsOwnWindow(widget)) return std::nullopt;
  const QMetaObject* metaObject = widget->metaObject();
  if (!IsQtsOwnClass(metaObject)) return qt::FromQString(QString::fromUtf8(metaObject->className()));
  if (!IsGeneralWindowClass(metaObject)) return std::nullopt;
  String name = ComponentNameOf(widget);
  if (name.empty()) return std::nullopt;
  return name;
}

void ForEachNamedObject(QWidget* window, const std::function<void(QObject* object, const String& name)>& visit) {
  std::unordered_set<String> seen;
  Walk(window, seen, visit);
}

std::vector<String> UnnamedTexts(QWidget* window, std::size_t limit) {
  std::vector<String> found;
  WalkUnnamed(window, found, limit);
  return found;
}

}  // namespace qk::qtbridge
