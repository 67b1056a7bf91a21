// The peer of forms: a top-level window, a dialog window while modal or
// with the dialog border. The window's title bar and frame lie outside the
// model's bounds, which are the client area; so does the main menu's bar,
// which the window shows above the widget that holds the controls.
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "widgetset/qt/menupeers.h"
#include "widgetset/qt/peertable.h"
#include "widgetset/qt/qtconvert.h"
#include "widgetset/qt/tabchain_p.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace qk::qt {

namespace {

using C = TControlChange;

class TFormPeer : public TQtControlPeer {
public:
  explicit TFormPeer(TCustomForm& form)
      : TQtControlPeer(form, new QWidget(nullptr, Qt::Window)),
        FForm(form),
        FClient(new QWidget(Widget())),
        FTabChain(form, *Widget(), *this) {}

  ~TFormPeer() override {
    // The bar is the menu's: it leaves with the window's peer.
    TakeBarOut();
  }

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
      case C::Menu:
        ApplyMenu();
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

  QWidget* ClientWidget() const override { return FClient; }

  // A window takes the focus by becoming the active one.
  void SetFocus() override {
    Widget()->activateWindow();
    FocusActiveControl();
  }

protected:
  TTabChain* TabChain() override { return &FTabChain; }

  void ApplyBounds() override {
    TQtControlPeer::ApplyBounds();
    if (Sizeable()) {
      ApplyConstraints();
    } else {
      Widget()->setFixedSize(FForm.Width(), FForm.Height() + NonClientHeight());
    }
    PlaceClient();
  }

  // A bar without a visible item takes no room.
  int NonClientHeight() const override {
    if (!FBar) return 0;
    for (auto action : FBar->actions())
      if (action->isVisible()) return std::max(FBar->heightForWidth(FForm.Width()), FBar->sizeHint().height());
    return 0;
  }

  void ApplyVisible() override {
    auto widget = Widget();
    if (!FForm.Visible()) {
      widget->hide();
      return;
    }
    ApplyWindowFlags();
    widget->setWindowModality(Modal() ? Qt::ApplicationModal : Qt::NonModal);
    FTabChain.Update();
    // A window shown comes up in front of the others.
    widget->show();
    widget->activateWindow();
    FocusActiveControl();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == FBar) {
      // Items shown or hidden, added or taken away: the bar's height may change.
      const auto type = event->type();
      if (type == QEvent::ActionAdded || type == QEvent::ActionRemoved || type == QEvent::ActionChanged) {
        TApplyScope applying(*this);
        ApplyBounds();
      }
      return false;
    }
    if (watched != Widget()) return false;
    switch (event->type()) {
      case QEvent::Resize:
        PlaceClient();
        if (Widget()->isVisible()) ReportGeometry();
        return false;
      case QEvent::Move:
        if (Widget()->isVisible()) ReportGeometry();
        return false;
      case QEvent::Close:
        // The model decides (OnCloseQuery, OnClose) and hides the window. A
        // window without a close box refuses the desktop's request (Alt+F4,
        // a task list), as it would on the platform.
        event->ignore();
        if (!event->spontaneous() || HasSystemMenu()) Report([this] { FForm.Close(); });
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
  bool HasSystemMenu() const { return FForm.BorderStyle() != bsNone && FForm.BorderIcons().Contains(biSystemMenu); }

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

  // The main menu's bar moves into the window; one the form no longer
  // names leaves it.
  void ApplyMenu() {
    QMenuBar* bar = nullptr;
    if (auto menu = FForm.Menu()) {
      menu->HandleNeeded();
      if (auto peer = dynamic_cast<TQtMenuPeer*>(menu->Peer())) bar = peer->MenuBar();
    }
    if (bar != FBar) {
      TakeBarOut();
      FBar = bar;
      if (bar) {
        bar->setParent(Widget());
        bar->installEventFilter(this);
        bar->show();
      }
    }
    TApplyScope applying(*this);
    ApplyBounds();
  }

  void TakeBarOut() {
    if (!FBar) return;
    FBar->removeEventFilter(this);
    FBar->hide();
    FBar->setParent(nullptr);
    FBar = nullptr;
  }

  // The bar across the top, the controls' widget in the rest.
  void PlaceClient() {
    const int above = NonClientHeight();
    const QSize size = Widget()->size();
    if (FBar) {
      FBar->setVisible(above > 0);
      FBar->setGeometry(0, 0, size.width(), above);
    }
    FClient->setGeometry(0, above, size.width(), std::max(0, size.height() - above));
  }

  void FocusActiveControl() {
    auto active = FForm.ActiveControl();
    if (!FForm.Visible() || !active || !active->Peer()) return;
    active->Peer()->SetFocus();
  }

  TCustomForm& FForm;
  // Before the client widget: making it is an event the filter sees.
  QPointer<QMenuBar> FBar;
  QWidget* FClient;  // a child of the window
  TTabChain FTabChain;
};

}  // namespace

void AddFormPeers(TPeerTable& table) { table.Add<TCustomForm, TFormPeer>(); }

}  // namespace qk::qt
