/*
 * Walks from the control's class up its ancestors, makes the first registered peer and runs
 * ApplyAll before returning it.
 */
#include "widgetset/qt/peertable.h"

namespace qk::qt {

std::unique_ptr<TQtControlPeer> TPeerTable::Make(TControl& control) const {
  for (TClass cls = control.ClassType(); cls; cls = cls->Parent()) {
    auto found = FMakers.find(cls);
    if (found == FMakers.end()) continue;
    auto peer = found->second(control);
    peer->ApplyAll();
    return peer;
  }
  return nullptr;
}

}  // namespace qk::qt
