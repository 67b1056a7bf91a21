// The folder picker of a localized program: its OK, Cancel, New Folder and
// folder-name captions come from the linked container's DlgsCaptions in the
// active language; the window is the widget set's folder picker.
#pragma once

#include "dialogs/dialoglink.h"
#include "platform/core/sets.h"
#include "platform/forms/folderdialog.h"

namespace qk {

// Browse options as programs set them; this system honours
// BrowseIncludeFiles and, with EditBox, Validate (the picker always has its
// name field and its New Folder button); the others are kept for the forms
// that store them.
QK_ENUM(TBIFlag, BrowseForComputer, BrowseForPrinter, BrowseIncludeFiles, BrowseIncludeURLs,
        DontGoBelowDomain, EditBox, NewDialogStyle, ReturnFSAncestors, ReturnOnlyFSDirs, Shareable,
        StatusText, Validate)
QK_SET_TYPE(TBIFlags, TBIFlag)  // TqkBrowseForFolder::Flags

// The special folders a tree can be rooted at (names as stored in forms).
QK_ENUM(TCSIDL, csAdminTools, csAltStartUp, csAppData, csBitBucket, csCommon_AdminTools,
        csCommon_AppData, csCommon_DesktopDirectory, csCommon_Documents, csCommon_Favorites,
        csCommon_Programs, csCommon_StartMenu, csCommon_Startup, csCommon_Templates, csControls,
        csCookies, csDesktop, csDesktopDirectory, csDrives, csFavories, csFonts, csHistory,
        csInternet, csInernet_Cashe, csLocal_AppData, csMyMusic, csMyPictures, csNetHood,
        csNetwork, csPersonal, csPrinters, csPrintHood, csProfile, csProgram_Files,
        csProgram_Files_Common, csPrograms, csRecent, csSendTo, csStartMenu, csStartUp,
        csSystemDir, csTemplates, csWindowsDir)

// The desktop folder a special folder stands for here; the home folder for
// those the desktop has no folder of its own for.
TUserFolder UserFolderOf(TCSIDL folder);

QK_EVENT(TSelectionChangedEvent, void(TObject * Sender, const String& Path))
QK_EVENT(TValidateFailedEvent, void(TObject * Sender, const String& Path))

// A component a form holds, like the other dialogs: set its properties and
// call Execute. Linked to a container by qkLang.
class TqkBrowseForFolder : public TComponent {
  QK_CLASS(TqkBrowseForFolder, TComponent)
public:
  explicit TqkBrowseForFolder(TComponent* owner) : TComponent(owner), FqkLang(*this) {}

  // Kept for the forms that store it: the picker always has its New Folder button.
  bool CanCreateSpecialFolder() const { return FCanCreateSpecialFolder; }
  void SetCanCreateSpecialFolder(bool value) { FCanCreateSpecialFolder = value; }
  // The window's caption.
  const String& DialogCaption() const { return FDialogCaption; }
  void SetDialogCaption(const String& value) { FDialogCaption = value; }
  // ReturnFSAncestors and ReturnOnlyFSDirs by default.
  TBIFlags Flags() const { return FFlags; }
  void SetFlags(TBIFlags value) { FFlags = value; }
  // The text over the folders.
  const String& Title() const { return FTitle; }
  void SetTitle(const String& value) { FTitle = value; }
  // The container whose DlgsCaptions label the picker (TqkDialogLink).
  TqkCustomLang* qkLang() const { return FqkLang.Get(); }
  void SetqkLang(TqkCustomLang* value) { FqkLang.Set(value); }
  // The folder the tree starts at (UserFolderOf); csDesktop by default.
  TCSIDL RootFolder() const { return FRootFolder; }
  void SetRootFolder(TCSIDL value) { FRootFolder = value; }
  // The folder shown selected when the picker opens, and the chosen one.
  const String& SelectedDir() const { return FSelectedDir; }
  void SetSelectedDir(const String& value) { FSelectedDir = value; }

  // Shows the picker; true when a folder was chosen. Cancelled, the
  // picker leaves SelectedDir as it was.
  bool Execute();
  // While the picker shows: enables or disables its OK button.
  void SetOKEnable(bool value);

  TNotifyEvent OnShow;                       // the picker shows, its labels set
  TSelectionChangedEvent OnSelectionChanged;  // the user selected Path
  TValidateFailedEvent OnValidateFailed;      // with Validate: the typed Path is no folder

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  void Localize(TFolderDialog& dialog) const;

  bool FCanCreateSpecialFolder = false;
  String FDialogCaption;
  TBIFlags FFlags{ReturnFSAncestors, ReturnOnlyFSDirs};
  String FTitle;
  TqkDialogLink FqkLang;
  TCSIDL FRootFolder = csDesktop;
  String FSelectedDir;
  TFolderDialog* FShowing = nullptr;
};

}  // namespace qk
