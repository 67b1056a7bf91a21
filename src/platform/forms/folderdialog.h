// The folder picker. The window is the widget set's; this object holds what
// the program sets (captions, the folder to start in) and what the user
// chose, and hears of the user's moves while the window shows. It is made
// for one Execute by the component that offers the picker. Without a widget
// set Execute chooses nothing.
#pragma once

#include "platform/core/string.h"

#include <functional>

namespace qk {

// The desktop's folders of the user that a picker can start in; a widget
// set that knows none of them, or finds one missing, starts at home.
enum class TUserFolder { Home, Desktop, Documents, Music, Pictures, Templates };

// The labelled parts of a folder picker whose texts can be set.
enum class TFolderDialogLabel { Folder, Accept, Reject, NewFolder };

// What a widget set implements for a showing folder picker.
class TFolderDialogPeer {
public:
  virtual ~TFolderDialogPeer() = default;
  virtual void SetLabelText(TFolderDialogLabel label, const String& text) = 0;
  virtual void SetAcceptEnabled(bool enabled) = 0;  // the OK button's state
};

// A plain object, not a component: the localized folder dialog
// (TqkBrowseForFolder) makes one for each showing.
class TFolderDialog {
public:
  // The window's caption; empty keeps the widget set's.
  String Caption;
  // The text over the folders; empty keeps the widget set's.
  String Title;
  // Where the picker starts when Directory is empty or no folder.
  TUserFolder Root = TUserFolder::Home;
  // The folder shown selected first, and after Execute the chosen one.
  String Directory;
  // Files are listed too (only a folder can be chosen).
  bool IncludeFiles = false;
  // A typed name that is no folder is refused (OnValidateFailed) and the
  // picker stays open.
  bool Validate = false;

  // Made and localized, about to appear.
  std::function<void()> OnShow;
  std::function<void(const String& path)> OnSelectionChanged;  // the user selected path
  std::function<void(const String& typed)> OnValidateFailed;   // see Validate

  // Shows the picker modally; true when the user chose a folder.
  bool Execute();

  // Sets a label's text while the picker shows; an empty text keeps the
  // window's own.
  void SetLabelText(TFolderDialogLabel label, const String& text);
  // Enables or disables the OK button while the picker shows.
  void SetAcceptEnabled(bool enabled);
  bool Showing() const { return FPeer != nullptr; }  // Execute is under way
  // The widget set attaches its window for the time of Execute.
  void SetPeer(TFolderDialogPeer* peer) { FPeer = peer; }

private:
  TFolderDialogPeer* FPeer = nullptr;
};

}  // namespace qk
