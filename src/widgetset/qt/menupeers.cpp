#include "widgetset/qt/menupeers.h"

#include "widgetset/qt/controlpeer.h"
#include "widgetset/qt/qtconvert.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace qk::qt {

namespace {
QWidget* MakeMenuWidget(const TMenu& menu) {
  if (As<TMainMenu>(&menu)) return new QMenuBar;
  return new QMenu;
}
}  // namespace

TQtMenuPeer::TQtMenuPeer(TMenu& menu) : FModel(menu), FMenu(MakeMenuWidget(menu)) {
  Build(*menu.Items(), *FMenu);
}

TQtMenuPeer::~TQtMenuPeer() {
  // The actions may outlive this peer until their deferred delete, and their handlers hold raw
  // item pointers, so they are cut off first. An entry is null if its action already went with a
  // bar.
  for (auto& [item, action] : FActions)
    if (action) action->disconnect(this);
  if (!FMenu) return;
  // The menu may be the sender of the signal that freed its model; a bar
  // leaves its window at once.
  FMenu->disconnect(this);
  FMenu->hide();
  FMenu->setParent(nullptr);
  FMenu->deleteLater();
}

QMenu* TQtMenuPeer::Menu() const { return qobject_cast<QMenu*>(FMenu.data()); }

QMenuBar* TQtMenuPeer::MenuBar() const { return qobject_cast<QMenuBar*>(FMenu.data()); }

QAction* TQtMenuPeer::ActionOf(const TMenuItem* item) const {
  auto found = FActions.find(item);
  return found == FActions.end() ? nullptr : found->second.data();
}

QWidget* TQtMenuPeer::MenuOf(const TMenuItem* item) const {
  if (item == FModel.Items()) return FMenu.data();
  auto action = ActionOf(item);
  return action ? action->menu() : nullptr;
}

void TQtMenuPeer::Clear(QWidget& menu) {
  // An action may be the sender of the signal that changed the tree: the
  // old actions go once the event loop is back.
  for (auto action : menu.actions()) {
    // A QAction does not own its submenu, so that is deleted separately, after the recursion has
    // dropped the nested actions from the map.
    if (auto submenu = action->menu()) {
      Clear(*submenu);
      submenu->deleteLater();
    }
    menu.removeAction(action);
    // The search compares actions and does not dereference the key, so it also works for an item
    // that no longer exists.
    std::erase_if(FActions, [action](const auto& entry) { return entry.second == action; });
    action->deleteLater();
  }
}

void TQtMenuPeer::Build(TMenuItem& item, QWidget& menu) {
  Clear(menu);
  for (int i = 0; i < item.Count(); ++i) {
    auto child = item.Items(i);
    // The parent serves more than ownership: Changed reads it back to place a new submenu.
    auto action = new QAction(&menu);
    FActions[child] = action;
    if (child->Count() > 0) {
      auto submenu = new QMenu(&menu);
      action->setMenu(submenu);
      Build(*child, *submenu);
    }
    for (auto change : {TMenuChange::Caption, TMenuChange::Hint, TMenuChange::Checked,
                        TMenuChange::Enabled, TMenuChange::Visible, TMenuChange::ShortCut})
      Apply(*child, *action, change);
    // Qt emits triggered for a user's choice but not for setChecked, so Apply can set the tick
    // without causing a Click.
    connect(action, &QAction::triggered, this,
            [child] { CallModel(child, [child] { child->Click(); }); });
    menu.addAction(action);
  }
}

void TQtMenuPeer::Apply(TMenuItem& item, QAction& action, TMenuChange change) {
  switch (change) {
    case TMenuChange::Caption:
      // A style draws a separator's text beside its line.
      action.setSeparator(item.IsLine());
      action.setText(item.IsLine() ? QString() : ToQString(item.Caption()));
      return;
    case TMenuChange::Hint:
      action.setToolTip(ToQString(item.Hint()));
      action.setStatusTip(ToQString(item.Hint()));
      return;
    case TMenuChange::Checked:
      action.setCheckable(item.Checked() || item.AutoCheck() || item.RadioItem());
      action.setChecked(item.Checked());
      return;
    case TMenuChange::Enabled:
      action.setEnabled(item.Enabled());
      return;
    case TMenuChange::Visible:
      action.setVisible(item.Visible());
      return;
    case TMenuChange::ShortCut:
      action.setShortcut(ToQKeySequence(item.ShortCut()));
      return;
    // Menus here show no pictures; the tree is rebuilt by Changed.
    case TMenuChange::ImageIndex:
    case TMenuChange::Items:
      return;
  }
}

void TQtMenuPeer::Changed(TMenuItem& item, TMenuChange change) {
  if (change == TMenuChange::Items) {
    auto menu = MenuOf(&item);
    if (!menu && item.Count() > 0) {
      // The item gets its first children: it becomes a submenu.
      if (auto action = ActionOf(&item)) {
        menu = new QMenu(qobject_cast<QWidget*>(action->parent()));
        action->setMenu(menu);
      }
    }
    if (menu) Build(item, *menu);
    return;
  }
  if (auto action = ActionOf(&item)) Apply(item, *action, change);
}

void TQtMenuPeer::Popup(int x, int y) {
  // popup returns at once; the choice arrives later through triggered. For a main menu, Menu is
  // null and nothing happens.
  if (auto menu = Menu()) menu->popup(QPoint(x, y));
}

}  // namespace qk::qt
