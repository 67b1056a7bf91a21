/*
 * Drives the window from a source file to a QKL file. Picking or typing a name sets the source
 * type and enables Process, which fills FResults through RecoverStringsFromSource;
 * btCreateQKLClick then hands the same map to CreateQklFile. The virtual list stores no texts
 * here: it asks the vstResults handlers for them by row, so its row count has to match the map
 * whenever it can paint. Events run during a recovery, so FProcessing blocks a second run and puts
 * off a close until the first has ended.
 */
#include "app/mainform.h"

#include "app/aboutbox.h"
#include "app/formfields.h"
#include "app/formstorage.h"
#include "app/help.h"
#include "app/mainform_resource.h"
#include "app/mrumanager.h"
#include "app/splashprogress.h"
#include "dialogs/qkfiledialogs.h"
#include "platform/core/classregistry.h"
#include "platform/core/convert.h"
#include "platform/core/format.h"
#include "platform/core/published.h"
#include "platform/core/sysutils.h"
#include "platform/forms/application.h"
#include "platform/forms/msgdlgtypes.h"
#include "platform/forms/textmeasure.h"
#include "platform/streams/formresources.h"
#include "recover/recover_strings.h"
#include "recover/recovery_defaults.h"
#include "runtime/langdispatcher.h"
#include "runtime/languagetag.h"
#include "runtime/qkactns.h"
#include "runtime/qkcomp.h"
#include "widgetset/qt/qtconvert.h"
#include "widgetset/qt/qttranslations.h"

#include <QLocale>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>

namespace qk {

QK_IMPLEMENT_CLASS(TfrmRecoverStrsMain,
                   Method(u"FormCreate", &TfrmRecoverStrsMain::FormCreate),
                   Method(u"FormClose", &TfrmRecoverStrsMain::FormClose),
                   Method(u"btSourceFileClick", &TfrmRecoverStrsMain::btSourceFileClick),
                   Method(u"edSourceFileChange", &TfrmRecoverStrsMain::edSourceFileChange),
                   Method(u"edSourceFileKeyDown", &TfrmRecoverStrsMain::edSourceFileKeyDown),
                   Method(u"rgSourceTypeClick", &TfrmRecoverStrsMain::rgSourceTypeClick),
                   Method(u"btProcessClick", &TfrmRecoverStrsMain::btProcessClick),
                   Method(u"btCreateQKLClick", &TfrmRecoverStrsMain::btCreateQKLClick),
                   Method(u"vleQKLOptionsEditButtonClick", &TfrmRecoverStrsMain::vleQKLOptionsEditButtonClick),
                   Method(u"vstResultsGetText", &TfrmRecoverStrsMain::vstResultsGetText),
                   Method(u"vstResultsInitNode", &TfrmRecoverStrsMain::vstResultsInitNode),
                   Method(u"vstResultsMeasureItem", &TfrmRecoverStrsMain::vstResultsMeasureItem),
                   Method(u"About1Click", &TfrmRecoverStrsMain::About1Click),
                   Method(u"acReadmeExecute", &TfrmRecoverStrsMain::acReadmeExecute),
                   Method(u"acReadmeUpdate", &TfrmRecoverStrsMain::acReadmeUpdate),
                   Method(u"mruSourceFilesChange", &TfrmRecoverStrsMain::mruSourceFilesChange),
                   Method(u"FormStorage1RestorePlacement", &TfrmRecoverStrsMain::FormStorage1RestorePlacement))

namespace {

// Option rows of vleQKLOptions, from 1.
enum TOptionRow { orFileName = 1, orOwnerType, orLanguage, orDelimiter, orSaveAsUtf8 };

// The export's messages in the interface language.
class TContainerMessages : public RecoveryMessages {
public:
  explicit TContainerMessages(TqkCustomLang& lang) : FLang(lang) {}
  String Text(StringView id) const override { return FLang.GetText(id); }

private:
  TqkCustomLang& FLang;
};

// The export remembers its options as the form storage's stored values.
class TFormStorageSettings : public StoredSettings {
public:
  explicit TFormStorageSettings(TFormStorage& storage) : FStorage(storage) {}
  void SetStoredValue(const String& name, const String& value) override { FStorage.SetStoredValue(name, value); }

private:
  TFormStorage& FStorage;
};

// The progress window's sink with its count refreshed at most ten times a
// second: a large source reports a hundred thousand times, and every refresh
// repaints and lets events run, while an eye reads only a few a second.
class TThrottledProgress : public RecoveryProgress {
public:
  explicit TThrottledProgress(std::unique_ptr<RecoveryProgress> shown) : FShown(std::move(shown)) {}

  void Started() override { FShown->Started(); }
  // Counts that come too soon are dropped, not kept for later: of calls at 0, 40 and 120 ms the
  // first and third are shown. The last count shown may thus lag behind the total, which the
  // caption of gbResults gives after the run.
  void Found(int count) override {
    const auto now = std::chrono::steady_clock::now();
    if (FRefreshed && now - *FRefreshed < std::chrono::milliseconds(100)) return;
    FRefreshed = now;
    FShown->Found(count);
  }
  void Finished() override { FShown->Finished(); }

private:
  std::unique_ptr<RecoveryProgress> FShown;
  std::optional<std::chrono::steady_clock::time_point> FRefreshed;
};

}  // namespace

TfrmRecoverStrsMain::TfrmRecoverStrsMain(TComponent* owner) : TForm(owner) {
  // Once, before the first window reads its design: the classes it names
  // and the design itself.
  static const bool Registered = [] {
    RegisterClassList(TClassList<TqkLang, TqkLangDispatcher, TqkLangChangeLanguage, TqkOpenDialog,
                                 TqkSaveDialog, TMRUManager, TFormStorage>{});
    RegisterFormResource(u"TfrmRecoverStrsMain", std::string(RecoverStrsMainFormText()));
    return true;
  }();
  (void)Registered;
}

TfrmRecoverStrsMain::~TfrmRecoverStrsMain() = default;

void TfrmRecoverStrsMain::Loaded() {
  inherited::Loaded();
  // Each name and type must match a component of the design. The handlers use these pointers
  // without a null check, so a component renamed in the design has to be renamed here too.
  edSourceFile = RequiredField<TComboBox>(this, u"edSourceFile");
  btSourceFile = RequiredField<TButton>(this, u"btSourceFile");
  rgSourceType = RequiredField<TRadioGroup>(this, u"rgSourceType");
  rgPASComments = RequiredField<TRadioGroup>(this, u"rgPASComments");
  memReplaceMethods = RequiredField<TMemo>(this, u"memReplaceMethods");
  btProcess = RequiredField<TButton>(this, u"btProcess");
  gbResults = RequiredField<TGroupBox>(this, u"gbResults");
  vstResults = RequiredField<TVirtualList>(this, u"vstResults");
  gbQKLFile = RequiredField<TGroupBox>(this, u"gbQKLFile");
  vleQKLOptions = RequiredField<TValueListEditor>(this, u"vleQKLOptions");
  btCreateQKL = RequiredField<TButton>(this, u"btCreateQKL");
  odSourceFile = RequiredField<TOpenDialog>(this, u"odSourceFile");
  sdQKLFile = RequiredField<TSaveDialog>(this, u"sdQKLFile");
  mruSourceFiles = RequiredField<TMRUManager>(this, u"mruSourceFiles");
  FormStorage1 = RequiredField<TFormStorage>(this, u"FormStorage1");
  qkLangDispatcher1 = RequiredField<TqkLangDispatcher>(this, u"qkLangDispatcher1");
  qkLang_frmRecoverStrsMain = RequiredField<TqkLang>(this, u"qkLang_frmRecoverStrsMain");
  // Qt's own texts (the file dialog's, the edit boxes' menus) and formats
  // follow the interface language, after whatever the design does on a switch.
  qkLangDispatcher1->OnLanguageChanged = [designed = qkLangDispatcher1->OnLanguageChanged, this](TObject* Sender) {
    designed(Sender);
    ApplyLanguageToQt();
  };
  ApplyLanguageToQt();
  // A switch translates the option rows and the results' caption; what the
  // user typed into the options, and the number of results, stay.
  qkLang_frmRecoverStrsMain->OnLanguageChanging = [this](TObject*, int, bool&) {
    FOptionsBeforeSwitch = ExportOptions();
  };
  qkLang_frmRecoverStrsMain->OnChangeLanguage = [this](TObject*) {
    // Taking the snapshot out empties the member, so a change with no OnLanguageChanging before it
    // leaves the options as they are.
    if (FOptionsBeforeSwitch) SetExportOptions(*std::exchange(FOptionsBeforeSwitch, std::nullopt));
    RefreshResultControls();
  };
}

void TfrmRecoverStrsMain::ApplyLanguageToQt() {
  // Made on the first call, before setDefault below has run, so it keeps the default that was in
  // force until then. A QLocale made later would give the last language set instead.
  static const QLocale programLocale;
  const String tag = LanguageTag(*qkLangDispatcher1, qkLangDispatcher1->ActiveLanguage());
  // The file dialog's dates and kinds of files speak the locale's language.
  QLocale::setDefault(tag.empty() ? programLocale : QLocale(qt::ToQString(tag)));
  qt::InstallQtTranslations(tag);
}

void TfrmRecoverStrsMain::FormCreate(TObject* Sender) {
  FResults = std::make_unique<TRecoveryMap>();
  vleQKLOptions->SetItemProps(orFileName, {esEllipsis, {}, false});
  vleQKLOptions->SetItemProps(orSaveAsUtf8, {esPickList, {BoolToStr(false, true), BoolToStr(true, true)}, false});
  auto methods = memReplaceMethods->Lines();
  methods->BeginUpdate();
  for (const auto& method : DefaultReplacementMethods()) methods->Add(method);
  methods->EndUpdate();
  RefreshResultControls();
}

void TfrmRecoverStrsMain::FormClose(TObject* Sender, TCloseAction& Action) {
  // The rows go first: a row painted after the map is gone would read through a null FResults.
  vstResults->SetRootNodeCount(0);
  FResults.reset();
}

void TfrmRecoverStrsMain::btSourceFileClick(TObject* Sender) {
  odSourceFile->SetFileName(edSourceFile->Text());
  if (!odSourceFile->Execute()) return;
  edSourceFile->SetText(odSourceFile->FileName());
  // Called directly so that the source type and the Process button follow the picked name, whether
  // or not SetText raises the change event.
  edSourceFileChange(Sender);
}

void TfrmRecoverStrsMain::edSourceFileChange(TObject* Sender) {
  const String fileName = edSourceFile->Text();
  // Item 0 is Pascal and any other item C++, as Process reads it. A change of name overrides a
  // type picked by hand.
  rgSourceType->SetItemIndex(IsPascalSourceName(fileName) ? 0 : 1);
  rgSourceTypeClick(Sender);
  // A memo holding only blanks or line breaks counts as no method at all and keeps Process
  // disabled.
  btProcess->SetEnabled(FileExists(fileName) && !Trim(memReplaceMethods->Text()).empty());
}

void TfrmRecoverStrsMain::edSourceFileKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
  if (Key != vkReturn || !Shift.Empty() || !btProcess->Enabled()) return;
  Key = 0;
  btProcess->Click();
}

void TfrmRecoverStrsMain::rgSourceTypeClick(TObject* Sender) {
  rgPASComments->SetEnabled(rgSourceType->ItemIndex() == 0);
}

bool TfrmRecoverStrsMain::CloseQuery() {
  if (FProcessing) {
    // The request is kept, not lost: RunEnded calls Close again once the run is over, and the
    // inherited query then decides.
    FCloseAfterRun = true;
    return false;
  }
  return inherited::CloseQuery();
}

void TfrmRecoverStrsMain::btProcessClick(TObject* Sender) {
  // The progress window lets events run, so a second click can arrive in the middle of a run; it
  // would clear the map that the first is still filling.
  if (FProcessing) return;
  FProcessing = true;
  try {
    Process();
  } catch (...) {
    // A failed run has to reset the flag as well, or the window could neither process again nor
    // close. A close put off during the run is carried out before the exception travels on.
    RunEnded();
    throw;
  }
  RunEnded();
}

void TfrmRecoverStrsMain::RunEnded() {
  // Reset before Close, because Close asks CloseQuery, which refuses for as long as the flag is
  // set.
  FProcessing = false;
  if (std::exchange(FCloseAfterRun, false)) Close();
}

void TfrmRecoverStrsMain::Process() {
  const bool sourceIsCpp = rgSourceType->ItemIndex() != 0;
  const bool braceComments = rgPASComments->ItemIndex() == 1;
  const String fileName = edSourceFile->Text();
  FResults->Clear();
  vstResults->SetRootNodeCount(0);
  // With the map empty, this shows a count of 0 and disables the export controls, so they can't
  // start an export from a half-filled map while events run.
  RefreshResultControls();
  Repaint();
  // Add moves the name to the top of the list, and the change event refills the drop-down. This
  // comes before the recovery, so a run that throws still leaves the name in the list.
  mruSourceFiles->Strings()->Add(fileName);
  TThrottledProgress progress(MakeRecoveryProgressWindow(*qkLang_frmRecoverStrsMain, qkLangDispatcher1));
  RecoverStringsFromSource(fileName, memReplaceMethods->Text(), sourceIsCpp, braceComments, *FResults, progress);
  // Rows appear only once the map is complete; after an exception this line is skipped and the
  // list stays empty.
  vstResults->SetRootNodeCount(static_cast<TVirtualNode>(FResults->Count()));
  RefreshResultControls();
}

void TfrmRecoverStrsMain::RefreshResultControls() {
  // FResults is null before FormCreate and after FormClose, and a switch of language may call this
  // at such a time.
  const std::size_t count = FResults ? FResults->Count() : 0;
  gbResults->SetCaption(Format(qkLang_frmRecoverStrsMain->GetText(u"IDS_8"), {static_cast<int>(count)}));
  for (int i = 0; i < gbQKLFile->ControlCount(); ++i) gbQKLFile->Controls(i)->SetEnabled(count > 0);
  vleQKLOptions->SetColor(count > 0 ? clWindow : clBtnFace);
}

TQklExportOptions TfrmRecoverStrsMain::ExportOptions() const {
  // The values are matched to the fields by position, in the order SetExportOptions names them.
  // All are texts from column 1, so two swapped rows would still compile.
  return {vleQKLOptions->Cells(1, orFileName), vleQKLOptions->Cells(1, orOwnerType),
          vleQKLOptions->Cells(1, orLanguage), vleQKLOptions->Cells(1, orDelimiter),
          vleQKLOptions->Cells(1, orSaveAsUtf8)};
}

void TfrmRecoverStrsMain::SetExportOptions(const TQklExportOptions& options) {
  vleQKLOptions->SetCells(1, orFileName, options.FileName);
  vleQKLOptions->SetCells(1, orOwnerType, options.OwnerTypeName);
  vleQKLOptions->SetCells(1, orLanguage, options.LanguageName);
  vleQKLOptions->SetCells(1, orDelimiter, options.Delimiter);
  vleQKLOptions->SetCells(1, orSaveAsUtf8, options.SaveAsUtf8);
}

void TfrmRecoverStrsMain::btCreateQKLClick(TObject* Sender) {
  TFormStorageSettings settings(*FormStorage1);
  try {
    CreateQklFile(ExportOptions(), *FResults, settings, TContainerMessages(*qkLang_frmRecoverStrsMain));
  } catch (const EQklOptionMissing& e) {
    qkLang_frmRecoverStrsMain->MessageDlg(e.Message(), mtError, {mbOK}, THelpContext(0));
  }
}

void TfrmRecoverStrsMain::vleQKLOptionsEditButtonClick(TObject* Sender) {
  sdQKLFile->SetFileName(vleQKLOptions->Cells(1, orFileName));
  if (sdQKLFile->Execute()) vleQKLOptions->SetCells(1, orFileName, sdQKLFile->FileName());
}

void TfrmRecoverStrsMain::vstResultsGetText(TObject* Sender, TVirtualNode Node, int Column, String& CellText) {
  // Node is the row's index in the map, from 0 to Count() - 1; column 0 shows the ID and any other
  // column the text.
  CellText = Column == 0 ? FResults->Key(Node) : FResults->Value(Node);
}

void TfrmRecoverStrsMain::vstResultsInitNode(TObject* Sender, TVirtualNode Node, bool& MultiLine) {
  MultiLine = FResults->Value(Node).find(u'\r') != String::npos;
}

void TfrmRecoverStrsMain::vstResultsMeasureItem(TObject* Sender, const TFont& Font, TVirtualNode Node,
                                                int& NodeHeight) {
  const TSize extent = WrappedTextExtent(Font, FResults->Value(Node), 0);
  // The height only grows: with a row height of 20, a text 48 high gives 58, while a text 8 high
  // would need 18 and leaves the row at 20.
  NodeHeight = std::max(NodeHeight, extent.Height + 10);
}

void TfrmRecoverStrsMain::About1Click(TObject* Sender) {
  ShowAboutBox(u"TqkLang Components Suite", qkLang_frmRecoverStrsMain->GetText(u"IDS_1"), {}, false, {});
}

// A guide that is missing, or that nothing on the desktop can show, is said
// in an error box rather than passed over without a sign.
void TfrmRecoverStrsMain::acReadmeExecute(TObject* Sender) { ShowHelpContents(); }

void TfrmRecoverStrsMain::mruSourceFilesChange(TObject* Sender) {
  edSourceFile->Items()->Assign(mruSourceFiles->Strings());
  // The box keeps its text; its selection moves with that text's item, so
  // that picking the item now standing at the old place shows that item.
  const int at = mruSourceFiles->Strings()->IndexOfName(edSourceFile->Text());
  if (at >= 0) edSourceFile->SetItemIndex(at);
}

void TfrmRecoverStrsMain::FormStorage1RestorePlacement(TObject* Sender) {
  // Only these three options come back from the storage; the file name and the owner type are not
  // restored. The names are keys of stored values, so they must stay the same as those the export
  // writes through TFormStorageSettings.
  vleQKLOptions->SetCells(1, orLanguage, FormStorage1->GetStoredValue(u"Language"));
  vleQKLOptions->SetCells(1, orDelimiter, FormStorage1->GetStoredValue(u"Delimiter"));
  vleQKLOptions->SetCells(1, orSaveAsUtf8, FormStorage1->GetStoredValue(u"SaveAsUTF8"));
}

}  // namespace qk
