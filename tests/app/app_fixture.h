// The real main window under the offscreen platform, made as the program
// makes it, with its settings in a temporary config folder; helpers to drive
// it as a user would and to read the message dialogs it shows.
#pragma once

#include "app/mainform.h"
#include "support/environment.h"
#include "support/tempdir.h"
#include "widgetset/qt/qt_fixture.h"

#include <QStringList>

#include <functional>
#include <string>

namespace qk::test {

// A message dialog as the user saw it.
struct TShownMessage {
  QString Caption;
  QString Text;
  QStringList Buttons;
};

class MainWindowTest : public QtTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A source file in the test's folder.
  String Source(const std::string& name, const std::string& text);
  // Chooses the file as the user would (typing it into the file box) and
  // presses Process.
  void Process(const String& fileName);
  // The option rows 1 to 5 filled in.
  void FillOptions(const String& file, const String& owner, const String& language,
                   const String& delimiter, const String& utf8);
  // Closes the window as its close box does, which saves its settings, and
  // starts the program's window again.
  void Restart();
  // Starts the window again without closing it: nothing is saved, as when
  // the program was killed.
  void StartAgainUnsaved();
  // Runs action, which is to show one message dialog; reads the dialog and
  // presses its first button. Adds a failure when none is shown.
  static TShownMessage MessageShownBy(const std::function<void()>& action);

  TempDir Dir;
  // The per-user settings file of this test's config folder.
  std::filesystem::path SettingsPath() const { return Dir.Path("config") / "Brelmark" / "TqkLang.ini"; }
  TfrmRecoverStrsMain* Form = nullptr;

private:
  void StartWindow();
  TEnvironment FConfigFolder{"XDG_CONFIG_HOME", Dir.Path("config").string()};
};

}  // namespace qk::test
