/*
 * Builds and tears down a small main window holding a language dispatcher and a message container,
 * so that tests can open shell forms against them. Forms are registered before the window is
 * created, and the messages are added before UpdateStrCollections is called on the container.
 * Teardown deletes the window first, then lets pending messages run.
 */
#include "shell_fixture.h"

#include "app/shellforms.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"

namespace qk::test {

void ShellTest::SetUp() {
  QtTest::SetUp();
  RegisterShellForms();
  MainWindow = new TForm(Application());
  MainWindow->SetName(u"frmRecoverStrsMain");
  Dispatcher = new TqkLangDispatcher(MainWindow);
  Dispatcher->SetName(u"qkLangDispatcher1");
  Dispatcher->SetNumOfLanguages(3);
  Messages = new TqkLang(MainWindow);
  Messages->SetName(u"qkLang_frmRecoverStrsMain");
  Messages->SetLangDelim(1);
  Messages->SetLangDispatcher(Dispatcher);
  // Some literals are split after \x01 because F and B are hex digits and would otherwise be read
  // as part of the escape.
  for (const char16_t* line : {u"IDS_0\x01Parsing source code...\x01Quellcode wird analysiert...\x01"
                               u"Анализ исходного кода...\x01",
                               u"IDS_6\x01" u"Found so far: %d\x01" u"Bisher gefunden: %d\x01Найдено: %d\x01"})
    Messages->Strings()->Add(line);
  Messages->UpdateStrCollections();
  MainWindow->Show();
}

void ShellTest::TearDown() {
  delete MainWindow;
  Application()->ProcessMessages();
  QtTest::TearDown();
}

}  // namespace qk::test
