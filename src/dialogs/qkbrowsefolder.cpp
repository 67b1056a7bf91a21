/*
 * Shows the widget set's folder picker with the options stored in the component. Execute copies
 * the properties into a picker on its stack, wires the picker's events to the component's own, and
 * takes the directory back when one was chosen. Captions from the linked container are put on as
 * the picker shows, and FShowing gives event handlers a way to the running picker.
 */
#include "dialogs/qkbrowsefolder.h"

#include "platform/core/classregistry.h"
#include "platform/core/published.h"
#include "runtime/qkcomp.h"

namespace qk {

// The defaults given here repeat the initial values of the fields in the class; change both
// together.
QK_IMPLEMENT_CLASS(
    TqkBrowseForFolder,
    Prop(u"CanCreateSpecialFolder", &TqkBrowseForFolder::CanCreateSpecialFolder,
         &TqkBrowseForFolder::SetCanCreateSpecialFolder)
        .Default(false),
    Prop(u"DialogCaption", &TqkBrowseForFolder::DialogCaption, &TqkBrowseForFolder::SetDialogCaption),
    Prop(u"Flags", &TqkBrowseForFolder::Flags, &TqkBrowseForFolder::SetFlags)
        .Default(TBIFlags{ReturnFSAncestors, ReturnOnlyFSDirs}),
    Prop(u"Title", &TqkBrowseForFolder::Title, &TqkBrowseForFolder::SetTitle),
    Prop(u"qkLang", &TqkBrowseForFolder::qkLang, &TqkBrowseForFolder::SetqkLang),
    Prop(u"RootFolder", &TqkBrowseForFolder::RootFolder, &TqkBrowseForFolder::SetRootFolder)
        .Default(csDesktop),
    Prop(u"SelectedDir", &TqkBrowseForFolder::SelectedDir, &TqkBrowseForFolder::SetSelectedDir),
    Prop(u"OnShow", &TqkBrowseForFolder::OnShow),
    Prop(u"OnSelectionChanged", &TqkBrowseForFolder::OnSelectionChanged),
    Prop(u"OnValidateFailed", &TqkBrowseForFolder::OnValidateFailed))

namespace {

// Runs during static initialisation, so the class is known by name before forms ask for it; the
// test keeps a class already registered under that name.
const bool Registered = [] {
  if (!GetClass(u"TqkBrowseForFolder")) RegisterClass<TqkBrowseForFolder>();
  return true;
}();

}  // namespace

TUserFolder UserFolderOf(TCSIDL folder) {
  // Per-user and common variants share one folder, and the rest fall to Home: csCommon_Documents
  // gives Documents, csFonts gives Home.
  switch (folder) {
    case csDesktop:
    case csDesktopDirectory:
    case csCommon_DesktopDirectory: return TUserFolder::Desktop;
    case csPersonal:
    case csCommon_Documents: return TUserFolder::Documents;
    case csMyMusic: return TUserFolder::Music;
    case csMyPictures: return TUserFolder::Pictures;
    case csTemplates:
    case csCommon_Templates: return TUserFolder::Templates;
    default: return TUserFolder::Home;
  }
}

bool TqkBrowseForFolder::Execute() {
  TFolderDialog dialog;
  dialog.Caption = FDialogCaption;
  dialog.Title = FTitle;
  dialog.Root = UserFolderOf(FRootFolder);
  dialog.Directory = FSelectedDir;
  dialog.IncludeFiles = FFlags.Contains(BrowseIncludeFiles);
  dialog.Validate = FFlags.Contains(TBIFlag::Validate) && FFlags.Contains(EditBox);
  // Captions go on before the program's OnShow runs. The capture by reference holds because the
  // picker calls this while Execute is still on the stack.
  dialog.OnShow = [&] {
    Localize(dialog);
    OnShow(this);
  };
  dialog.OnSelectionChanged = [this](const String& path) { OnSelectionChanged(this, path); };
  dialog.OnValidateFailed = [this](const String& typed) { OnValidateFailed(this, typed); };
  // Points to a local object, so it is set just around the modal call; outside it SetOKEnable
  // finds null and does nothing.
  FShowing = &dialog;
  const bool chosen = dialog.Execute();
  FShowing = nullptr;
  if (chosen) FSelectedDir = dialog.Directory;
  return chosen;
}

void TqkBrowseForFolder::SetOKEnable(bool value) {
  if (FShowing) FShowing->SetAcceptEnabled(value);
}

void TqkBrowseForFolder::Localize(TFolderDialog& dialog) const {
  // Without a linked container the picker keeps the captions it came with.
  if (!FqkLang.Get()) return;
  dialog.SetLabelText(TFolderDialogLabel::Accept, FqkLang.Caption(u"OK"));
  dialog.SetLabelText(TFolderDialogLabel::Reject, FqkLang.Caption(u"Cancel"));
  dialog.SetLabelText(TFolderDialogLabel::NewFolder, FqkLang.Caption(u"New Folder"));
  dialog.SetLabelText(TFolderDialogLabel::Folder, FqkLang.Caption(u"Folder:"));
}

void TqkBrowseForFolder::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  // Removals are passed on whichever component goes, leaving the link to tell whether it was its
  // container.
  if (operation == opRemove) FqkLang.Removed(component);
}

}  // namespace qk
