// The localized folder picker on Qt's file dialog: German captions, the
// XDG user folder it starts in, the chosen folder, validation.
#include "dialogs/qkbrowsefolder.h"
#include "dialogs/dialogs_fixture.h"
#include "support/environment.h"
#include "support/tempdir.h"
#include "widgetset/qt/qt_fixture.h"
#include "widgetset/qt/qtconvert.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>

namespace qk::test {
namespace {

// Each test queues its user's actions with Later before calling Execute, because Execute does not
// return until the picker is closed. Form comes from a base class, so it already exists when the
// initializer of Browse passes its address.
class QtBrowseForFolder : public QtTest, public TLocalizedForm {
protected:
  // Gives nullptr when no modal window is up or when the one in front is no QFileDialog, so
  // callers assert on the result before using it.
  static QFileDialog* Showing() { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }

  TempDir Home;
  TqkBrowseForFolder* Browse = Make<TqkBrowseForFolder>(&Form, u"bffSources");
};

TEST_F(QtBrowseForFolder, GermanCaptionsOnThePickerAndAMissingOneKeepsQtsOwn) {
  Browse->SetqkLang(Lang);
  Translate(u"Cancel", u"Abbrechen");
  Translate(u"New Folder", u"Neuer &Ordner");
  Translate(u"Folder:", u"Ver&zeichnis:");
  Forget(u"OK");
  Browse->SetDialogCaption(u"Quellen wählen");
  Browse->SetTitle(u"Ordner der Quellen:");
  // The expected accept text is read from a dialog set to the same folder mode instead of being
  // spelled out, so it holds whatever wording Qt uses.
  QFileDialog plain;  // Qt's own texts for a folder
  plain.setOption(QFileDialog::DontUseNativeDialog);
  plain.setFileMode(QFileDialog::Directory);
  QString caption, title, folder, accept, reject, newFolderTip, newFolderAction;
  // The texts are copied into locals while the picker is up and compared once Execute has
  // returned.
  Later([&] {
    auto dialog = Showing();
    ASSERT_NE(dialog, nullptr);
    caption = dialog->windowTitle();
    title = dialog->labelText(QFileDialog::LookIn);
    folder = dialog->labelText(QFileDialog::FileName);
    accept = dialog->labelText(QFileDialog::Accept);
    reject = dialog->labelText(QFileDialog::Reject);
    // Found by Qt's internal object names. If a lookup fails, the string stays empty and the
    // comparison below reports it.
    if (auto button = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton")))
      newFolderTip = button->toolTip();
    if (auto action = dialog->findChild<QAction*>(QStringLiteral("qt_new_folder_action")))
      newFolderAction = action->text();
    dialog->reject();
  });
  EXPECT_FALSE(Browse->Execute());
  EXPECT_EQ(caption, QString::fromUtf8("Quellen wählen"));
  EXPECT_EQ(title, "Ordner der Quellen:");
  EXPECT_EQ(folder, "Ver&zeichnis:");
  EXPECT_EQ(accept, plain.labelText(QFileDialog::Accept));
  EXPECT_EQ(reject, "Abbrechen");
  // The caption's ampersand marks a shortcut letter: the action keeps it, the tooltip has to show
  // the text without it.
  EXPECT_EQ(newFolderTip, "Neuer Ordner");
  EXPECT_EQ(newFolderAction, "Neuer &Ordner");
}

TEST_F(QtBrowseForFolder, StartsInTheUserFolderOfRootFolderElseAtHome) {
  const std::filesystem::path home = Home.Path();
  std::filesystem::create_directories(home / "Dokumente");
  std::filesystem::create_directories(home / "Schreibtisch");
  std::filesystem::create_directories(home / ".config");
  std::ofstream(home / ".config/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                                    "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
                                                    "XDG_MUSIC_DIR=\"$HOME/Musik\"\n";  // not there
  // HOME is what $HOME in user-dirs.dirs stands for, and XDG_CONFIG_HOME is where that file is
  // looked up, so both are set before the picker runs.
  TEnvironment homeVar("HOME", home.string());
  TEnvironment configVar("XDG_CONFIG_HOME", (home / ".config").string());
  struct Case {
    TCSIDL Root;
    std::string Expected;
  };
  // An empty name means the home folder: csMyMusic has an entry whose folder was not created,
  // csStartMenu has no entry at all.
  const Case cases[] = {
      {csPersonal, "Dokumente"}, {csDesktop, "Schreibtisch"}, {csMyMusic, ""}, {csStartMenu, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Root));
    Browse->SetRootFolder(c.Root);
    QString shown;
    Later([&] {
      auto dialog = Showing();
      ASSERT_NE(dialog, nullptr);
      shown = dialog->directory().absolutePath();
      dialog->reject();
    });
    Browse->Execute();
    EXPECT_EQ(shown, QString::fromStdString(c.Expected.empty() ? home.string() : (home / c.Expected).string()));
  }
}

TEST_F(QtBrowseForFolder, TheChosenFolderComesBackAndATypedNameThatIsNoFolderIsRefused) {
  std::filesystem::create_directories(Home.Path("src"));
  WriteFile(Home.Path("notes.txt"), "x");
  struct Case {
    const char* Title;
    TBIFlags Flags;
    QString Typed;
    bool Chosen;
    const char* SelectedDir;
    QString Refused;
  };
  const Case cases[] = {
      {"a folder typed", {TBIFlag::Validate, EditBox}, "src", true, "src", ""},
      {"nothing typed: the folder clicked", {TBIFlag::Validate, EditBox}, "", true, "src", ""},
      {"a missing name, validated", {TBIFlag::Validate, EditBox}, "nosuch", false, "", "nosuch"},
      {"a file, validated", {TBIFlag::Validate, EditBox, BrowseIncludeFiles}, "notes.txt", false, "", "notes.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    Browse->SetFlags(c.Flags);
    // Browse is shared by all rounds and an accepted one leaves src selected, so each round starts
    // again from the temporary folder.
    Browse->SetSelectedDir(Home.FileName(""));
    QString refused;
    QStringList selections;
    // Both handlers are set anew each round because they capture strings that live only for that
    // round.
    Browse->OnSelectionChanged = [&](TObject* sender, const String& path) {
      EXPECT_EQ(sender, Browse);
      selections << qt::ToQString(path);
    };
    Browse->OnValidateFailed = [&](TObject* sender, const String& path) {
      EXPECT_EQ(sender, Browse);
      refused = qt::ToQString(path);
    };
    bool stillOpen = false;
    Later([&] {
      auto dialog = Showing();
      ASSERT_NE(dialog, nullptr);
      auto edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(edit, nullptr);
      // The user clicks the folder once the list shows it.
      auto list = dialog->findChild<QListView*>(QStringLiteral("listView"));
      ASSERT_NE(list, nullptr);
      const QString src = QString::fromStdString(Home.Path("src").string());
      // The list shows Qt's file model through the dialog's proxy.
      auto proxy = qobject_cast<QAbstractProxyModel*>(list->model());
      ASSERT_NE(proxy, nullptr);
      auto model = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
      ASSERT_NE(model, nullptr);
      // QFileSystemModel reads folders in the background, so the entry may take a moment to
      // appear.
      ASSERT_TRUE(QTest::qWaitFor([&] { return model->index(src).isValid(); }, 5000));
      // The view takes indexes of its own model only, hence the mapping from the file model to the
      // proxy.
      list->setCurrentIndex(proxy->mapFromSource(model->index(src)));
      // Selecting everything lets the typed name replace what the click may have put in the field.
      edit->selectAll();
      if (c.Typed.isEmpty()) edit->clear();
      else QTest::keyClicks(edit, c.Typed);
      // QFileDialog makes accept protected; through QDialog it is public, and the virtual call
      // still reaches the file dialog's own version.
      static_cast<QDialog*>(dialog)->accept();  // as the accept button does
      // A refused name leaves the picker open, and it must then be rejected or Execute would never
      // return.
      stillOpen = dialog->isVisible();
      if (stillOpen) dialog->reject();
    });
    EXPECT_EQ(Browse->Execute(), c.Chosen);
    EXPECT_EQ(stillOpen, !c.Chosen);
    EXPECT_EQ(refused, c.Refused);
    // Holds for refused names too, since the click on src comes before the typing.
    EXPECT_TRUE(selections.contains(QString::fromStdString(Home.Path("src").string())))
        << selections.join(u',').toStdString();
    // A refused "nosuch" followed by reject leaves SelectedDir at the starting folder, while an
    // accepted round gives src. Cleaning both paths makes a trailing slash irrelevant.
    const std::string expected = (c.Chosen ? Home.Path(c.SelectedDir) : Home.Path("")).string();
    EXPECT_EQ(QDir::cleanPath(qt::ToQString(Browse->SelectedDir())).toStdString(),
              QDir::cleanPath(QString::fromStdString(expected)).toStdString());
  }
}

}  // namespace
}  // namespace qk::test
