// The peer of menus: a pop-up menu (or a main menu's tree) as a QMenu of
// actions, one per item; a chosen action is the item's Click.
#pragma once

#include "platform/forms/menus.h"

#include <QMenu>
#include <QObject>
#include <QPointer>

#include <map>
#include <memory>

class QAction;

namespace qk::qt {

class TQtMenuPeer : public QObject, public TMenuPeer {
public:
  explicit TQtMenuPeer(TMenu& menu);
  ~TQtMenuPeer() override;

  void Changed(TMenuItem& item, TMenuChange change) override;
  void Popup(int x, int y) override;

  QMenu* Menu() const { return FMenu.get(); }
  // The action that stands for an item; nullptr for the root or an item
  // not in the tree.
  QAction* ActionOf(const TMenuItem* item) const;

private:
  // Makes the actions of item's children into menu, again from scratch.
  void Build(TMenuItem& item, QMenu& menu);
  void Clear(QMenu& menu);
  void Apply(TMenuItem& item, QAction& action, TMenuChange change);
  QMenu* MenuOf(const TMenuItem* item) const;

  TMenu& FModel;
  std::unique_ptr<QMenu> FMenu;
  std::map<const TMenuItem*, QPointer<QAction>> FActions;
};

}  // namespace qk::qt
