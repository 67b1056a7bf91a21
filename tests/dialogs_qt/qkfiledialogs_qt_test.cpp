// The localized open and save dialogs on Qt's file dialog: German captions
// on its labels, the filter form, the chosen filter, the default extension,
// the overwrite prompt and files that must exist.
#include "dialogs/qkfiledialogs.h"
#include "dialogs/dialogs_fixture.h"
#include "support/tempdir.h"
#include "widgetset/qt/qt_fixture.h"
#include "widgetset/qt/qtconvert.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace qk::test {
namespace {

// Runs the localized open and save dialogs modally on Qt's file dialog and compares what the user
// sees with what the component holds afterwards. Each test prepares Open or Save, queues a lambda
// with Later and then calls Execute, which returns once the dialog has ended. The lambda runs in
// between: it finds the dialog with Showing, reads or drives it and leaves its findings in locals,
// which the test checks after Execute. Typed names resolve against the temporary folder that SetUp
// fills.
class QtFileDialogs : public QtTest, public TLocalizedForm {
protected:
  void SetUp() override {
    QtTest::SetUp();
    // The open tests pick unit1.pas, while strings.qkl is the file that stands in the way when
    // saving. Other names the tests type, such as missing.pas, are not in the folder.
    WriteFile(Dir.Path("unit1.pas"), "unit unit1;");
    WriteFile(Dir.Path("strings.qkl"), "[qkLang]");
    // The casts give the braced list one element type. The tests type names without a folder, so
    // both dialogs have to start in Dir, where the expected paths are built too.
    for (TOpenDialog* dialog : {static_cast<TOpenDialog*>(Open), static_cast<TOpenDialog*>(Save)})
      dialog->SetInitialDir(Dir.FileName(""));
  }

  // Null when no modal widget is up or the one in front is not a file dialog, so callers assert
  // the result before they use it.
  static QFileDialog* Showing() { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }
  // Types over the file name field and presses the accept button.
  static void Choose(QFileDialog& dialog, const QString& name) {
    // This object name belongs to the line edit in Qt's own widget dialog; a native dialog has no
    // such child.
    auto edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    // Typing replaces the selection, so a name already in the field does not end up in front of
    // the new one.
    edit->selectAll();
    QTest::keyClicks(edit, name);
    // QFileDialog declares accept() protected and QDialog declares it public. The call is virtual,
    // so the file dialog's own checks still run.
    static_cast<QDialog&>(dialog).accept();  // as the accept button does
  }
  // Answers the message box the dialog puts up next; its text goes to told.
  static void AnswerNextBox(QMessageBox::StandardButton answer, QString& told) {
    // The timer fires only once an event loop runs, which is the message box's own loop inside
    // accept(). It therefore has to be queued before Choose. The captured string must outlive the
    // timer.
    QTimer::singleShot(0, [answer, &told] {
      auto box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // Without a box told stays empty, which the tests read as nothing having been asked.
      if (!box) return;
      told = box->text();
      // An answer the box has no button for, NoButton included, rejects the box, so an unexpected
      // one cannot block the test.
      box->button(answer) ? box->button(answer)->click() : box->reject();
    });
  }

  TempDir Dir;
  TqkOpenDialog* Open = Make<TqkOpenDialog>(&Form, u"odSourceFile");
  TqkSaveDialog* Save = Make<TqkSaveDialog>(&Form, u"sdQKLFile");
};

// Each case cancels its dialog after reading the five labels, so only the captions matter here.
TEST_F(QtFileDialogs, GermanCaptionsOnTheLabelsAndAMissingOneKeepsQtsOwn) {
  struct Case {
    const char* Title;
    TOpenDialog* Dialog;
    // The source text whose translation is removed for this case; empty keeps them all.
    const char16_t* Forgotten;
    QString LookIn, FileName, FileType, Accept, Reject;
  };
  Open->SetqkLang(Lang);
  Save->SetqkLang(Lang);
  // This dialog is not shown. It supplies the accept text to expect when the catalogue has none,
  // so the test does not depend on Qt's wording.
  QFileDialog plain;  // Qt's own texts
  plain.setOption(QFileDialog::DontUseNativeDialog);
  const QString qtsAccept = plain.labelText(QFileDialog::Accept);
  // "Suchen &in:" must arrive as "Suchen in:", while "Datei&name:" and the buttons keep their
  // markers.
  const Case cases[] = {
      // The look-in and file-type labels have no buddy: their markers would show.
      {"open", Open, u"", "Suchen in:", "Datei&name:", "Dateityp:", "Ö&ffnen", "Abbrechen"},
      {"save", Save, u"", "Speichern in:", "Datei&name:", "Speichern als Typ:", "&Speichern",
       "Abbrechen"},
      {"open without \"Open\"", Open, u"Open", "Suchen in:", "Datei&name:", "Dateityp:",
       qtsAccept, "Abbrechen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    Translate(u"Look in:", u"Suchen &in:");
    Translate(u"Save in:", u"Speichern &in:");
    Translate(u"File name:", u"Datei&name:");
    Translate(u"Files of type:", u"Datei&typ:");
    Translate(u"Save as type:", u"Speichern &als Typ:");
    Translate(u"Open", u"Ö&ffnen");
    Translate(u"Save", u"&Speichern");
    Translate(u"Cancel", u"Abbrechen");
    // An empty literal begins with its terminator, so nothing is removed. This has to follow the
    // Translate calls, as one of them would put "Open" back.
    if (*c.Forgotten) Forget(c.Forgotten);
    QString lookIn, fileName, fileType, accept, reject;
    Later([&] {
      auto dialog = Showing();
      ASSERT_NE(dialog, nullptr);
      EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
      lookIn = dialog->labelText(QFileDialog::LookIn);
      fileName = dialog->labelText(QFileDialog::FileName);
      fileType = dialog->labelText(QFileDialog::FileType);
      accept = dialog->labelText(QFileDialog::Accept);
      reject = dialog->labelText(QFileDialog::Reject);
      // Cancelling ends the modal loop and makes Execute return false.
      dialog->reject();
    });
    EXPECT_FALSE(c.Dialog->Execute());
    EXPECT_EQ(lookIn, c.LookIn);
    EXPECT_EQ(fileName, c.FileName);
    EXPECT_EQ(fileType, c.FileType);
    EXPECT_EQ(accept, c.Accept);
    EXPECT_EQ(reject, c.Reject);
    Lang->SetNeedAllDlgs(false);  // a complete catalogue again for the next case
    Lang->SetNeedAllDlgs(true);
  }
}

TEST_F(QtFileDialogs, TheFilterBecomesQtsNameFiltersAndTheChosenOneComesBack) {
  struct Case {
    // Descriptions and masks alternate between bars, and semicolons separate the masks of one
    // entry.
    const char16_t* Filter;
    int FilterIndex;
    QStringList NameFilters;
    QString Shown;
    int Picked;  // 1-based, 0: the user leaves the filter as shown
    int FilterIndexAfter;
  };
  // "Delphi files|*.pas;*.dpr" becomes "Delphi files (*.pas *.dpr)". A description with masks of
  // its own gets a second group, and only that last group is hidden: "C++ files (*.cpp) (*.cpp)"
  // shows as "C++ files (*.cpp)". The empty mask in "*.pas;;*.cpp" is dropped.
  const Case cases[] = {
      {u"Delphi files|*.pas;*.dpr|C++ files (*.cpp)|*.cpp|All files|*.*", 2,
       {"Delphi files (*.pas *.dpr)", "C++ files (*.cpp) (*.cpp)", "All files (*.*)"}, "C++ files (*.cpp)", 3, 3},
      {u"Delphi files|*.pas;*.dpr|C++ files (*.cpp)|*.cpp|All files|*.*", 1,
       {"Delphi files (*.pas *.dpr)", "C++ files (*.cpp) (*.cpp)", "All files (*.*)"}, "Delphi files", 0, 1},
      // An index past the entries shows the first; the choice is read back.
      {u"Delphi files|*.pas|C++ files|*.cpp", 7, {"Delphi files (*.pas)", "C++ files (*.cpp)"},
       "Delphi files", 2, 2},
      // A description without masks lists everything.
      {u"Sources|*.pas;;*.cpp|Everything", 2, {"Sources (*.pas *.cpp)", "Everything (*)"}, "Everything", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(qt::ToQString(c.Filter).toStdString() + " " + std::to_string(c.FilterIndex));
    Open->SetFilter(c.Filter);
    Open->SetFilterIndex(c.FilterIndex);
    QStringList nameFilters;
    QString shown;
    Later([&] {
      auto dialog = Showing();
      ASSERT_NE(dialog, nullptr);
      nameFilters = dialog->nameFilters();
      shown = dialog->selectedNameFilter();
      // Picked counts from 1 and the list from 0, so 3 selects the entry at index 2.
      if (c.Picked) dialog->selectNameFilter(nameFilters.value(c.Picked - 1));
      // The dialog must be accepted, not cancelled, since the test expects Execute to succeed
      // before it reads the filter index.
      Choose(*dialog, "unit1.pas");
    });
    ASSERT_TRUE(Open->Execute());
    EXPECT_EQ(nameFilters, c.NameFilters);
    EXPECT_EQ(shown, c.Shown) << "masks hidden";
    EXPECT_EQ(Open->FilterIndex(), c.FilterIndexAfter);
  }
}

TEST_F(QtFileDialogs, SavingAddsTheDefaultExtensionAndAsksBeforeReplacingAFile) {
  struct Case {
    const char* Title;
    const char16_t* DefaultExt;
    bool Prompt;
    QString Typed;
    // NoButton marks the cases in which no box is expected.
    QMessageBox::StandardButton Answer;
    bool Chosen;
    const char* FileName;
    bool Asked;
  };
  const Case cases[] = {
      {"new name gets the extension", u"qkl", true, "export", QMessageBox::NoButton, true, "export.qkl", false},
      {"a name with its own extension", u"qkl", true, "export.txt", QMessageBox::NoButton, true, "export.txt", false},
      {"no default extension", u"", true, "export", QMessageBox::NoButton, true, "export", false},
      {"existing file, replace", u"qkl", true, "strings", QMessageBox::Yes, true, "strings.qkl", true},
      {"existing file, keep", u"qkl", true, "strings", QMessageBox::No, false, "", true},
      {"existing file, no prompt", u"qkl", false, "strings", QMessageBox::NoButton, true, "strings.qkl", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    // One Save component serves all cases, so the name chosen in the previous one is cleared
    // first.
    Save->SetFileName(u"");
    Save->SetDefaultExt(c.DefaultExt);
    // The prompt flag is taken out and put back only when wanted, so neither the component's
    // defaults nor the previous case decide it.
    TOpenOptions options = Save->Options() - TOpenOptions{ofOverwritePrompt};
    Save->SetOptions(c.Prompt ? options + TOpenOptions{ofOverwritePrompt} : options);
    QString told;
    bool stillOpen = false;
    Later([&] {
      auto dialog = Showing();
      ASSERT_NE(dialog, nullptr);
      AnswerNextBox(c.Answer, told);
      Choose(*dialog, c.Typed);
      // After "strings" and the answer No, accept() returns with the dialog still up. It then has
      // to be rejected here, or Execute would keep waiting.
      stillOpen = dialog->isVisible();
      if (stillOpen) dialog->reject();
    });
    EXPECT_EQ(Save->Execute(), c.Chosen);
    EXPECT_EQ(!told.isEmpty(), c.Asked) << told.toStdString();
    EXPECT_EQ(stillOpen, !c.Chosen);
    // A cancelled dialog has no name to compare, hence the empty FileName in that row.
    if (c.Chosen) EXPECT_EQ(Save->FileName(), Dir.FileName(c.FileName));
  }
}

TEST_F(QtFileDialogs, OpeningAMissingFileIsRefusedOnlyWhenItMustExist) {
  struct Case {
    const char* Title;
    TOpenOptions Options;
    QString Typed;
    bool Chosen, Told;
  };
  const Case cases[] = {
      {"must exist, missing", {ofFileMustExist, ofPathMustExist}, "missing.pas", false, true},
      {"must exist, present", {ofFileMustExist, ofPathMustExist}, "unit1.pas", true, false},
      {"may be new", {}, "missing.pas", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    // The two flags common to all cases have no bearing on existence; the case adds those that do.
    Open->SetOptions(TOpenOptions{ofHideReadOnly, ofEnableSizing} + c.Options);
    QString told;
    bool stillOpen = false;
    Later([&] {
      auto dialog = Showing();
      ASSERT_NE(dialog, nullptr);
      // OK is enough to dismiss the notice about the missing file. In the cases without a notice
      // the timer finds no box and told stays empty.
      AnswerNextBox(QMessageBox::Ok, told);
      Choose(*dialog, c.Typed);
      stillOpen = dialog->isVisible();
      if (stillOpen) dialog->reject();
    });
    EXPECT_EQ(Open->Execute(), c.Chosen);
    EXPECT_EQ(!told.isEmpty(), c.Told) << told.toStdString();
    if (c.Chosen) EXPECT_EQ(Open->FileName(), Dir.FileName(c.Typed.toStdString()));
  }
}

}  // namespace
}  // namespace qk::test
