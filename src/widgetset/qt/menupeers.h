// The peer of menus: a pop-up menu as a QMenu, a main menu as a QMenuBar
// that its form's window shows; each item is an action of it, a chosen
// action is the item's Click.
#pragma once

#include "platform/forms/menus.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <map>

class QAction;
class QMenu;
class QMenuBar;

namespace qk::qt {

// Made by the widget set for every menu model (TQtWidgetSet::CreatePeer).
class TQtMenuPeer : public QObject, public TMenuPeer {
public:
  // Builds the menu's actions from its items as they stand.
  explicit TQtMenuPeer(TMenu& menu);
  ~TQtMenuPeer() override;

  void Changed(TMenuItem& item, TMenuChange change) override;
  void Popup(int x, int y) override;

  // The pop-up menu's widget; nullptr for a main menu.
  QMenu* Menu() const;
  // The main menu's bar, which its form's window takes in; nullptr for a
  // pop-up menu.
  QMenuBar* MenuBar() const;
  // The action that stands for an item; nullptr for the root or an item
  // not in the tree.
  QAction* ActionOf(const TMenuItem* item) const;

private:
  // Makes the actions of item's children into menu, again from scratch.
  void Build(TMenuItem& item, QWidget& menu);
  void Clear(QWidget& menu);
  void Apply(TMenuItem& item, QAction& action, TMenuChange change);
  QWidget* MenuOf(const TMenuItem* item) const;

  TMenu& FModel;
  // A window that shows the bar may be gone before the menu.
  QPointer<QWidget> FMenu;
  std::map<const TMenuItem*, QPointer<QAction>> FActions;
};

}  // namespace qk::qt
