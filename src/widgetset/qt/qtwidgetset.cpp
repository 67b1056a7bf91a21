#include "widgetset/qt/qtwidgetset.h"

#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/forms/screen.h"
#include "widgetset/qt/menupeers.h"
#include "widgetset/qt/qtconvert.h"
#include "widgetset/qt/tabchain_p.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace qk::qt {

namespace {

// Ticks a TTimer from a QTimer.
class TQtTimerPeer : public QObject, public TTimerPeer {
public:
  // The QTimer has no parent, because the destructor leaves its deletion to the event loop. It
  // does not run until Changed starts it.
  explicit TQtTimerPeer(TTimer& timer) : FTimer(timer), FQTimer(new QTimer) {
    connect(FQTimer, &QTimer::timeout, this,
            [this] { CallModel(&FTimer, [this] { FTimer.Timer(); }); });
  }
  // The timer may be freed by its own tick: its QTimer goes later.
  ~TQtTimerPeer() override {
    // Stopped and disconnected at once, so that no tick reaches the freed peer while the QTimer
    // waits for its deletion.
    FQTimer->stop();
    FQTimer->disconnect(this);
    FQTimer->deleteLater();
  }
  // Starting a running QTimer restarts it, so each call begins a full interval anew.
  void Changed() override { FQTimer->start(static_cast<int>(FTimer.Interval())); }

private:
  TTimer& FTimer;
  QTimer* FQTimer;
};

TRect ToTRect(const QRect& rect) {
  // Right and bottom lie one past the last pixel, whereas QRect::right() is left + width - 1: a
  // width of 1920 at 0 gives 1920, not 1919.
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// Qt breaks lines at line feeds only.
QString WithLineFeeds(StringView text) {
  QString result = ToQString(text);
  // The pair goes first; otherwise its two characters would become two line breaks.
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  result.replace(u'\r', u'\n');
  return result;
}

QWidget* WindowOf(const TCustomForm* form) {
  auto peer = form ? dynamic_cast<TQtControlPeer*>(form->Peer()) : nullptr;
  return peer ? peer->Widget() : nullptr;
}

// The window a box opens over, so that it stays in front of it: the active
// window (the desktop's, else the one the models made active last), else
// the main form's, while it takes input (a box over a disabled window would
// be disabled with it and could not be closed); else none.
QWidget* BoxOwner() {
  auto screen = detail::ExistingScreen();
  for (QWidget* window : {QApplication::activeWindow(), WindowOf(screen ? screen->ActiveForm() : nullptr),
                          WindowOf(Application()->MainForm())})
    if (window && window->isVisible() && window->isEnabled()) return window;
  return nullptr;
}

}  // namespace

TQtWidgetSet::TQtWidgetSet() {
  AddStandardControlPeers(FPeers);
  AddExtendedControlPeers(FPeers);
  AddFormPeers(FPeers);
  AddGridPeers(FPeers);
  qApp->installEventFilter(this);
  auto monitorsChanged = [] {
    if (auto screen = detail::ExistingScreen()) screen->UpdateMonitors();
  };
  connect(qApp, &QGuiApplication::screenAdded, this, monitorsChanged);
  connect(qApp, &QGuiApplication::screenRemoved, this, monitorsChanged);
  connect(qApp, &QGuiApplication::primaryScreenChanged, this, monitorsChanged);
}

TQtWidgetSet::~TQtWidgetSet() {
  qApp->removeEventFilter(this);
  // The override cursor belongs to the application and would stay after this object is gone.
  if (FOverridingCursor) QApplication::restoreOverrideCursor();
  // Widgets of freed peers wait for the loop; there will be none.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::unique_ptr<TControlPeer> TQtWidgetSet::CreatePeer(TControl& control) {
  return FPeers.Make(control);
}

std::unique_ptr<TMenuPeer> TQtWidgetSet::CreatePeer(TMenu& menu) {
  return std::make_unique<TQtMenuPeer>(menu);
}

std::unique_ptr<TTimerPeer> TQtWidgetSet::CreatePeer(TTimer& timer) {
  return std::make_unique<TQtTimerPeer>(timer);
}

void TQtWidgetSet::ProcessMessages() {
  QCoreApplication::processEvents();
  // processEvents does not carry out deferred deletes by itself, so without this line freed
  // widgets would pile up in a loop built on this method.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TQtWidgetSet::HandleMessage() {
  // Blocks until an event arrives; Terminate ends the wait by waking the dispatcher.
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TQtWidgetSet::Terminate() {
  // Qt's own modal dialogs (a message box, a file dialog) end with the
  // program, as the models' modal forms do.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible() && dialog->isModal())
      dialog->reject();
  if (auto dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

bool TQtWidgetSet::Help(const String& helpFile, Word command, std::intptr_t data) {
  // The desktop's viewer shows the whole file; it knows no topics.
  const QFileInfo file(ToQString(helpFile));
  // A missing file gives false without asking the desktop; command and data have no effect.
  return file.isFile() && OpenUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

bool TQtWidgetSet::OpenDocument(const String& url) {
  const QString text = ToQString(url);
  const QUrl parsed(text);
  // A one-letter scheme is taken for a drive: "C:/a.txt" parses with the scheme "c" and goes on to
  // the file check.
  if (!parsed.scheme().isEmpty() && parsed.scheme().size() > 1) return OpenUrl(parsed);
  if (QFileInfo::exists(text)) return OpenUrl(QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath()));
  // A web address without its scheme ("www.example.org").
  return OpenUrl(QUrl(QStringLiteral("https://") + text));
}

bool TQtWidgetSet::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

void TQtWidgetSet::ShowErrorBox(const String& caption, const String& message) {
  QMessageBox box(QMessageBox::Critical, ToQString(caption), WithLineFeeds(message), QMessageBox::Ok,
                  BoxOwner());
  box.exec();
}

void TQtWidgetSet::ApplicationChanged(TApplicationChange change) {
  switch (change) {
    // Qt would append a display name to every window's title; a window's
    // title is its form's caption alone, and the models show the
    // application's title themselves where it belongs (message boxes).
    case TApplicationChange::Title:
      return;
    case TApplicationChange::Icon:
      QApplication::setWindowIcon(QIcon(ToQPixmap(*Application()->Icon())));
      return;
    // Help files are opened when asked for; every form is a window of the
    // desktop's own here, the main form's included.
    case TApplicationChange::HelpFile:
    case TApplicationChange::MainForm:
    case TApplicationChange::MainFormOnTaskbar:
      return;
  }
}

void TQtWidgetSet::CursorChanged(TCursor cursor) {
  // Qt keeps override cursors on a stack, and FOverridingCursor limits this object to one entry
  // there. crHourGlass, crSQLWait and crDefault in turn set, change and restore that entry.
  if (cursor == crDefault) {
    if (FOverridingCursor) QApplication::restoreOverrideCursor();
    FOverridingCursor = false;
  } else if (FOverridingCursor) {
    QApplication::changeOverrideCursor(ToQtCursor(cursor));
  } else {
    QApplication::setOverrideCursor(ToQtCursor(cursor));
    FOverridingCursor = true;
  }
}

std::vector<TMonitorInfo> TQtWidgetSet::Monitors() const {
  std::vector<TMonitorInfo> monitors;
  const auto primary = QGuiApplication::primaryScreen();
  for (auto screen : QGuiApplication::screens())
    monitors.push_back(
        {ToTRect(screen->geometry()), ToTRect(screen->availableGeometry()), screen == primary});
  return monitors;
}

TSize TQtWidgetSet::TextExtent(const TFont& font, StringView text) const {
  const QFontMetrics metrics(ToQFont(font));
  // The height is the font's and does not depend on the text, so empty text measures 0 wide and a
  // full line high.
  return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

TSize TQtWidgetSet::WrappedTextExtent(const TFont& font, StringView text, int maxWidth) const {
  const QFontMetrics metrics(ToQFont(font));
  // With a maxWidth of 0 or less, lines break only where the text itself has breaks.
  const bool wrap = maxWidth > 0;
  const QRect box(0, 0, wrap ? maxWidth : QWIDGETSIZE_MAX, 0);
  const int flags = Qt::TextExpandTabs | (wrap ? Qt::TextWordWrap : 0);
  const QRect bounds = metrics.boundingRect(box, flags, WithLineFeeds(text));
  // Empty text still takes up one line.
  return {bounds.width(), std::max(bounds.height(), metrics.height())};
}

void TQtWidgetSet::Beep() { QApplication::beep(); }

String TQtWidgetSet::ClipboardText() const {
  return FromQString(QGuiApplication::clipboard()->text());
}

void TQtWidgetSet::SetClipboardText(const String& text) {
  QGuiApplication::clipboard()->setText(ToQString(text));
}

void TQtWidgetSet::GetMessageFont(TFont& font) const {
  AssignQFont(font, QApplication::font("QMessageBox"));
}

TSize TQtWidgetSet::SystemIconSize() const {
  const int size = QApplication::style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
  return {size, size};
}

// Returning true stops the event before the widget sees it. Focus changes are only observed and go
// on to the widget.
bool TQtWidgetSet::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      return KeyPressed(watched, static_cast<QKeyEvent&>(*event));
    case QEvent::FocusIn:
      FocusEntered(watched);
      return false;
    case QEvent::ContextMenu:
      return ContextMenuAsked(watched, static_cast<QContextMenuEvent*>(event)->globalPos());
    default:
      return false;
  }
}

bool TQtWidgetSet::KeyPressed(QObject* watched, QKeyEvent& event) {
  // A key is offered to the models once, on its way to the focused widget
  // (or to the window when nothing has the focus), not again while Qt
  // passes an unused key up to the parents.
  auto focused = QApplication::focusWidget();
  auto widget = qobject_cast<QWidget*>(watched);
  if (!widget || (focused ? widget != focused : !widget->isWindow())) return false;
  auto peer = TQtControlPeer::Find(widget);
  if (!peer) return false;
  // Qt moves the focus along the window's chain: it follows the models now.
  if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)
    if (auto chain = peer->WindowTabChain()) chain->Update();
  Word key = KeyFromQt(event.key());
  if (key == 0) return false;
  auto control = As<TWinControl>(&peer->Control());
  if (!control) control = peer->Control().Parent();
  if (!control) return false;
  // A key whose handling raised was the model's too: passed on, it would
  // reach the window once the error box had taken the focus away, and run
  // its shortcut a second time.
  bool raised = true;
  CallModel(control, [&] {
    control->KeyDown(key, ShiftFromQt(event.modifiers()));
    raised = false;
  });
  return raised || key == 0;
}

void TQtWidgetSet::FocusEntered(QObject* watched) {
  auto peer = TQtControlPeer::Find(watched);
  auto control = peer ? As<TWinControl>(&peer->Control()) : nullptr;
  if (!control) return;
  auto form = GetParentForm(control);
  // A form that already has this control as its active one is not told again, so a focus change
  // that came from the model does not run back into it.
  if (!form || form == control || form->ActiveControl() == control || !control->CanFocus()) return;
  CallModel(control, [&] { form->SetActiveControl(control); });
}

bool TQtWidgetSet::ContextMenuAsked(QObject* watched, const QPoint& globalPos) {
  auto peer = TQtControlPeer::Find(watched);
  if (!peer) return false;
  // The control's own menu, else the nearest parent's.
  for (TControl* control = &peer->Control(); control; control = control->Parent()) {
    auto menu = control->PopupMenu();
    if (!menu) continue;
    // The nearest menu decides: with AutoPopup off the search ends here, and no parent's menu
    // opens in its place.
    if (!menu->AutoPopup()) return false;
    CallModel(menu, [&] {
      // Set before Popup, so that code run by the popup finds the control that has the menu, which
      // may be a parent of the one clicked.
      menu->SetPopupComponent(control);
      menu->Popup(globalPos.x(), globalPos.y());
    });
    return true;
  }
  return false;
}

}  // namespace qk::qt
