// The open and save dialogs: Qt's file dialog with the program's labels,
// filters and options; the user's choice comes back.
#include "qt_fixture.h"

#include "platform/forms/dialogs.h"
#include "support/tempdir.h"
#include "widgetset/qt/qtconvert.h"
#include "widgetset/qt/qttranslations.h"

#include <filesystem>
#include <map>

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace qk::test {
namespace {

using FileDialog = QtTest;

// Runs the program's open and save dialogs modally and looks at the Qt dialog behind them while it
// is showing. Execute does not return until the dialog closes, so each test first hands a callback
// to Later; the callback finds the active modal widget, reads or operates it and then accepts or
// rejects it. What it reads goes into locals of the test, which are mostly checked once Execute
// has returned. ShowingFileDialog gives null when no modal widget is active or it is not a
// QFileDialog.
QFileDialog* ShowingFileDialog() { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }

TEST_F(FileDialog, LabelsSetOnShowAppearAndAMissingOneKeepsQtsOwn) {
  TempDir dir;
  WriteFile(dir.Path("unit1.pas"), "unit unit1;");
  TOpenDialog dialog(nullptr);
  dialog.SetTitle(u"Select source file...");
  dialog.SetInitialDir(qt::FromQString(QString::fromStdString(dir.Path().string())));
  // Pairs of description and masks, separated by bars, with semicolons between the masks of one
  // entry.
  dialog.SetFilter(u"Delphi files (*.pas,*.dpr)|*.pas;*.dpr|C++ files (*.cpp)|*.cpp|All files (*.*)|*.*");
  dialog.SetFilterIndex(2);
  // The labels are set while the dialog is being shown, so this also checks that they reach a Qt
  // dialog already in use.
  dialog.OnShow = [&](TObject*) {
    dialog.SetLabelText(TFileDialogLabel::LookIn, u"Suchen &in:");
    dialog.SetLabelText(TFileDialogLabel::FileName, u"Datei&name:");
    dialog.SetLabelText(TFileDialogLabel::FileType, u"Datei&typ:");
    dialog.SetLabelText(TFileDialogLabel::Accept, u"Ö&ffnen");
    dialog.SetLabelText(TFileDialogLabel::Reject, u"");  // missing: Qt's own stays
  };
  QString title, lookIn, fileName, fileType, accept, reject, filter;
  QStringList filters;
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
    // Closes the dialog as a cancel would, which is why Execute gives false.
    qtDialog->reject();
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(title, "Select source file...");
  EXPECT_EQ(lookIn, "Suchen in:") << "no buddy: the marker would show";
  EXPECT_EQ(fileName, "Datei&name:");
  EXPECT_EQ(fileType, "Dateityp:") << "no buddy: the marker would show";
  EXPECT_EQ(accept, QString::fromUtf8("Ö&ffnen"));
  EXPECT_FALSE(reject.isEmpty());
  EXPECT_EQ(filters.size(), 3);
  EXPECT_EQ(filter, "C++ files (*.cpp)") << "the entry of the 1-based FilterIndex, masks hidden";
  // The masks "*.pas;*.dpr" reach Qt in its own form, separated by spaces in brackets after the
  // description.
  EXPECT_TRUE(filters[0].startsWith("Delphi files (*.pas,*.dpr) (*.pas *.dpr)"));
}

TEST_F(FileDialog, TheChosenFileAndFilterComeBack) {
  TempDir dir;
  WriteFile(dir.Path("unit1.pas"), "unit unit1;");
  TOpenDialog dialog(nullptr);
  // Adds to the default options instead of replacing them.
  dialog.SetOptions(dialog.Options() + TOpenOptions{ofFileMustExist, ofPathMustExist});
  dialog.SetInitialDir(qt::FromQString(QString::fromStdString(dir.Path().string())));
  dialog.SetFilter(u"C++ files (*.cpp)|*.cpp|Delphi files|*.pas");
  Later([&] {
    auto qtDialog = ShowingFileDialog();
    ASSERT_NE(qtDialog, nullptr);
    // Index 1 in Qt's list is the second entry, the Delphi files, so the 1-based FilterIndex has
    // to come back as 2.
    qtDialog->selectNameFilter(qtDialog->nameFilters()[1]);
    // The user types the name into the focused file name field.
    QTest::keyClicks(QApplication::focusWidget(), "unit1.pas");
    // QFileDialog makes accept protected, while it is public in QDialog. The call is virtual, so
    // QFileDialog's own version still runs.
    static_cast<QDialog*>(qtDialog)->accept();  // as the accept button does
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), dir.FileName("unit1.pas"));
  EXPECT_EQ(dialog.Files()->Count(), 1);
  EXPECT_EQ(dialog.FilterIndex(), 2);
}

TEST_F(FileDialog, SaveDialogAddsTheDefaultExtensionAndAsksBeforeOverwriting) {
  TempDir dir;
  TSaveDialog dialog(nullptr);
  dialog.SetDefaultExt(u"qkl");
  dialog.SetInitialDir(qt::FromQString(QString::fromStdString(dir.Path().string())));
  dialog.SetOptions(dialog.Options() + TOpenOptions{ofOverwritePrompt});
  bool confirms = false;
  Later([&] {
    auto qtDialog = ShowingFileDialog();
    ASSERT_NE(qtDialog, nullptr);
    // Qt's option is the negative one, so the prompt is on when it is not set. Only the setting is
    // checked: the folder is empty, so no question interrupts the accept.
    confirms = !qtDialog->testOption(QFileDialog::DontConfirmOverwrite);
    EXPECT_EQ(qtDialog->acceptMode(), QFileDialog::AcceptSave);
    // Typed without an extension; the expected strings.qkl gets its ending from DefaultExt, which
    // is given without a dot.
    QTest::keyClicks(QApplication::focusWidget(), "strings");
    static_cast<QDialog*>(qtDialog)->accept();  // as the accept button does
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_TRUE(confirms);
  EXPECT_EQ(dialog.FileName(), dir.FileName("strings.qkl"));
}

// Qt's file model writes sizes and dates in the system's locale and asks for
// a folder's kind where the Russian translations lack it: in a Russian
// program the list showed "4.62 KiB", "4 Jan 2027 12:52" and "Folder".
TEST_F(FileDialog, TheListShowsSizesDatesAndKindsInTheInterfaceLanguage) {
  TempDir dir;
  // 4730 / 1024 is 4.619, shown as "4,62 KiB" with the Russian decimal comma.
  WriteFile(dir.Path("unit1.pas"), std::string(4730, 'x'));
  std::filesystem::create_directory(dir.Path("forms"));
  // A default-constructed QLocale is the current default, kept here so it can be put back.
  const QLocale before;
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  QLocale::setDefault(russian);
  // False when the translations could not be installed; the folder's kind is then not compared.
  const bool translated = qt::InstallQtTranslations(u"ru");
  TOpenDialog dialog(nullptr);
  dialog.SetInitialDir(qt::FromQString(QString::fromStdString(dir.Path().string())));
  std::map<QString, QStringList> rows;  // name: size, kind, date
  Later([&] {
    auto qtDialog = ShowingFileDialog();
    ASSERT_NE(qtDialog, nullptr);
    auto* view = qtDialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    const QModelIndex root = view->rootIndex();
    // Qt's file model fills in the background, so the rows are awaited for up to five seconds. A
    // timeout shows later, when the number of rows is checked.
    QTest::qWaitFor([&] { return view->model()->rowCount(root) == 2; }, 5000);
    for (int row = 0; row < view->model()->rowCount(root); ++row) {
      QStringList columns;
      // Column 0 is the name and serves as the key, so size, kind and date end up at 0, 1 and 2 of
      // the list.
      for (int column = 1; column < 4; ++column) columns << view->model()->index(row, column, root).data().toString();
      rows[view->model()->index(row, 0, root).data().toString()] = columns;
    }
    qtDialog->reject();
  });
  EXPECT_FALSE(dialog.Execute());
  const QDateTime changed = QFileInfo(QString::fromStdString(dir.Path("unit1.pas").string())).lastModified();
  // Locale and translations apply to the whole program. They are reset before the first assertion,
  // so that a failure does not leave later tests in Russian.
  qt::InstallQtTranslations(u"en");
  QLocale::setDefault(before);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows["unit1.pas"].value(0), russian.formattedDataSize(4730));
  EXPECT_EQ(rows["unit1.pas"].value(0), QStringLiteral("4,62 KiB"));
  EXPECT_EQ(rows["unit1.pas"].value(2), russian.toString(changed, QLocale::ShortFormat));
  // A folder has no size, so its cell must be empty.
  EXPECT_EQ(rows["forms"].value(0), QString());
  if (translated) EXPECT_EQ(rows["forms"].value(1), QString::fromUtf8("\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0"));
}

}  // namespace
}  // namespace qk::test
