// The localized folder picker: what it asks of the widget set's picker, its
// captions, and what comes back from the user.
#include "dialogs/qkbrowsefolder.h"

#include "dialogs_fixture.h"
#include "runtime/dlgcaptions.h"

namespace qk::test {
namespace {

using enum TFolderDialogLabel;

class BrowseForFolder : public LocalizedDialogTest {
protected:
  // Created without a container, so a test that never calls SetqkLang runs the picker unlinked.
  // The form is a member of the base class and therefore exists before this initializer runs.
  TqkBrowseForFolder* Browse = Make<TqkBrowseForFolder>(&Form, u"bffSources");
};

TEST_F(BrowseForFolder, ItsCaptionsComeFromTheCatalogueAndAMissingOneIsLeftToThePicker) {
  Browse->SetqkLang(Lang);
  EXPECT_EQ(Lang->DlgsCaptions()->Count(), DlgCaptionCount) << "linking turns on NeedAllDlgs";
  Translate(u"Cancel", u"Abbrechen");
  Translate(u"New Folder", u"Neuer Ordner");
  Translate(u"Folder:", u"&Ordner:");
  // A forgotten key must leave its label out of the map altogether. An entry with an empty text
  // would fail the comparison below, which has no Accept entry.
  Forget(u"OK");
  std::map<TFolderDialogLabel, String> seenOnShow;
  Browse->OnShow = [&](TObject* sender) {
    EXPECT_EQ(sender, Browse);
    // Copying the labels inside the event proves that they are set before OnShow fires, not merely
    // by the time Execute returns.
    seenOnShow = WidgetSet.FolderDialog.Labels;
  };
  Browse->Execute();
  EXPECT_EQ(seenOnShow, (std::map<TFolderDialogLabel, String>{
                            {Reject, u"Abbrechen"}, {NewFolder, u"Neuer Ordner"}, {Folder, u"&Ordner:"}}));
}

TEST_F(BrowseForFolder, HandsItsSettingsToThePicker) {
  struct Case {
    TCSIDL Root;
    TBIFlags Flags;
    TUserFolder ExpectedRoot;
    bool ExpectedValidate, ExpectedFiles;
  };
  // Validation needs both Validate and EditBox: csPersonal has both and expects true, csMyMusic
  // has only Validate and expects false. The common desktop maps to the same folder as the user's
  // own, and roots without a counterpart, such as csStartMenu, fall back to Home.
  const Case cases[] = {
      {csDesktop, {ReturnFSAncestors, ReturnOnlyFSDirs}, TUserFolder::Desktop, false, false},
      {csCommon_DesktopDirectory, {}, TUserFolder::Desktop, false, false},
      {csPersonal, {TBIFlag::Validate, EditBox}, TUserFolder::Documents, true, false},
      {csMyMusic, {TBIFlag::Validate}, TUserFolder::Music, false, false},
      {csMyPictures, {EditBox, BrowseIncludeFiles}, TUserFolder::Pictures, false, true},
      {csCommon_Templates, {}, TUserFolder::Templates, false, false},
      {csStartMenu, {}, TUserFolder::Home, false, false},
      {csProfile, {}, TUserFolder::Home, false, false},
  };
  Browse->SetDialogCaption(u"Quellen");
  Browse->SetTitle(u"Wählen Sie den Ordner der Quellen");
  Browse->SetSelectedDir(u"/src");
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Root));
    Browse->SetRootFolder(c.Root);
    Browse->SetFlags(c.Flags);
    // Runs inside Execute, when the picker has already received its settings. It is replaced for
    // each case because it refers to the loop's variable.
    WidgetSet.UserActs = [&](TFolderDialog& dialog) {
      EXPECT_EQ(dialog.Root, c.ExpectedRoot);
      EXPECT_EQ(dialog.Validate, c.ExpectedValidate) << "only with EditBox too";
      EXPECT_EQ(dialog.IncludeFiles, c.ExpectedFiles);
      EXPECT_EQ(dialog.Caption, u"Quellen");
      EXPECT_EQ(dialog.Title, u"Wählen Sie den Ordner der Quellen");
      EXPECT_EQ(dialog.Directory, u"/src");
    };
    Browse->Execute();
  }
}

TEST_F(BrowseForFolder, TheChosenFolderComesBackAndCancellingKeepsTheEarlierOne) {
  Browse->SetSelectedDir(u"/home/user/src");
  // With no ChosenFolder set, the test widget set behaves like a user who cancels, so the earlier
  // directory has to survive.
  EXPECT_FALSE(Browse->Execute());
  EXPECT_EQ(Browse->SelectedDir(), u"/home/user/src");
  WidgetSet.ChosenFolder = u"/home/user/lang";
  EXPECT_TRUE(Browse->Execute());
  EXPECT_EQ(Browse->SelectedDir(), u"/home/user/lang");
}

TEST_F(BrowseForFolder, ThePickersEventsReachTheComponentsWithItAsSender) {
  std::vector<String> seen;
  Browse->OnSelectionChanged = [&](TObject* sender, const String& path) {
    EXPECT_EQ(sender, Browse);
    seen.push_back(u"selected " + path);
  };
  Browse->OnValidateFailed = [&](TObject* sender, const String& path) {
    EXPECT_EQ(sender, Browse);
    seen.push_back(u"refused " + path);
  };
  WidgetSet.UserActs = [&](TFolderDialog& dialog) {
    // Plays the picker's part by firing its events directly. The component must pass them on with
    // itself as sender and the path unchanged.
    dialog.OnSelectionChanged(u"/tmp/a");
    dialog.OnValidateFailed(u"no such");
    // Called while the picker is showing, so the change must reach it at once.
    Browse->SetOKEnable(false);
  };
  Browse->Execute();
  EXPECT_EQ(seen, (std::vector<String>{u"selected /tmp/a", u"refused no such"}));
  EXPECT_FALSE(WidgetSet.FolderDialog.AcceptEnabled);
  Browse->SetOKEnable(true);  // not showing: nothing to tell
  // Still false from the call made during the showing, so the later call with true did not touch
  // the closed picker.
  EXPECT_FALSE(WidgetSet.FolderDialog.AcceptEnabled);
}

}  // namespace
}  // namespace qk::test
