// The peer of forms: a top-level window, a dialog window while modal or
// with the dialog border. The window's title bar and frame lie outside the
// model's bounds, which are the client area.
#include "platform/forms/forms.h"
#include "widgetset/qt/peertable.h"
#include "widgetset/qt/qtconvert.h"

#include <QCloseEvent>
#include <QEvent>
#include <QWidget>

namespace qk::qt {

namespace {

using C = TControlChange;

class TFormPeer : public TQtControlPeer {
public:
  explicit TFormPeer(TCustomForm& form) : TQtControlPeer(form, new QWidget(nullptr, Qt::Window)), FForm(form) {}

  void Changed(TControlChange change) override {
    switch (change) {
      case C::Text:
        Widget()->setWindowTitle(ToQString(FForm.Caption()));
        return;
      case C::BorderStyle:
      case C::FormStyle:
        ApplyWindowFlags();
        ApplyBounds();
        if (FForm.Visible() && !Widget()->isVisible()) ApplyVisible();
        return;
      case C::WindowState:
        Widget()->setWindowState(FForm.WindowState() == wsMinimized   ? Qt::WindowMinimized
                                 : FForm.WindowState() == wsMaximized ? Qt::WindowMaximized
                                                                      : Qt::WindowNoState);
        return;
      case C::ActiveControl:
        FocusActiveControl();
        return;
      // The model places the form itself when it is shown; a modal
      // result ends the model's own loop.
      case C::Position:
      case C::ModalResult:
        return;
      case C::Bounds: case C::Hint: case C::Font: case C::Color: case C::Cursor:
      case C::Enabled: case C::Visible: case C::Parent: case C::Align: case C::Constraints:
      case C::TabOrder: case C::PopupMenu: case C::Items: case C::ItemIndex: case C::Checked:
      case C::Columns: case C::WordWrap: case C::Alignment: case C::Default:
      case C::PasswordChar: case C::MaxLength: case C::ScrollBars: case C::Picture:
      case C::Progress:
        ChangedCommon(change);
        return;
    }
  }

  QWidget* ClientWidget() const override { return Widget(); }

protected:
  void ApplyBounds() override {
    TQtControlPeer::ApplyBounds();
    if (Sizeable()) {
      ChangedCommon(C::Constraints);
    } else {
      Widget()->setFixedSize(FForm.Width(), FForm.Height());
    }
  }

  void ApplyVisible() override {
    auto widget = Widget();
    if (!FForm.Visible()) {
      widget->hide();
      return;
    }
    ApplyWindowFlags();
    widget->setWindowModality(Modal() ? Qt::ApplicationModal : Qt::NonModal);
    widget->show();
    widget->raise();
    widget->activateWindow();
    FocusActiveControl();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != Widget()) return false;
    switch (event->type()) {
      case QEvent::Resize:
      case QEvent::Move:
        if (Widget()->isVisible()) ReportGeometry();
        return false;
      case QEvent::Close:
        // The model decides (OnCloseQuery, OnClose) and hides the window.
        event->ignore();
        Report([this] { FForm.Close(); });
        return true;
      case QEvent::WindowActivate:
        if (FForm.Visible()) Report([this] { FForm.Activated(); });
        return false;
      default:
        return false;
    }
  }

private:
  bool Modal() const { return FForm.FormState().Contains(fsModal); }
  bool Sizeable() const {
    return FForm.BorderStyle() == bsSizeable || FForm.BorderStyle() == bsSizeToolWin;
  }

  void ApplyWindowFlags() {
    const auto border = FForm.BorderStyle();
    const auto icons = FForm.BorderIcons();
    const bool dialog = Modal() || border == bsDialog;
    Qt::WindowFlags flags = dialog ? Qt::Dialog : Qt::Window;
    if (border == bsToolWindow || border == bsSizeToolWin) flags = Qt::Tool;
    flags |= Qt::CustomizeWindowHint;
    if (border == bsNone) {
      flags |= Qt::FramelessWindowHint;
    } else {
      flags |= Qt::WindowTitleHint;
      if (icons.Contains(biSystemMenu)) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      if (border != bsDialog && icons.Contains(biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
      if (border != bsDialog && icons.Contains(biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
      if (icons.Contains(biHelp)) flags |= Qt::WindowContextHelpButtonHint;
    }
    if (FForm.FormStyle() == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    if (Widget()->windowFlags() == flags) return;
    // New flags hide the window; it is shown again by the caller.
    Widget()->setWindowFlags(flags);
  }

  void FocusActiveControl() {
    auto active = FForm.ActiveControl();
    if (!FForm.Visible() || !active || !active->Peer()) return;
    active->Peer()->SetFocus();
  }

  TCustomForm& FForm;
};

}  // namespace

void AddFormPeers(TPeerTable& table) { table.Add<TCustomForm, TFormPeer>(); }

}  // namespace qk::qt
