// The Qt 6 widget set: renders the models of platform/forms as widgets and
// answers the desktop services from Qt. Made after the QApplication and
// installed with SetWidgetSet; uninstall and free it before the
// QApplication goes.
#pragma once

#include "platform/forms/widgetset.h"
#include "widgetset/qt/peertable.h"

#include <QObject>
#include <QUrl>

namespace qk::qt {

// The widget set that shows the models as Qt widgets (install with SetWidgetSet).
class TQtWidgetSet : public QObject, public TWidgetSet {
public:
  TQtWidgetSet();
  ~TQtWidgetSet() override;

  std::unique_ptr<TControlPeer> CreatePeer(TControl& control) override;
  std::unique_ptr<TMenuPeer> CreatePeer(TMenu& menu) override;
  std::unique_ptr<TTimerPeer> CreatePeer(TTimer& timer) override;

  void ProcessMessages() override;
  void HandleMessage() override;
  void Terminate() override;

  bool Help(const String& helpFile, Word command, std::intptr_t data) override;
  bool OpenDocument(const String& url) override;
  bool ExecuteFileDialog(TOpenDialog& dialog) override;
  bool ExecuteFolderDialog(TFolderDialog& dialog) override;
  void ShowErrorBox(const String& caption, const String& message) override;

  void ApplicationChanged(TApplicationChange change) override;
  void CursorChanged(TCursor cursor) override;
  std::vector<TMonitorInfo> Monitors() const override;

  TSize TextExtent(const TFont& font, StringView text) const override;
  TSize WrappedTextExtent(const TFont& font, StringView text, int maxWidth) const override;

  void Beep() override;
  String ClipboardText() const override;
  void SetClipboardText(const String& text) override;
  void GetMessageFont(TFont& font) const override;
  TSize SystemIconSize() const override;

protected:
  // Hands a file or address to the desktop (tests look instead).
  virtual bool OpenUrl(const QUrl& url);
  // Keys, focus and right clicks of every widget, on their way in.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool KeyPressed(QObject* watched, QKeyEvent& event);
  void FocusEntered(QObject* watched);
  bool ContextMenuAsked(QObject* watched, const QPoint& globalPos);

  TPeerTable FPeers;
  bool FOverridingCursor = false;
};

}  // namespace qk::qt
