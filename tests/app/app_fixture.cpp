#include "app_fixture.h"

#include "app/shellforms.h"
#include "platform/forms/application.h"
#include "widgetset/qt/qttranslations.h"

#include <QPushButton>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QTimer>

namespace qk::test {

void MainWindowTest::SetUp() {
  QtTest::SetUp();
  // As the program does: the progress windows and the about box read their
  // design from resources registered before any form is made.
  RegisterShellForms();
  StartWindow();
}

void MainWindowTest::TearDown() {
  delete Form;
  // The window's language reached Qt's own texts and locale, which outlive it.
  qt::InstallQtTranslations(u"");
  QLocale::setDefault(QLocale::system());
  QtTest::TearDown();
}

// The application owns the window as the program's, but it is not made the
// main form: closing that would end the application for every later test.
void MainWindowTest::StartWindow() {
  Form = new TfrmRecoverStrsMain(Application());
  Form->AfterConstruction();
  Form->Show();
  ASSERT_TRUE(WaitActive(WidgetOf(*Form)));
}

void MainWindowTest::Restart() {
  Form->Close();
  StartAgainUnsaved();
}

void MainWindowTest::StartAgainUnsaved() {
  delete Form;
  Form = nullptr;
  Application()->ProcessMessages();
  StartWindow();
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

TShownMessage MainWindowTest::MessageShownBy(const std::function<void()>& action) {
  TShownMessage shown;
  bool seen = false;
  // Cancelled with the timer when the action shows nothing.
  QTimer reader;
  reader.setSingleShot(true);
  QObject::connect(&reader, &QTimer::timeout, [&] {
    auto window = QApplication::activeModalWidget();
    if (!WaitActive(window)) return;
    seen = true;
    shown.Caption = window->windowTitle();
    for (auto label : window->findChildren<QLabel*>())
      if (!label->text().isEmpty()) shown.Text = label->text();
    auto buttons = window->findChildren<QPushButton*>();
    for (auto button : buttons) shown.Buttons << button->text();
    if (!buttons.empty()) QTest::mouseClick(buttons.front(), Qt::LeftButton);
  });
  reader.start(0);
  action();
  EXPECT_TRUE(seen) << "no message dialog was shown";
  return shown;
}

}  // namespace qk::test
