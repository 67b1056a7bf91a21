// The main window driven as a user drives it: choosing a source, Process,
// the results list, Create QKL and switching the interface language.
#include "app_fixture.h"

#include "app/formstorage.h"
#include "app/splash.h"

#include "platform/core/utf.h"
#include "platform/forms/screen.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkcomp.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gmock/gmock.h>

namespace qk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Three calls for three kinds of text: a plain one, one in two quoted parts on separate lines,
// which becomes A and B with a line break between them, and an empty comment, which still counts
// as a result with an empty text.
const std::string PascalSource =
    "procedure TfrmMain.Save;\n"
    "begin\n"
    "  ShowMessage(qkLang1.GetTextOrDefault('IDS_1' (* 'Hello' *)));\n"
    "  Caption := qkLang1.GetText('IDS_2' (* 'A'\n"
    "     'B' *));\n"
    "  Hint := qkLang1.GetText('IDS_3' (**));\n"
    "end;\n";

TEST_F(MainWindowTest, WindowComesUpAsDesigned) {
  EXPECT_EQ(Form->Caption(), u"Recover TqkLang translated strings from source comments");
  EXPECT_EQ(Form->gbResults->Caption(), u" Results (0): ");
  EXPECT_THAT(Form->memReplaceMethods->Lines()->Text(),
              u"GetText\r\nGetTextOrDefault\r\nGetTextC\r\nGetTextOrDefaultC\r\nGetTextW\r\nGetTextOrDefaultW\r\n");
  EXPECT_FALSE(Form->btProcess->Enabled());
  EXPECT_FALSE(Form->btCreateQKL->Enabled());
  EXPECT_FALSE(Form->vleQKLOptions->Enabled());
  EXPECT_EQ(Form->vleQKLOptions->Color(), clBtnFace);
  // Items are counted like the rows of the list, from 1: item 1 is the file name with its "..."
  // button, and item 5 is the UTF-8 choice with its two fixed values.
  EXPECT_EQ(Form->vleQKLOptions->ItemProps(1).EditStyle, esEllipsis);
  EXPECT_THAT(Form->vleQKLOptions->ItemProps(5).PickList, ElementsAre(u"False", u"True"));
  EXPECT_EQ(Form->vleQKLOptions->Cells(1, 4), u"~!@#");
  auto lang = Form->qkLang_frmRecoverStrsMain;
  EXPECT_EQ(lang->DlgsCaptions()->Count(), 86);
  // The last argument is the language number, 2 for German and 3 for Russian. Strings are looked
  // up by their ID, dialog captions by their English text.
  EXPECT_EQ(lang->GetStringValue(*lang->Strings(), u"IDS_2", 2),
            u"Bitte geben Sie den Namen der zu erstellenden QKL-Datei an!");
  EXPECT_EQ(lang->GetStringValue(*lang->DlgsCaptions(), u"Look in:", 3), u"&Папка:");
  EXPECT_EQ(lang->LangDispatcher(), Form->qkLangDispatcher1);
  // The pop-up menu is offered on the window and every control of it.
  for (int i = 0; i < Form->ComponentCount(); ++i) {
    // Components that are not controls, such as the language dispatcher, give null here and are
    // passed over.
    if (auto control = As<TControl>(Form->Components(i))) {
      EXPECT_EQ(control->PopupMenu(), Form->PopupMenu()) << StringToUtf8(control->Name());
    }
  }
  // Without this check the loop above would also pass if neither the window nor its controls had a
  // menu, since null equals null.
  ASSERT_NE(Form->PopupMenu(), nullptr);
}

// The extension decides, in upper or lower case: .pas and .dpr give type 0, while the other names,
// even one without an extension, give 1. The files are empty but must exist, because Process is
// enabled just for an existing file.
TEST_F(MainWindowTest, SourceTypeFollowsTheFileName) {
  struct Case {
    const char* Name;
    int SourceType;
  } cases[] = {{"unit1.PAS", 0}, {"project.dpr", 0}, {"main.cpp", 1}, {"main.h", 1}, {"Makefile", 1}};
  for (const auto& c : cases) {
    Form->edSourceFile->SetText(Source(c.Name, ""));
    EXPECT_EQ(Form->rgSourceType->ItemIndex(), c.SourceType) << c.Name;
    EXPECT_EQ(Form->rgPASComments->Enabled(), c.SourceType == 0) << c.Name;
    EXPECT_TRUE(Form->btProcess->Enabled()) << c.Name;
  }
}

TEST_F(MainWindowTest, ProcessNeedsAnExistingFileAndMethods) {
  Form->edSourceFile->SetText(Dir.FileName("missing.pas"));
  EXPECT_FALSE(Form->btProcess->Enabled());
  const String file = Source("unit1.pas", PascalSource);
  Form->edSourceFile->SetText(file);
  EXPECT_TRUE(Form->btProcess->Enabled());
  // Editing the methods alone does not update the button; the next change of the file box does.
  Form->memReplaceMethods->Lines()->SetText(u"  \r\n");
  EXPECT_TRUE(Form->btProcess->Enabled());
  // Setting a different text first makes sure that the box really changes, so that the button is
  // worked out again. The methods now hold nothing but blanks, which counts as none.
  Form->edSourceFile->SetText(file + u" ");
  Form->edSourceFile->SetText(file);
  EXPECT_FALSE(Form->btProcess->Enabled());
}

TEST_F(MainWindowTest, ProcessFillsTheListAndEnablesTheExport) {
  Process(Source("unit1.pas", PascalSource));
  EXPECT_EQ(Form->gbResults->Caption(), u" Results (3): ");
  auto list = Form->vstResults;
  ASSERT_EQ(list->RootNodeCount(), 3u);
  EXPECT_EQ(list->GetText(0, 0), u"IDS_1");
  EXPECT_EQ(list->GetText(0, 1), u"Hello");
  // The line break between the two quoted parts in the source arrives as CR LF in the text.
  EXPECT_EQ(list->GetText(1, 1), u"A\r\nB");
  EXPECT_EQ(list->GetText(2, 1), u"");
  EXPECT_TRUE(Form->btCreateQKL->Enabled());
  EXPECT_TRUE(Form->vleQKLOptions->Enabled());
  EXPECT_EQ(Form->vleQKLOptions->Color(), clWindow);
  // The progress window is gone and the window can be used again.
  EXPECT_TRUE(Form->Enabled());
  EXPECT_EQ(Screen()->FormCount(), 1);

  // A second file replaces the results completely.
  Form->rgSourceType->SetItemIndex(1);
  Process(Source("main.cpp", "x = lang->GetText(\"IDS_9\" /* \"nine\" */);\n"));
  EXPECT_EQ(Form->gbResults->Caption(), u" Results (1): ");
  ASSERT_EQ(list->RootNodeCount(), 1u);
  EXPECT_EQ(list->GetText(0, 0), u"IDS_9");
  EXPECT_EQ(list->GetText(0, 1), u"nine");
}

// A run with three results comes before both the empty run and the failing one, so results left
// standing would show up in the counts.
TEST_F(MainWindowTest, RunWithoutResultsOrWithAnErrorLeavesTheExportDisabled) {
  Process(Source("unit1.pas", PascalSource));
  Process(Source("empty.pas", "begin end.\n"));
  EXPECT_EQ(Form->gbResults->Caption(), u" Results (0): ");
  EXPECT_EQ(Form->vstResults->RootNodeCount(), 0u);
  EXPECT_FALSE(Form->btCreateQKL->Enabled());

  Process(Source("unit1.pas", PascalSource));
  // The unbalanced parenthesis makes the run throw. The exception must leave Click, yet the
  // progress window has to be gone and the main window enabled again afterwards.
  Form->memReplaceMethods->Lines()->SetText(u"Get(Text");
  EXPECT_THROW(Form->btProcess->Click(), Exception);
  EXPECT_EQ(Form->gbResults->Caption(), u" Results (0): ");
  EXPECT_EQ(Form->vstResults->RootNodeCount(), 0u);
  EXPECT_FALSE(Form->btCreateQKL->Enabled());
  EXPECT_TRUE(Form->Enabled());
  EXPECT_EQ(Screen()->FormCount(), 1);
}

TEST_F(MainWindowTest, MultiLineTextGetsATallerRow) {
  Process(Source("unit1.pas", PascalSource));
  auto list = Form->vstResults;
  const int lineHeight = WrappedTextExtent(*list->Font(), u"A", 0).Height;
  EXPECT_EQ(list->NodeHeight(0), 24);
  EXPECT_FALSE(list->IsMultiLine(0));
  EXPECT_TRUE(list->IsMultiLine(1));
  // Row 1 holds A and B on separate lines, so it needs at least two line heights plus 10 pixels.
  // With a line height of 16, say, that is 42 against the 24 of a plain row.
  EXPECT_GE(list->NodeHeight(1), 2 * lineHeight + 10);
  // The view shows the heights the list measured.
  auto view = WidgetOf<QTableView>(*list);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->rowHeight(0), 24);
  EXPECT_EQ(view->rowHeight(1), list->NodeHeight(1));
}

TEST_F(MainWindowTest, ManyResultsAreFetchedOnlyAsTheyAreSeen) {
  std::string source;
  for (int i = 0; i < 5000; ++i)
    source += "GetText('ID_" + std::to_string(i) + "' (* 'Text " + std::to_string(i) + "' *));\n";
  Process(Source("big.pas", source));
  auto list = Form->vstResults;
  ASSERT_EQ(list->RootNodeCount(), 5000u);
  EXPECT_EQ(Form->gbResults->Caption(), u" Results (5000): ");
  // The view has already asked for the rows it shows, so the count is above zero, but it must stay
  // far below 5000.
  EXPECT_GT(list->InitializedCount(), 0u);
  EXPECT_LT(list->InitializedCount(), 100u);
  auto view = WidgetOf<QTableView>(*list);
  // Jumping to the end may fetch the rows seen there but not those passed on the way, so the limit
  // rises just from 100 to 200.
  view->scrollToBottom();
  EXPECT_EQ(list->GetText(4999, 1), u"Text 4999");
  EXPECT_LT(list->InitializedCount(), 200u);
}

TEST_F(MainWindowTest, CreateQklWithAMissingOptionShowsItsMessageAndWritesNothing) {
  Process(Source("unit1.pas", PascalSource));
  const String qkl = Dir.FileName("out.qkl");
  struct Case {
    int EmptyRow;
    const char16_t* Message;
  } cases[] = {{1, u"Please specify QKL file name to create!"},
               {2, u"Please specify owner form/datamodule type name to use for storing in the QKL file!"},
               {3, u"Please specify language name to store in the QKL file!"},
               {4, u"Please specify delimiter to use for storing in the QKL file!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.EmptyRow);
    // Fills all five rows again on each pass, so that the row emptied next is the single cause of
    // the message.
    FillOptions(qkl, u"TfrmMain", u"Deutsch", u"|", u"True");
    Form->vleQKLOptions->SetCells(1, c.EmptyRow, u"");
    const TShownMessage shown = MessageShownBy([&] { Form->btCreateQKL->Click(); });
    EXPECT_EQ(shown.Caption, QString("Error"));
    EXPECT_EQ(shown.Text, QString::fromStdU16String(c.Message));
    EXPECT_EQ(shown.Buttons, QStringList{"OK"});
  }
  EXPECT_FALSE(std::filesystem::exists(Dir.Path("out.qkl")));
  // The stored values must still be the defaults, although the rows held Deutsch, | and True while
  // the button was clicked. An export that stops at a missing option stores nothing.
  for (auto [name, value] : {std::pair{u"Language", u"English"}, {u"Delimiter", u"~!@#"}, {u"SaveAsUTF8", u"False"}})
    EXPECT_EQ(Form->FormStorage1->GetStoredValue(name), value) << "nothing stored";

  // In German the message and its caption are German.
  Form->qkLangDispatcher1->SetActiveLanguage(2);
  // The last pass emptied the delimiter row. With the file name empty as well, the message about
  // the file name is the one that must appear.
  Form->vleQKLOptions->SetCells(1, 1, u"");
  const TShownMessage shown = MessageShownBy([&] { Form->btCreateQKL->Click(); });
  EXPECT_EQ(shown.Caption, QString("Fehler"));
  EXPECT_EQ(shown.Text, QString("Bitte geben Sie den Namen der zu erstellenden QKL-Datei an!"));
  EXPECT_EQ(shown.Buttons, QStringList{"OK"});
}

TEST_F(MainWindowTest, CreateQklWritesTheResultsAndRemembersThreeOptions) {
  Process(Source("unit1.pas", PascalSource));
  FillOptions(Dir.FileName("out.qkl"), u"TfrmMain", u"Deutsch", u"|", u"True");
  Form->btCreateQKL->Click();
  // Keys are the owner type name, a dot and the ID, and the delimiter ends each text, so the empty
  // one is written as a lone |. The line break in the second text becomes the bytes 19 and 1A. The
  // literal is split before B because B is a hex digit and would be read as part of the escape.
  EXPECT_EQ(ReadFile(Dir.Path("out.qkl")),
            "[OPTIONS]\r\nIsUTF8File=1\r\nDelimiter=|\r\n"
            "[Language names - for internal use only!]\r\nLanguage_1=Deutsch\r\n"
            "[Strings]\r\nTfrmMain.IDS_1=Hello|\r\nTfrmMain.IDS_2=A\x19\x1A" "B|\r\nTfrmMain.IDS_3=|\r\n");
  // The file name and the owner type name are left out on purpose of this check: they are not
  // among the options that come back after a restart.
  EXPECT_EQ(Form->FormStorage1->GetStoredValue(u"Language"), u"Deutsch");
  EXPECT_EQ(Form->FormStorage1->GetStoredValue(u"Delimiter"), u"|");
  EXPECT_EQ(Form->FormStorage1->GetStoredValue(u"SaveAsUTF8"), u"True");
}

// The window's translations hold the option rows with their default values
// and the results' caption without its count: a switch writes them, then the
// window puts back what the user typed and the number of results.
TEST_F(MainWindowTest, SwitchingToGermanTranslatesTheWindowAndKeepsTheOptionsAndTheCount) {
  Process(Source("unit1.pas", PascalSource));
  // The path is just typed in as a value to be kept. No export runs in this test, so nothing is
  // written there.
  FillOptions(u"/tmp/x.qkl", u"TfrmMain", u"Deutsch", u"|", u"True");
  Form->qkLangDispatcher1->SetActiveLanguage(2);
  EXPECT_EQ(Form->btProcess->Caption(), u"Verarbeiten");
  EXPECT_EQ(Form->gbResults->Caption(), u" Befund (3): ");
  EXPECT_EQ(Form->vleQKLOptions->Strings()->Text(),
            u"QKL-Dateiname:=/tmp/x.qkl\r\nTypname des Besitzers:=TfrmMain\r\nSprachname:=Deutsch\r\n"
            u"Trennzeichen:=|\r\nAls UTF-8 speichern:=True\r\n");
  EXPECT_EQ(Form->vleQKLOptions->Cells(1, 0), u"Wert:");
  EXPECT_EQ(static_cast<TVirtualListColumn*>(Form->vstResults->Columns()->Items(1))->Text(), u"Wert");
  auto view = WidgetOf<QTableView>(*Form->vstResults);
  // Asks the view's model as well, because the list's own columns could be translated while the
  // table on the screen still showed the old titles.
  EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), QString("String-ID:"));
  // The next run shows the count in German.
  Form->btProcess->Click();
  EXPECT_EQ(Form->gbResults->Caption(), u" Befund (3): ");

  // Russian through the pop-up menu's action.
  auto russian = As<TBasicAction>(Form->FindComponent(u"qkLangChangeLanguage3"));
  ASSERT_NE(russian, nullptr);
  russian->Execute();
  EXPECT_EQ(Form->qkLangDispatcher1->ActiveLanguage(), 3);
  EXPECT_EQ(Form->Caption(), u"Восстановление переведенных строк из исходного кода");
  EXPECT_EQ(Form->btCreateQKL->Caption(), u"Создать QKL");
}

// The run blocks until it ends, so a timer has to look at both windows from inside it. The first
// sample must show the label without a count, the last one with a count and the main window
// disabled.
TEST_F(MainWindowTest, ProgressWindowSpeaksTheChosenLanguageWhileTheWindowIsDisabled) {
  std::string source;
  for (int i = 0; i < 25; ++i) source += "GetText('ID_" + std::to_string(i) + "' (* 'x' *));\n";
  const String file = Source("unit1.pas", source);
  // German from the pop-up menu, before the progress window exists.
  As<TBasicAction>(Form->FindComponent(u"qkLangChangeLanguage2"))->Execute();
  struct Seen {
    bool Enabled = true;
    String Label;
    QString Title;
  };
  std::vector<Seen> seen;
  // Runs whenever the progress window lets the events through.
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    // The timer can also fire when no run is going on, and then there is no progress window to
    // look at.
    if (!frmqkSplash) return;
    auto window = WidgetOf(*frmqkSplash);
    seen.push_back({Form->Enabled(), frmqkSplash->lbActionName->Caption(), window ? window->windowTitle() : QString()});
  });
  probe.start(0);
  Process(file);
  probe.stop();
  // Has to stop the test here, since front() and back() must not be called on an empty vector.
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().Title, QString("Bitte warten..."));
  EXPECT_EQ(seen.front().Label, u"Quelltext wird analysiert...");
  // The run finds 25 strings, yet the last label seen says 10: the count is not refreshed for each
  // result.
  EXPECT_EQ(seen.back().Label, u"Quelltext wird analysiert...\r\nBisher gefunden: 10");
  EXPECT_FALSE(seen.back().Enabled);
  EXPECT_TRUE(Form->Enabled());
}

TEST_F(MainWindowTest, FileDialogsFillTheFileBoxAndTheFileNameRow) {
  const String file = Source("unit1.PAS", PascalSource);
  Form->edSourceFile->SetText(file);
  // Sets the wrong type by hand. The dialog returns the same path that the box already shows, and
  // the type must still go back to 0 for a .PAS file.
  Form->rgSourceType->SetItemIndex(1);
  Form->qkLangDispatcher1->SetActiveLanguage(2);
  QString title;
  // Has to be arranged before the click, because the click does not return until the dialog is
  // closed.
  Later([&] {
    auto dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    // QFileDialog makes accept() protected, so the call goes through QDialog, where it is public.
    // As the method is virtual, the file dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();  // the file the box named is selected
  });
  Form->btSourceFile->Click();
  EXPECT_EQ(title, QString("Quelldatei auswählen..."));
  EXPECT_EQ(Form->edSourceFile->Text(), file);
  EXPECT_EQ(Form->rgSourceType->ItemIndex(), 0);
  EXPECT_TRUE(Form->btProcess->Enabled());

  // The option rows and their button are disabled until a run has found something.
  Form->btProcess->Click();
  const String qkl = Dir.FileName("out.qkl");
  Form->vleQKLOptions->SetCells(1, 1, qkl);
  Later([&] {
    auto dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    // Empties the row while the dialog is open, so the name found there afterwards must have come
    // from the dialog and not from the earlier text.
    Form->vleQKLOptions->SetCells(1, 1, u"");
    static_cast<QDialog*>(dialog)->accept();
  });
  // The button belongs to the current row, so the file name row has to be selected first.
  Form->vleQKLOptions->SetRow(1);
  Form->vleQKLOptions->EditButtonClick();
  EXPECT_EQ(title, QString("QKL-Dateinamen auswählen..."));
  EXPECT_EQ(Form->vleQKLOptions->Cells(1, 1), qkl);
}

// Opens the dialog anew after each switch and compares its four column titles and its locale in
// one string. English comes last, to show that a switch back also removes the texts of the
// language before.
TEST_F(MainWindowTest, QtsOwnTextsFollowTheInterfaceLanguage) {
  // The column headers of the source file dialog, opened with the "..." button.
  auto shownHeaders = [this] {
    QStringList headers;
    Later([&] {
      auto dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      // "treeView" is the object name that Qt's own file dialog gives its detailed list.
      auto view = dialog->findChild<QTreeView*>("treeView");
      ASSERT_NE(view, nullptr);
      for (int column = 0; column < view->header()->count(); ++column)
        headers << view->model()->headerData(column, Qt::Horizontal).toString();
      // Its dates and kinds of files are written in the locale it has.
      headers << QLocale::languageToCode(dialog->locale().language());
      // Closes the dialog without choosing a file, which lets the waiting mouse click return.
      dialog->reject();
    });
    QTest::mouseClick(WidgetOf(*Form->btSourceFile), Qt::LeftButton);
    return headers.join(u'|').toStdString();
  };
  auto switchTo = [this](const char16_t* action) { As<TBasicAction>(Form->FindComponent(action))->Execute(); };
  switchTo(u"qkLangChangeLanguage2");
  EXPECT_EQ(shownHeaders(), "Name|Größe|Typ|Änderungsdatum|de");
  switchTo(u"qkLangChangeLanguage3");
  EXPECT_EQ(shownHeaders(), "Имя|Размер|Тип|Дата изменения|ru");
  switchTo(u"qkLangChangeLanguage1");
  EXPECT_EQ(shownHeaders(), "Name|Size|Type|Date Modified|en");
}

// What Qt warns of (the focus chain built across windows, say) and what the
// program prints, while the window starts, runs and closes.
TEST_F(MainWindowTest, AStartARunAndACloseSayNothingOnStandardError) {
  // The message handler is a plain function pointer, so its lambda cannot capture and can reach
  // only a static list. The list outlives the test and is therefore cleared before use.
  static QStringList warnings;
  warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& message) { warnings << message; });
  // Qt's messages go to the handler from here on, so this capture is left with what is written to
  // standard error directly. The two checks at the end cover different sources.
  testing::internal::CaptureStderr();
  Restart();
  Process(Source("unit1.pas", PascalSource));
  Form->Close();
  const std::string printed = testing::internal::GetCapturedStderr();
  // Puts the earlier handler back before the checks, so that messages from later tests do not end
  // up in this list.
  qInstallMessageHandler(previous);
  EXPECT_EQ(warnings, QStringList());
  EXPECT_EQ(printed, "");
}

}  // namespace
}  // namespace qk::test
