#include "app_fixture.h"

#include "app/shellforms.h"
#include "platform/forms/application.h"

namespace qk::test {

void MainWindowTest::SetUp() {
  QtTest::SetUp();
  SetWidgetSet(nullptr);
  auto recording = std::make_unique<TRecordingWidgetSet>();
  FWidgetSet = recording.get();
  WidgetSet = std::move(recording);
  SetWidgetSet(WidgetSet.get());
  // As the program does: the progress windows and the about box read their
  // design from resources registered before any form is made.
  RegisterShellForms();
  Application()->CreateForm(Form);
  Form->Show();
  ASSERT_TRUE(WaitActive(WidgetOf(*Form)));
}

void MainWindowTest::TearDown() {
  delete Form;
  QtTest::TearDown();
}

String MainWindowTest::Source(const std::string& name, const std::string& text) {
  WriteFile(Dir.Path(name), text);
  return Dir.FileName(name);
}

void MainWindowTest::Process(const String& fileName) {
  Form->edSourceFile->SetText(fileName);
  ASSERT_TRUE(Form->btProcess->Enabled());
  Form->btProcess->Click();
}

void MainWindowTest::FillOptions(const String& file, const String& owner, const String& language,
                                 const String& delimiter, const String& utf8) {
  const String values[] = {file, owner, language, delimiter, utf8};
  for (int row = 1; row <= 5; ++row) Form->vleQKLOptions->SetCells(1, row, values[row - 1]);
}

}  // namespace qk::test
