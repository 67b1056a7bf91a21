// The utility's main window: the user picks a Pascal or C++ source, runs the
// recovery, reviews the recovered IDs and texts in a virtual list and exports
// them as a QKL file. Its design and its translations (English, German,
// Russian) are read from the form resource of its class.
#pragma once

#include "platform/forms/actnlist.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/forms.h"
#include "platform/forms/listctrls.h"
#include "platform/forms/stdctrls.h"
#include "platform/forms/valedit.h"
#include "platform/forms/virtuallist.h"
#include "recover/qkl_export.h"
#include "recover/recovery_map.h"

#include <memory>
#include <optional>

namespace qk {

class TFormStorage;
class TMRUManager;
class TqkLang;
class TqkLangDispatcher;

class TfrmRecoverStrsMain : public TForm {
  QK_CLASS(TfrmRecoverStrsMain, TForm)
public:
  explicit TfrmRecoverStrsMain(TComponent* owner);
  ~TfrmRecoverStrsMain() override;

  // Event handlers, bound by name from the form resource.
  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void btSourceFileClick(TObject* Sender);
  void edSourceFileChange(TObject* Sender);
  // Enter in the file box presses Process, when Process can be pressed.
  void edSourceFileKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void rgSourceTypeClick(TObject* Sender);
  void btProcessClick(TObject* Sender);
  void btCreateQKLClick(TObject* Sender);
  void vleQKLOptionsEditButtonClick(TObject* Sender);
  void vstResultsGetText(TObject* Sender, TVirtualNode Node, int Column, String& CellText);
  void vstResultsInitNode(TObject* Sender, TVirtualNode Node, bool& MultiLine);
  void vstResultsMeasureItem(TObject* Sender, const TFont& Font, TVirtualNode Node, int& NodeHeight);
  void About1Click(TObject* Sender);
  void acReadmeExecute(TObject* Sender);
  void acReadmeUpdate(TObject* Sender) {}
  void mruSourceFilesChange(TObject* Sender);
  void FormStorage1RestorePlacement(TObject* Sender);

  void Loaded() override;
  // While Process runs (it lets window messages run), a close (the
  // desktop's, a signal's) waits for the run to end: the run fills Results.
  bool CloseQuery() override;

  // The recovered IDs and texts; exists from FormCreate to FormClose.
  const TRecoveryMap* Results() const { return FResults.get(); }

  // The components of the design, found once it is read.
  TComboBox* edSourceFile = nullptr;
  TButton* btSourceFile = nullptr;
  TRadioGroup* rgSourceType = nullptr;
  TRadioGroup* rgPASComments = nullptr;
  TMemo* memReplaceMethods = nullptr;
  TButton* btProcess = nullptr;
  TGroupBox* gbResults = nullptr;
  TVirtualList* vstResults = nullptr;
  TGroupBox* gbQKLFile = nullptr;
  TValueListEditor* vleQKLOptions = nullptr;
  TButton* btCreateQKL = nullptr;
  TOpenDialog* odSourceFile = nullptr;
  TSaveDialog* sdQKLFile = nullptr;
  TMRUManager* mruSourceFiles = nullptr;
  TFormStorage* FormStorage1 = nullptr;
  TqkLangDispatcher* qkLangDispatcher1 = nullptr;
  TqkLang* qkLang_frmRecoverStrsMain = nullptr;

private:
  // The caption of gbResults with the count, and the export controls
  // enabled only while there are results.
  void RefreshResultControls();
  TQklExportOptions ExportOptions() const;
  void SetExportOptions(const TQklExportOptions& options);
  // Qt's own translations and default locale for the dispatcher's active language.
  void ApplyLanguageToQt();
  // The run of btProcessClick, and its end: a close asked meanwhile.
  void Process();
  void RunEnded();

  std::unique_ptr<TRecoveryMap> FResults;
  // What the options held when a switch of language began: the switch
  // writes the option rows' translated labels with their default values.
  std::optional<TQklExportOptions> FOptionsBeforeSwitch;
  bool FProcessing = false;
  bool FCloseAfterRun = false;
};

}  // namespace qk
