#include "widgetset/qt/controlpeer.h"

#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "widgetset/qt/qtconvert.h"
#include "widgetset/qt/tabchain_p.h"

#include <QApplication>
#include <QPalette>
#include <QVariant>

namespace qk::qt {

namespace {
const char* const PeerProperty = "qkPeer";
}

TQtControlPeer::TQtControlPeer(TControl& control, QWidget* widget)
    : FControl(control), FWidget(widget) {
  widget->setProperty(PeerProperty, QVariant::fromValue(static_cast<void*>(this)));
  widget->setObjectName(ToQString(control.Name()));
  widget->installEventFilter(this);
}

TQtControlPeer::~TQtControlPeer() {
  if (!FWidget) return;
  // Nothing the widget does from now on may reach the model, which is
  // partly gone; the widget may be busy emitting a signal, so it goes
  // once the event loop is back.
  FWidget->removeEventFilter(this);
  FWidget->setProperty(PeerProperty, QVariant());
  FWidget->disconnect(this);
  for (auto child : FWidget->findChildren<QObject*>()) child->disconnect(this);
  FWidget->hide();
  FWidget->deleteLater();
}

TQtControlPeer* TQtControlPeer::Find(QObject* widget) {
  for (; widget; widget = widget->parent()) {
    auto value = widget->property(PeerProperty);
    if (value.isValid()) return static_cast<TQtControlPeer*>(value.value<void*>());
    // A window of its own that no model shows (a message box, a file dialog,
    // a combo box's list) belongs to no control of the window it opened
    // over: the key that closes it must not reach that window's controls.
    if (widget->isWidgetType() && static_cast<QWidget*>(widget)->isWindow()) return nullptr;
  }
  return nullptr;
}

void TQtControlPeer::ApplyAll() {
  for (int change = 0; change <= static_cast<int>(LastControlChange); ++change)
    Changed(static_cast<TControlChange>(change));
}

void TQtControlPeer::Changed(TControlChange change) { ChangedCommon(change); }

void TQtControlPeer::ChangedCommon(TControlChange change) {
  if (!FWidget) return;
  TApplyScope applying(*this);
  using C = TControlChange;
  switch (change) {
    case C::Bounds:
      ApplyBounds();
      break;
    case C::Hint:
      FWidget->setToolTip(FControl.ShowHint() ? ToQString(FControl.Hint()) : QString());
      break;
    case C::Font:
      ApplyFont();
      break;
    case C::Color:
      ApplyColor();
      break;
    case C::Cursor:
      if (FControl.Cursor() == crDefault)
        FWidget->unsetCursor();
      else
        FWidget->setCursor(ToQtCursor(FControl.Cursor()));
      break;
    case C::Enabled:
      FWidget->setEnabled(FControl.Enabled());
      break;
    case C::Visible:
      ApplyVisible();
      break;
    case C::Parent:
      ApplyParent();
      break;
    case C::Constraints:
      ApplyConstraints();
      break;
    case C::TabOrder:
      ApplyTabStop();
      TabOrderChanged();
      break;
    // The model lays aligned controls out itself and reports their bounds;
    // the widget set opens pop-up menus on right clicks itself.
    case C::Align:
    case C::PopupMenu:
    // What only some kinds of control show: their peers handle it.
    case C::Text:
    case C::Items:
    case C::ItemIndex:
    case C::Checked:
    case C::Columns:
    case C::WordWrap:
    case C::Alignment:
    case C::Default:
    case C::PasswordChar:
    case C::MaxLength:
    case C::ScrollBars:
    case C::Picture:
    case C::Progress:
    case C::ActiveControl:
    case C::BorderStyle:
    case C::FormStyle:
    case C::WindowState:
    case C::Position:
    case C::ModalResult: case C::Menu:
      break;
  }
}

QString TQtControlPeer::ModelText() const { return ToQString(FControl.Caption()); }

void ReportCurrentException(TObject* sender) { Application()->HandleException(sender); }

void TQtControlPeer::Repaint() {
  if (FWidget) FWidget->repaint();
}

void TQtControlPeer::SetFocus() {
  if (!FWidget) return;
  // The focus may be in a widget of the control's own (a grid's cell
  // editor, the one the user just clicked): it stays there.
  auto focused = QApplication::focusWidget();
  if (focused && (focused == FWidget || FWidget->isAncestorOf(focused))) return;
  FWidget->setFocus(Qt::OtherFocusReason);
}

void TQtControlPeer::BringToFront() {
  if (!FWidget) return;
  FWidget->raise();
  FWidget->activateWindow();
}

void TQtControlPeer::ApplyBounds() {
  FWidget->setGeometry(FControl.Left(), FControl.Top(), FControl.Width(), FControl.Height() + NonClientHeight());
}

void TQtControlPeer::ApplyVisible() {
  // A widget without a parent would be a window of its own.
  FWidget->setVisible(FControl.Visible() && FWidget->parentWidget());
}

void TQtControlPeer::ApplyFont() {
  FWidget->setFont(ToQFont(*FControl.Font()));
  if (auto color = ToQColor(FControl.Font()->Color())) {
    QPalette palette = FWidget->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      palette.setColor(role, *color);
    FWidget->setPalette(palette);
  }
}

void TQtControlPeer::ApplyColor() {
  auto color = ToQColor(FControl.Color());
  if (!color) return;
  QPalette palette = FWidget->palette();
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
    palette.setColor(role, *color);
  FWidget->setPalette(palette);
  FWidget->setAutoFillBackground(true);
}

void TQtControlPeer::ApplyParent() {
  auto parent = FControl.Parent();
  auto parentPeer = parent ? dynamic_cast<TQtControlPeer*>(parent->Peer()) : nullptr;
  QWidget* client = parentPeer ? parentPeer->ClientWidget() : nullptr;
  if (FWidget->parentWidget() == client) return;
  if (!client && FWidget->isWindow()) return;  // a form stays a window
  FWidget->setParent(client);
  ApplyBounds();
  ApplyVisible();
  TabOrderChanged();
}

void TQtControlPeer::ApplyConstraints() {
  auto constraints = FControl.Constraints();
  const int above = NonClientHeight();
  FWidget->setMinimumSize(constraints->MinWidth(), constraints->MinHeight() + above);
  FWidget->setMaximumSize(constraints->MaxWidth() > 0 ? constraints->MaxWidth() : QWIDGETSIZE_MAX,
                          constraints->MaxHeight() > 0 ? constraints->MaxHeight() + above
                                                       : QWIDGETSIZE_MAX);
}

void TQtControlPeer::ApplyTabStop() {
  auto windowed = As<TWinControl>(&FControl);
  if (!windowed || FWidget->isWindow()) return;
  if (!FOwnFocusPolicy) FOwnFocusPolicy = FWidget->focusPolicy();
  int policy = *FOwnFocusPolicy;
  if (!windowed->TabStop()) policy &= ~Qt::TabFocus;
  FWidget->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy));
}

TTabChain* TQtControlPeer::WindowTabChain() const {
  auto form = GetParentForm(&FControl);
  auto formPeer = form ? dynamic_cast<TQtControlPeer*>(form->Peer()) : nullptr;
  return formPeer ? formPeer->TabChain() : nullptr;
}

void TQtControlPeer::TabOrderChanged() {
  if (auto chain = WindowTabChain()) chain->Changed();
}

void TQtControlPeer::ReportGeometry() {
  if (Applying() || !FWidget) return;
  const QRect geometry = FWidget->geometry();
  Report([&] {
    FControl.SetBounds(geometry.x(), geometry.y(), geometry.width(), geometry.height() - NonClientHeight());
  });
}

}  // namespace qk::qt
