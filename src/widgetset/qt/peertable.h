// Which peer each model class gets: a table from the model's class to the
// function that makes its peer. A class without an entry of its own gets
// its nearest ancestor's, so that a descendant of a model (a localized
// label) is rendered like it.
#pragma once

#include "platform/core/object.h"
#include "platform/forms/controls.h"
#include "widgetset/qt/controlpeer.h"

#include <functional>
#include <map>
#include <memory>

namespace qk::qt {

// The widget set's table; a unit of models adds its peers (below).
class TPeerTable {
public:
  // Makes the peer of a control of the class it is added for.
  using TMake = std::function<std::unique_ptr<TQtControlPeer>(TControl&)>;

  // The class's maker, in place of one added before.
  void Add(TClass modelClass, TMake make) { FMakers[modelClass] = std::move(make); }
  // A TPeer made from the TModel, for TModel's class.
  template <class TModel, class TPeer>
  void Add() {
    Add(TModel::StaticClass(), [](TControl& control) -> std::unique_ptr<TQtControlPeer> {
      return std::make_unique<TPeer>(static_cast<TModel&>(control));
    });
  }
  // nullptr for a class none of whose ancestors has a peer.
  std::unique_ptr<TQtControlPeer> Make(TControl& control) const;

private:
  std::map<TClass, TMake> FMakers;
};

// Each unit of models adds its peers.
void AddStandardControlPeers(TPeerTable& table);  // labels, buttons, edits, memos, check and group boxes, lists
void AddExtendedControlPeers(TPeerTable& table);  // panels, radio groups, images, progress bars
void AddFormPeers(TPeerTable& table);             // every form
void AddGridPeers(TPeerTable& table);             // virtual lists and value list editors

}  // namespace qk::qt
