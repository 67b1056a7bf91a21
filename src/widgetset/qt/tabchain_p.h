// The focus chain of a window, from its models' tab orders: each windowed
// control in its parent's tab order, then the controls inside it, depth
// first, with the widgets a peer makes inside its own (a radio group's
// buttons). Peers only say that the order changed (a parent, a tab order, a
// new peer); the chain is built once for the whole window when it is next
// needed: as the window is shown, before a Tab reaches Qt, or when the event
// loop next turns, whichever comes first.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace qk {
class TCustomForm;
}

namespace qk::qt {

class TTabChain {
public:
  // context: the object whose life the queued build is tied to.
  TTabChain(const TCustomForm& form, QWidget& window, QObject& context);

  // The order changed somewhere in the window.
  void Changed();
  // The chain as the models have it, built now if it has changed.
  void Update();

private:
  void Build();

  const TCustomForm& FForm;
  QPointer<QWidget> FWindow;
  QObject& FContext;
  bool FStale = true;
  bool FQueued = false;
};

}  // namespace qk::qt
