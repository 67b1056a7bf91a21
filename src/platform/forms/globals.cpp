// The process-wide application, screen and widget set.
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/forms/widgetset.h"

#include <memory>

namespace qk {

namespace {

TWidgetSet* InstalledWidgetSet = nullptr;
// Set once the globals are gone, so that forms freed later do not make
// a new screen.
bool GlobalsDestroyed = false;

struct TGlobals {
  std::unique_ptr<TScreen> Screen;
  std::unique_ptr<TApplication> Application;

  ~TGlobals() {
    // The application's forms leave the screen as they go.
    Application.reset();
    Screen.reset();
    GlobalsDestroyed = true;
  }
};

TGlobals& Globals() {
  static TGlobals globals;
  return globals;
}

}  // namespace

TApplication* Application() {
  auto& globals = Globals();
  if (!globals.Application) globals.Application = std::make_unique<TApplication>(nullptr);
  return globals.Application.get();
}

TScreen* Screen() {
  auto& globals = Globals();
  if (!globals.Screen) globals.Screen = std::make_unique<TScreen>(nullptr);
  return globals.Screen.get();
}

TScreen* detail::ExistingScreen() { return GlobalsDestroyed ? nullptr : Globals().Screen.get(); }

TWidgetSet* WidgetSet() { return InstalledWidgetSet; }

void SetWidgetSet(TWidgetSet* widgetSet) {
  InstalledWidgetSet = widgetSet;
  if (auto screen = detail::ExistingScreen()) screen->UpdateMonitors();
}

}  // namespace qk
