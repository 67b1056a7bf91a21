// The base of every control's Qt peer: it owns the control's widget, puts
// the model's common state into it (bounds, text font, colour, cursor, hint,
// enabled, visible, parent, tab order, constraints) and reports user input
// back through the model's own operations. A kind of control derives from
// it for its widget and the state only that kind has.
#pragma once

#include "platform/forms/controls.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <utility>

namespace qk::qt {

class TTabChain;

// The exception being handled, to TApplication::HandleException with
// sender as the culprit.
void ReportCurrentException(TObject* sender);
// Runs a call into the models from Qt: an exception goes to the
// application's exception handling (sender as the culprit), never through
// Qt's event loop, which cannot carry it.
template <class F>
void CallModel(TObject* sender, F&& call) {
  try {
    call();
  } catch (...) {
    ReportCurrentException(sender);
  }
}

// What a peer of a kind of control derives from: its constructor makes the
// widget, its Changed shows that kind's own changes and passes the others
// to ChangedCommon.
class TQtControlPeer : public QObject, public TControlPeer {
public:
  // The widget is the peer's; it goes with the peer.
  TQtControlPeer(TControl& control, QWidget* widget);
  ~TQtControlPeer() override;

  TControl& Control() const { return FControl; }  // the model
  // The control's widget; nullptr once Qt has destroyed it.
  QWidget* Widget() const { return FWidget; }
  // Where child controls' widgets go.
  virtual QWidget* ClientWidget() const { return FWidget; }

  // Puts the whole state of the model into the widget, once it is made.
  void ApplyAll();

  void Changed(TControlChange change) override;
  void Repaint() override;
  void SetFocus() override;
  void BringToFront() override;

  // The peer whose widget is widget or holds it, nearest first, within the
  // window of widget; nullptr outside any control.
  static TQtControlPeer* Find(QObject* widget);

  // The focus chain of the window the control is in; none outside a form
  // with a peer.
  TTabChain* WindowTabChain() const;

protected:
  // The common handling of a change; the kinds a peer shows itself go to
  // its own Changed first.
  void ChangedCommon(TControlChange change);
  // The model's text as shown (a caption with its accelerators kept).
  QString ModelText() const;
  // Runs a call into the model (see CallModel).
  template <class F>
  void Report(F&& call) {
    CallModel(&FControl, std::forward<F>(call));
  }
  // True while the peer puts state into the widget: what the widget says
  // meanwhile is not the user's.
  bool Applying() const { return FApplying > 0; }

  // Counts as Applying for its lifetime.
  class TApplyScope {
  public:
    explicit TApplyScope(TQtControlPeer& peer) : FPeer(peer) { ++FPeer.FApplying; }
    ~TApplyScope() { --FPeer.FApplying; }

  private:
    TQtControlPeer& FPeer;
  };

  // The chain a window's peer keeps for the controls in it.
  virtual TTabChain* TabChain() { return nullptr; }

  // The model's bounds (and NonClientHeight more) as the widget's geometry.
  virtual void ApplyBounds();
  // Shown as the model is visible, and only once the widget has a parent.
  virtual void ApplyVisible();
  // The model's font, and its colour as the widget's text colours.
  virtual void ApplyFont();
  // The height of the widget's part above the model's client area (a
  // form's menu bar): the widget is that much taller than the model.
  virtual int NonClientHeight() const { return 0; }
  // The size the user gave a top-level widget reaches the model.
  void ReportGeometry();
  // The model's Constraints as the widget's least and greatest size (0: none).
  void ApplyConstraints();

private:
  void ApplyParent();
  void ApplyColor();
  // A control that is no tab stop keeps the clicks its widget takes.
  void ApplyTabStop();
  // The window's focus chain no longer follows the models.
  void TabOrderChanged();

  TControl& FControl;
  QPointer<QWidget> FWidget;
  int FApplying = 0;
  std::optional<Qt::FocusPolicy> FOwnFocusPolicy;  // the widget's, before TabStop
};

}  // namespace qk::qt
