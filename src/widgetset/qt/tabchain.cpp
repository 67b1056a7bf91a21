#include "widgetset/qt/tabchain_p.h"

#include "platform/forms/forms.h"
#include "widgetset/qt/controlpeer.h"

#include <QTimer>

#include <vector>

namespace qk::qt {

namespace {

// Qt's chain holds only widgets that take the focus themselves (a widget
// whose focus goes to another is passed over).
bool TakesFocus(const QWidget& widget) { return widget.focusPolicy() != Qt::NoFocus && !widget.focusProxy(); }

void AppendTabChain(const TWinControl& parent, const QWidget& window, std::vector<QWidget*>& chain) {
  for (TWinControl* control : parent.TabList()) {
    auto peer = dynamic_cast<TQtControlPeer*>(control->Peer());
    auto widget = peer ? peer->Widget() : nullptr;
    if (!widget || widget->window() != &window) continue;
    if (TakesFocus(*widget)) chain.push_back(widget);
    // The widgets a peer makes inside its own come with it; those in a
    // window of their own (a combo box's list) are no part of this chain.
    for (auto inner : widget->findChildren<QWidget*>())
      if (TQtControlPeer::Find(inner) == peer && TakesFocus(*inner)) chain.push_back(inner);
    AppendTabChain(*control, window, chain);
  }
}

}  // namespace

TTabChain::TTabChain(const TCustomForm& form, QWidget& window, QObject& context)
    : FForm(form), FWindow(&window), FContext(context) {}

void TTabChain::Changed() {
  FStale = true;
  if (FQueued) return;
  FQueued = true;
  QTimer::singleShot(0, &FContext, [this] {
    FQueued = false;
    Update();
  });
}

void TTabChain::Update() {
  if (!FStale || !FWindow) return;
  FStale = false;
  Build();
}

void TTabChain::Build() {
  std::vector<QWidget*> chain;
  AppendTabChain(FForm, *FWindow, chain);
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace qk::qt
