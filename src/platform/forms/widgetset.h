// What a widget set implements so that the application, the screen, forms,
// controls, menus, timers, file and folder dialogs of this layer appear on a real
// display, and the desktop services they use (clipboard, beep, message
// font, icons, opening documents). Without an installed widget set the
// models behave as plain objects: nothing waits for events, help is not
// available, timers do not tick, file and folder dialogs choose nothing and there is
// one default monitor.
#pragma once

#include "platform/core/string.h"
#include "platform/forms/controlpeer.h"
#include "platform/forms/controltypes.h"
#include "platform/forms/textmeasure.h"
#include "platform/forms/timer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qk {

class TControl;
class TFont;
class TMenu;
class TMenuPeer;
class TOpenDialog;
class TFolderDialog;

// What of the application changed (TWidgetSet::ApplicationChanged).
enum class TApplicationChange {
  Title,
  HelpFile,
  MainForm,
  MainFormOnTaskbar,
  Icon,
};

// A monitor as the widget set reports it (TWidgetSet::Monitors).
struct TMonitorInfo {
  TRect BoundsRect;    // in desktop pixels
  TRect WorkareaRect;  // without the desktop's panels and docks
  bool Primary = false;  // the desktop's main monitor
};

// The interface a widget set implements (the Qt one: TQtWidgetSet). A
// program installs one with SetWidgetSet before it creates a form.
class TWidgetSet {
public:
  virtual ~TWidgetSet() = default;

  // A peer for a control or a menu that is about to be seen; nullptr
  // leaves it without one.
  virtual std::unique_ptr<TControlPeer> CreatePeer(TControl& control) = 0;
  virtual std::unique_ptr<TMenuPeer> CreatePeer(TMenu& menu) = 0;  // the same for a menu
  // A timer that ticks through TTimer::Timer; nullptr when it cannot.
  virtual std::unique_ptr<TTimerPeer> CreatePeer(TTimer& timer) { return nullptr; }

  // Shows the file dialog modally (see dialogs.h); true when the user chose.
  virtual bool ExecuteFileDialog(TOpenDialog& dialog) { return false; }
  // Shows the folder picker modally (see folderdialog.h); true when the
  // user chose a folder.
  virtual bool ExecuteFolderDialog(TFolderDialog& dialog) { return false; }
  // An error box with the caption and the message; returns once closed.
  virtual void ShowErrorBox(const String& caption, const String& message) {}

  // Handles the events that are pending and returns without waiting.
  virtual void ProcessMessages() = 0;
  // Waits for at least one event and handles it (one turn of a message
  // loop: the application's Run and every modal form loop on it).
  virtual void HandleMessage() = 0;
  // The application is ending: a wait in HandleMessage should return.
  virtual void Terminate() {}

  // Shows help from helpFile; false when it cannot.
  virtual bool Help(const String& helpFile, Word command, std::intptr_t data) { return false; }
  // Opens a file or a web address with the desktop's default program.
  virtual bool OpenDocument(const String& url) { return false; }

  // The desktop services (desktop.h, clipbrd.h use them when installed).
  virtual void Beep() {}
  virtual String ClipboardText() const { return {}; }  // the clipboard's text; empty for none
  virtual void SetClipboardText(const String& text) {}  // replaces what the clipboard held
  // The font of message boxes; a widget set without one leaves font as it is.
  virtual void GetMessageFont(TFont& font) const {}
  // The size of the message-box icons in pixels.
  virtual TSize SystemIconSize() const { return {32, 32}; }

  // The application's title, help file, main form or icon changed.
  virtual void ApplicationChanged(TApplicationChange change) {}
  // The screen's cursor changed (TScreen::Cursor); crDefault: the controls' own again.
  virtual void CursorChanged(TCursor cursor) {}
  // The monitors, the primary one flagged; empty for the default monitor.
  virtual std::vector<TMonitorInfo> Monitors() const { return {}; }

  // Text metrics of the real fonts (see textmeasure.h).
  virtual TSize TextExtent(const TFont& font, StringView text) const {
    return ApproximateTextExtent(font, text);
  }
  // Broken into lines at its line breaks and at maxWidth (none when <= 0).
  virtual TSize WrappedTextExtent(const TFont& font, StringView text, int maxWidth) const {
    return ApproximateWrappedTextExtent(font, text, maxWidth);
  }
};

// The widget set in use; nullptr when none is installed. The caller keeps
// it alive while installed and uninstalls it (nullptr) before freeing it.
TWidgetSet* WidgetSet();
// Installs widgetSet (nullptr uninstalls) and asks it for the monitors.
void SetWidgetSet(TWidgetSet* widgetSet);

}  // namespace qk
