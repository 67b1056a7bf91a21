// The real main window under the offscreen platform: made by the application
// as the program makes it, with the error boxes it shows recorded instead of
// waiting for a click.
#pragma once

#include "app/mainform.h"
#include "support/tempdir.h"
#include "widgetset/qt/qt_fixture.h"

#include <string>
#include <utility>
#include <vector>

namespace qk::test {

class TRecordingWidgetSet : public TTestWidgetSet {
public:
  std::vector<std::pair<String, String>> ErrorBoxes;  // caption, message
  void ShowErrorBox(const String& caption, const String& message) override {
    ErrorBoxes.emplace_back(caption, message);
  }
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
  const std::vector<std::pair<String, String>>& ErrorBoxes() const { return FWidgetSet->ErrorBoxes; }

  TempDir Dir;
  TfrmRecoverStrsMain* Form = nullptr;

private:
  TRecordingWidgetSet* FWidgetSet = nullptr;
};

}  // namespace qk::test
