// The open and save dialog components. The dialog window is the widget
// set's; the component holds what the program sets and reads back (file
// name, filter and its index, options), and tells the window, while it is
// showing, the texts of its labels and buttons (a localized dialog sets them
// from its show event). Without a widget set Execute chooses nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/stringlist.h"

#include <memory>
#include <vector>

namespace qk {

// The options forms store; the Qt widget set honours ofAllowMultiSelect and
// ofFileMustExist (open) and ofOverwritePrompt (save).
QK_ENUM(TOpenOption, ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp,
        ofNoValidate, ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist,
        ofCreatePrompt, ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton,
        ofNoLongNames, ofOldStyleDialog, ofNoDereferenceLinks, ofEnableIncludeNotify,
        ofEnableSizing, ofDontAddToRecent, ofForceShowHidden)
QK_SET_TYPE(TOpenOptions, TOpenOption)  // TOpenDialog::Options

// The labelled parts of a file dialog whose texts can be set.
enum class TFileDialogLabel { LookIn, FileName, FileType, Accept, Reject };

// One entry of a filter: its description and its masks ("*.pas", "*.dpr").
struct TFilterEntry {
  String Description;         // what the user reads ("Pascal sources")
  std::vector<String> Masks;  // in filter order
  friend bool operator==(const TFilterEntry&, const TFilterEntry&) = default;
};

// "Text files (*.txt)|*.txt|All files|*.*": descriptions and mask lists
// (masks separated by ";") in pairs. A description without masks (an odd
// last part) is kept with none; empty masks are dropped.
std::vector<TFilterEntry> ParseFilter(const String& filter);

// What a widget set implements for a showing file dialog.
class TFileDialogPeer {
public:
  virtual ~TFileDialogPeer() = default;
  // Shows text on the label's part of the window.
  virtual void SetLabelText(TFileDialogLabel label, const String& text) = 0;
};

// A component on a form: set its properties, call Execute, read FileName.
class TOpenDialog : public TComponent {
  QK_CLASS(TOpenDialog, TComponent)
public:
  explicit TOpenDialog(TComponent* owner);
  ~TOpenDialog() override;

  // The chosen file (the first one with ofAllowMultiSelect); set before
  // Execute it is the file the dialog starts with.
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& value) { FFileName = value; }
  // Every chosen file.
  TStrings* Files() const { return FFiles.get(); }
  // The file types offered, as ParseFilter reads them.
  const String& Filter() const { return FFilter; }
  void SetFilter(const String& value) { FFilter = value; }
  // 1-based: the filter entry shown first and, after Execute, the one the
  // user chose.
  int FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int value) { FFilterIndex = value; }
  // The window's caption; empty for the widget set's.
  const String& Title() const { return FTitle; }
  void SetTitle(const String& value) { FTitle = value; }
  // Added to a chosen name that has no extension ("pas", without a dot).
  const String& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const String& value) { FDefaultExt = value; }
  // The folder the dialog starts in; empty for the widget set's choice.
  const String& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const String& value) { FInitialDir = value; }
  // ofHideReadOnly and ofEnableSizing by default.
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions value) { FOptions = value; }
  // True for a save dialog, which lets the user name a new file.
  virtual bool IsSaveDialog() const { return false; }

  // Shows the dialog modally; true when the user chose a file.
  bool Execute();

  // The window is made and about to appear: OnShow. Descendants set their
  // label texts here.
  virtual void DoShow() { OnShow(this); }
  // Sets a label's text while the dialog is showing; an empty text keeps
  // the window's own.
  void SetLabelText(TFileDialogLabel label, const String& text);
  // The widget set attaches its window for the time of Execute.
  void SetPeer(TFileDialogPeer* peer) { FPeer = peer; }

  TNotifyEvent OnShow;  // see DoShow

private:
  String FFileName;
  std::unique_ptr<TStringList> FFiles;
  String FFilter;
  int FFilterIndex = 1;
  String FTitle;
  String FDefaultExt;
  String FInitialDir;
  TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
  TFileDialogPeer* FPeer = nullptr;
};

// The dialog that asks for a file to write: the open dialog's properties;
// any name may be typed, and ofOverwritePrompt asks before an existing file.
class TSaveDialog : public TOpenDialog {
  QK_CLASS(TSaveDialog, TOpenDialog)
public:
  explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) {}
  bool IsSaveDialog() const override { return true; }
};

}  // namespace qk
