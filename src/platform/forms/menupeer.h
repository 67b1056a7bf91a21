// What a widget set implements to render a menu (a pop-up menu or a main
// menu with its tree of items). A menu owns its peer; every change to one
// of its items is reported with the item, and the peer reads the new state
// from the item. A chosen item is reported back through TMenuItem::Click.
#pragma once

namespace qk {

class TMenuItem;

// What changed of an item (TMenuPeer::Changed).
enum class TMenuChange {
  Caption,
  Hint,
  Checked,  // also RadioItem, GroupIndex and AutoCheck
  Enabled,
  Visible,
  ShortCut,
  ImageIndex,
  Items,    // items added, removed or moved below this item
};

// The peer of one menu, made by the widget set (TWidgetSet::CreatePeer).
class TMenuPeer {
public:
  virtual ~TMenuPeer() = default;
  // The peer is destroyed with its menu and must not call back into it.
  virtual void Changed(TMenuItem& item, TMenuChange change) = 0;
  // Shows a pop-up menu at a screen position.
  virtual void Popup(int x, int y) {}
};

}  // namespace qk
