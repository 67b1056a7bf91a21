// The open and save dialogs: Qt's file dialog with the program's labels,
// filters and options; the user's choice comes back.
#include "qt_fixture.h"

#include "platform/forms/dialogs.h"
#include "support/tempdir.h"
#include "widgetset/qt/qtconvert.h"

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace qk::test {
namespace {

using FileDialog = QtTest;

// Execute blocks until the dialog closes, so Qt's dialog can be reached only from a callback
// queued beforehand. The cast gives null when no modal widget is active or it is of another class,
// which is why callers assert on the result first.
QFileDialog* ShowingFileDialog() { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }

TEST_F(FileDialog, LabelsSetOnShowAppearAndAMissingOneKeepsQtsOwn) {
  TempDir dir;
  WriteFile(dir.Path("unit1.pas"), "unit unit1;");
  TOpenDialog dialog(nullptr);
  dialog.SetTitle(u"Select source file...");
  dialog.SetInitialDir(qt::FromQString(QString::fromStdString(dir.Path().string())));
  dialog.SetFilter(u"Delphi files (*.pas,*.dpr)|*.pas;*.dpr|C++ files (*.cpp)|*.cpp|All files (*.*)|*.*");
  // Counts from 1 over the description and mask pairs, so 2 picks the C++ entry, which is
  // filters[1] in Qt's list.
  dialog.SetFilterIndex(2);
  dialog.OnShow = [&](TObject*) {
    dialog.SetLabelText(TFileDialogLabel::LookIn, u"Suchen &in:");
    dialog.SetLabelText(TFileDialogLabel::FileName, u"Datei&name:");
    dialog.SetLabelText(TFileDialogLabel::FileType, u"Datei&typ:");
    dialog.SetLabelText(TFileDialogLabel::Accept, u"Ö&ffnen");
    dialog.SetLabelText(TFileDialogLabel::Reject, u"");  // missing: Qt's own stays
  };
  // Copies taken while the dialog is open, because the checks run after Execute has returned.
  QString title, lookIn, fileName, fileType, accept, reject, filter;
  QStringList filters;
  // Has to be queued before Execute, which returns only once this callback has closed the dialog.
  // Rejecting it is what makes Execute return false.
  Later([&] {
    auto qtDialog = ShowingFileDialog();
    ASSERT_NE(qtDialog, nullptr);
    title = qtDialog->windowTitle();
    lookIn = qtDialog->labelText(QFileDialog::LookIn);
    fileName = qtDialog->labelText(QFileDialog::FileName);
    fileType = qtDialog->labelText(QFileDialog::FileType);
    accept = qtDialog->labelText(QFileDialog::Accept);
    reject = qtDialog->labelText(QFileDialog::Reject);
    filters = qtDialog->nameFilters();
    filter = qtDialog->selectedNameFilter();
    qtDialog->reject();
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(title, "Select source file...");
  EXPECT_EQ(lookIn, "Suchen in:") << "no buddy: the marker would show";
  // The file name and accept labels keep their ampersand, unlike the two labels checked as having
  // no buddy.
  EXPECT_EQ(fileName, "Datei&name:");
  EXPECT_EQ(fileType, "Dateityp:") << "no buddy: the marker would show";
  EXPECT_EQ(accept, QString::fromUtf8("Ö&ffnen"));
  EXPECT_FALSE(reject.isEmpty());
  EXPECT_EQ(filters.size(), 3);
  EXPECT_EQ(filter, "C++ files (*.cpp)") << "the entry of the 1-based FilterIndex, masks hidden";
  // The description keeps its own comma-separated masks, and the mask part follows in a second
  // pair of parentheses, its semicolons turned into the spaces Qt expects.
  EXPECT_TRUE(filters[0].startsWith("Delphi files (*.pas,*.dpr) (*.pas *.dpr)"));
}

TEST_F(FileDialog, TheChosenFileAndFilterComeBack) {
  TempDir dir;
  WriteFile(dir.Path("unit1.pas"), "unit unit1;");
  TOpenDialog dialog(nullptr);
  // Adds to the default options instead of replacing them. Both demand an existing file, so
  // unit1.pas is written before the dialog opens.
  dialog.SetOptions(dialog.Options() + TOpenOptions{ofFileMustExist, ofPathMustExist});
  dialog.SetInitialDir(qt::FromQString(QString::fromStdString(dir.Path().string())));
  dialog.SetFilter(u"C++ files (*.cpp)|*.cpp|Delphi files|*.pas");
  Later([&] {
    auto qtDialog = ShowingFileDialog();
    ASSERT_NE(qtDialog, nullptr);
    // Entry 1 of Qt's zero-based list, which must come back as FilterIndex 2.
    qtDialog->selectNameFilter(qtDialog->nameFilters()[1]);
    // The user types the name into the focused file name field.
    QTest::keyClicks(QApplication::focusWidget(), "unit1.pas");
    // QFileDialog declares accept as protected while QDialog has it public. The call is virtual,
    // so the file dialog's own checks still run.
    static_cast<QDialog*>(qtDialog)->accept();  // as the accept button does
  });
  ASSERT_TRUE(dialog.Execute());
  // Only the bare name was typed, and the full path is expected back.
  EXPECT_EQ(dialog.FileName(), dir.FileName("unit1.pas"));
  EXPECT_EQ(dialog.Files()->Count(), 1);
  EXPECT_EQ(dialog.FilterIndex(), 2);
}

TEST_F(FileDialog, SaveDialogAddsTheDefaultExtensionAndAsksBeforeOverwriting) {
  TempDir dir;
  TSaveDialog dialog(nullptr);
  // Given without a dot: the typed "strings" must come back as "strings.qkl".
  dialog.SetDefaultExt(u"qkl");
  dialog.SetInitialDir(qt::FromQString(QString::fromStdString(dir.Path().string())));
  dialog.SetOptions(dialog.Options() + TOpenOptions{ofOverwritePrompt});
  bool confirms = false;
  Later([&] {
    auto qtDialog = ShowingFileDialog();
    ASSERT_NE(qtDialog, nullptr);
    // Qt's option is the negative of ofOverwritePrompt, hence the negation. Only the setting is
    // checked: the folder is empty, so no prompt comes up to hold the callback.
    confirms = !qtDialog->testOption(QFileDialog::DontConfirmOverwrite);
    EXPECT_EQ(qtDialog->acceptMode(), QFileDialog::AcceptSave);
    QTest::keyClicks(QApplication::focusWidget(), "strings");
    static_cast<QDialog*>(qtDialog)->accept();  // as the accept button does
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_TRUE(confirms);
  EXPECT_EQ(dialog.FileName(), dir.FileName("strings.qkl"));
}

}  // namespace
}  // namespace qk::test
