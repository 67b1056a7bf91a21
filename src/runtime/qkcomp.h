// The translation container: a non-visual component on a form (its owner)
// that holds every language's texts of the form's components, the
// application's messages by string ID, dialog captions and locale
// settings, and knows which language is active.
//
// One class declaration for every concern of the container; the members
// are defined in .cpp files by concern (construction in qkcomp.cpp,
// languages in languages.cpp, entry lists in entrylists.cpp, property text
// in proptext.cpp, ...).
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/exceptions.h"
#include "platform/core/stringlist.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qk {

class TPropInfo;
class TqkCustomLang;
class TqkLangDispatcher;
class TTestModeInfo;

// The list kinds. A kind's list is the container's published list property
// named like the value without its "st"; no class publishes the last one.
QK_ENUM(TStringsType, stCaptions, stHints, stDisplayLabels, stFonts, stMultiLines, stDlgsCaptions,
        stStrings, stOtherStrings, stLocales, stCollections, stCharSets, stListView_TreeView_Items)
inline constexpr int StringsTypeCount = stListView_TreeView_Items + 1;

// ttGetDefault: an empty value of the active language is replaced by the
// language-1 value.
QK_ENUM(TTranslateType, ttNoChange, ttGetDefault)

// loUseExtUDStrings: string-ID look-ups are answered by another container
// of the dispatcher; loUseExtCommonStrings: dialog captions and locales too.
QK_ENUM(TqkLangOption, loUseExtUDStrings, loUseExtCommonStrings)
QK_SET_TYPE(TqkLangOptions, TqkLangOption)

QK_ENUM(TTestModeKind, tmkExpandWidth, tmkFlipCase, tmkExpandChars)

QK_EVENT(TLanguageChangingEvent, void(TObject * Sender, int NewLanguage, bool& AllowChange))
QK_EVENT(TLinkToDispatcherEvent, void(TObject * Sender, TqkCustomLang* AQkLang))
QK_EVENT(TDFMDataChangedEvent, void(TObject * Sender))

// Raised for language numbers out of range, unknown language names, bad
// language counts and missing string IDs.
class ELanguageError : public Exception {
public:
  using Exception::Exception;
};

// Called with the target object, the property and the text before a
// container writes a text into a string property or a string list; the text
// it leaves is written. Empty unless a host program sets it.
using TTranslateValueHook = std::function<void(TObject* Target, const TPropInfo* Prop, String& Text)>;
extern TTranslateValueHook TranslateValueHook;

// What new containers take as UsedInCPP: a host program written for C
// string escapes sets it before its containers are created.
extern bool UsedInCPPDefault;

class TqkCustomLang : public TComponent {
  QK_CLASS(TqkCustomLang, TComponent)
public:
  // "Only one TqkCustomLang component per Form/DataModule allowed!" when
  // owner already holds a container; nothing joins the owner then.
  explicit TqkCustomLang(TComponent* owner);
  ~TqkCustomLang() override;

  // ---- Lists (each owned; the kind's ordinal in brackets)
  TStrings* Captions() const { return FCaptions.get(); }            // 0
  TStrings* Hints() const { return FHints.get(); }                  // 1
  TStrings* DisplayLabels() const { return FDisplayLabels.get(); }  // 2
  TStrings* Fonts() const { return FFonts.get(); }                  // 3
  TStrings* MultiLines() const { return FMultiLines.get(); }        // 4
  TStrings* DlgsCaptions() const { return FDlgsCaptions.get(); }    // 5
  TStrings* Strings() const { return FStrings.get(); }              // 6
  TStrings* OtherStrings() const { return FOthers.get(); }          // 7
  TStrings* Locales() const { return FSystem.get(); }               // 8
  TStrings* Collections() const { return FCollections.get(); }      // 9
  TStrings* CharSets() const { return FCharSets.get(); }            // 10
  // Setting a translated list copies its lines and re-applies that kind.
  void SetCaptions(TStrings* value) { SetListAndApply(*FCaptions, value, stCaptions); }
  void SetHints(TStrings* value) { SetListAndApply(*FHints, value, stHints); }
  void SetDisplayLabels(TStrings* value) { SetListAndApply(*FDisplayLabels, value, stDisplayLabels); }
  void SetFonts(TStrings* value) { SetListAndApply(*FFonts, value, stFonts); }
  void SetMultiLines(TStrings* value) { SetListAndApply(*FMultiLines, value, stMultiLines); }
  void SetStrings(TStrings* value) { SetListAndApply(*FStrings, value, stStrings); }
  void SetOtherStrings(TStrings* value) { SetListAndApply(*FOthers, value, stOtherStrings); }
  void SetLocales(TStrings* value) { SetListAndApply(*FSystem, value, stLocales); }
  void SetCollections(TStrings* value) { SetListAndApply(*FCollections, value, stCollections); }
  void SetCharSets(TStrings* value) { SetListAndApply(*FCharSets, value, stCharSets); }
  // Dialog captions and fixed languages are only copied.
  void SetDlgsCaptions(TStrings* value) { CopyLines(*FDlgsCaptions, value); }
  TStrings* FixedLanguages() const { return FFixedLanguages.get(); }
  void SetFixedLanguages(TStrings* value) { CopyLines(*FFixedLanguages, value); }

  // The list of a kind, or nullptr when this class publishes none.
  TStrings* GetPropListByType(TStringsType propType) const;
  // The list held by the published property of that name (compared
  // case-insensitively for A to Z), or nullptr.
  TStrings* GetPropListByName(StringView name) const;

  // ---- Languages
  int ActiveLanguage() const { return FActLang; }
  // "...is not a valid property value!" outside 1..NumOfLanguages (ignored
  // while loading); OnLanguageChanging may veto; then the form is switched.
  void SetActiveLanguage(int value);
  int NumOfLanguages() const { return FNumLang; }
  // Cuts longer entry lines when lowering, names new languages "Language N"
  // and their number, pads Strings, DlgsCaptions and Locales.
  void SetNumOfLanguages(int value);
  TStrings* LangNames() const { return FLangNames.get(); }
  // Copies the names; their count becomes NumOfLanguages (1 when empty);
  // entry lines are neither cut nor padded.
  void SetLangNames(TStrings* value);
  const String& Language() const { return FLanguage; }
  // A name of LangNames (any letter case); switches to its number.
  void SetLanguage(const String& value);
  int DefaultLanguage() const { return FDefaultLanguage; }
  void SetDefaultLanguage(int value);  // values outside 1..NumOfLanguages are ignored
  bool UseDefaultLanguage() const { return FUseDefaultLanguage; }
  void SetUseDefaultLanguage(bool value) { FUseDefaultLanguage = value; }
  TTranslateType TranslateType() const { return FTranslateType; }
  void SetTranslateType(TTranslateType value) { FTranslateType = value; }

  // The code of the character that ends every value of an entry line.
  std::uint8_t LangDelim() const { return FLangDelim; }
  Char LangDelimChar() const { return Char(FLangDelim); }
  // Outside loading, every old delimiter in the published lists becomes the new one.
  void SetLangDelim(std::uint8_t value);
  // Replaces every OldDelim by NewDelim in every published list.
  void ChangeLangDelim(std::uint8_t oldDelim, std::uint8_t newDelim);

  // Rewrites the owner's components from the lists in the active language.
  virtual void ChangeLanguage();

  // ---- Entry lines
  // The value for language aLang of the first line keyed aName; empty when none.
  String GetStringValue(const TStrings& strings, StringView name, int lang) const;
  // Writes value as the language-aLang value of the first line keyed aName.
  void ReplaceStringValue(TStrings& strings, StringView value, StringView name, int lang);
  // Field `language` of line; when empty and UseDefaultLanguage is set, the
  // DefaultLanguage field instead.
  String GetLangValue(StringView line, Char delim, int language) const;
  // Pads every line to at least NumOfLanguages + 1 delimiters.
  void NormalizeList(TStrings& list) const;
  // NormalizeList on Strings, DlgsCaptions and Locales.
  void NormalizeStringLists();
  // Empties every list kind; names, exclusions and settings stay.
  void ClearTranslations();
  // True when StringsTypes names the class (any letter case).
  virtual bool IsStringsType(StringView className) const;

  // ---- Property text and test mode
  // A string property's value (through UTF-8 when StoreAsUTF8); other kinds read as empty.
  String ReadPropText(const TObject* instance, const TPropInfo* prop) const;
  // Writes a string property through TranslateValueHook; other kinds are left alone.
  void WritePropText(TObject* instance, const TPropInfo* prop, const String& text) const;
  // The dispatcher's test-mode settings; nullptr without a dispatcher.
  const TTestModeInfo* TestModeInfo() const;
  // Test mode is on while the dispatcher's settings say so; never without one.
  bool TestModeActive() const;
  // The test-mode form of text with the dispatcher's settings.
  String ApplyTestMode(StringView text) const;

  // ---- Other state
  const String& Version() const { return FVersion; }
  void SetVersion(const String&) {}  // always "7.7"
  TqkLangDispatcher* LangDispatcher() const { return FLangDispatcher; }
  // Stores the dispatcher and asks to be told when it goes.
  void SetLangDispatcher(TqkLangDispatcher* value);
  bool ChangeLocales() const { return FSysChange; }
  void SetChangeLocales(bool value) { FSysChange = value; }
  TqkLangOptions Options() const { return FOptions; }
  void SetOptions(TqkLangOptions value) { FOptions = value; }
  bool NeedAllDlgs() const { return FNeedAllDlgs; }
  void SetNeedAllDlgs(bool value) { FNeedAllDlgs = value; }
  // A cursor id shown while switching; -1 for none.
  std::int16_t ChangingCursor() const { return FChangingCursor; }
  void SetChangingCursor(std::int16_t value) { FChangingCursor = value; }
  bool DoRaiseExceptions() const { return FRaiseExc; }
  void SetDoRaiseExceptions(bool value) { FRaiseExc = value; }
  bool OverrideActionsValues() const { return FOverrideActionsValues; }
  void SetOverrideActionsValues(bool value) { FOverrideActionsValues = value; }
  bool IsInheritedOwner() const { return FOnInher; }
  void SetIsInheritedOwner(bool value) { FOnInher = value; }
  bool HandleResourceStrings() const { return FHandleResourceStrings; }
  void SetHandleResourceStrings(bool value) { FHandleResourceStrings = value; }
  std::uint16_t ResourceLanguageIndex() const { return FResourceLanguageIndex; }
  void SetResourceLanguageIndex(std::uint16_t value) { FResourceLanguageIndex = value; }
  bool UseInheritedData() const { return FUseInheritedData; }
  void SetUseInheritedData(bool value) { FUseInheritedData = value; }
  bool TranslateExtendedFirst() const { return FTranslateExtendedFirst; }
  void SetTranslateExtendedFirst(bool value) { FTranslateExtendedFirst = value; }
  bool AutoSkipEmpties() const { return FAutoSkipEmpties; }
  void SetAutoSkipEmpties(bool value) { FAutoSkipEmpties = value; }
  // The lists hold Unicode text either way, so switching converts nothing;
  // the flag tells files and embedded data to use UTF-8.
  bool StoreAsUTF8() const { return FStoreAsUTF8; }
  void SetStoreAsUTF8(bool value) { FStoreAsUTF8 = value; }
  bool UseTaskMsgDlg() const { return FUseTaskMsgDlg; }
  void SetUseTaskMsgDlg(bool value) { FUseTaskMsgDlg = value; }
  bool DontHandleFonts() const { return FDontHandleFonts; }
  TqkCustomLang* FontsInfoHolder() const { return FFontsInfoHolder; }
  // The format settings at creation: the 15 Locales items in catalogue order.
  const std::array<String, 15>& MyLocales() const { return FMyLocales; }

  // ---- Exclusion lists (their rules live with the exclusions)
  TStrings* DoNotTranslate() const { return FDoNotList.get(); }
  TStrings* ExcludedProperties() const { return FExProps.get(); }
  TStrings* SmartExcludeProps() const { return FSmartProps.get(); }
  TStrings* StringsTypes() const { return FStringsTypes.get(); }
  // Form streams write the first three only when they hold lines.
  bool IsDoNotTranslateStored() const { return FDoNotList->Count() > 0; }
  bool IsExcludedPropertiesStored() const { return FExProps->Count() > 0; }
  bool IsSmartExcludePropsStored() const { return FSmartProps->Count() > 0; }

  TNotifyEvent OnChangeLanguage;                // after a switch
  TLanguageChangingEvent OnLanguageChanging;    // may veto a switch
  TDFMDataChangedEvent OnDFMDataChangedEvent;   // design-time notice

  // Public flags other parts of the suite set directly.
  bool FDontChange = false;        // a bulk load is under way: no re-translation
  bool FQKBLoading = false;        // a temporary container reading a language file
  bool FDontFireChanging = false;  // the dispatcher fires OnLanguageChanging itself
  bool FForceCurrentLangUpdate = false;
  int FPropForChange = -1;         // the kind the next ChangeLanguage re-applies; -1 all
  bool IgnoreRemoval = false;
  bool DoNotEmptyStream = false;
  std::uint8_t CurrentCharset = 1;
  std::vector<std::uint8_t> CS_Array;  // character set of each language (index 0: language 1)
  bool UsedInCPP = false;
  bool BlockLanguageChanging = false;
  String OwnerClassName4Loading;
  std::unique_ptr<TStringList> FTmpStrings;  // scratch list of the cleanup


  // Lookup by string ID (lookup.cpp)


  // Property paths and extended translations (extended.cpp)


  // Character sets (charsets.cpp)


  // Exclusions, cleanup and rename (exclusions.cpp)


protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  static void CopyLines(TStrings& own, const TStrings* value);
  void SetListAndApply(TStrings& own, const TStrings* value, TStringsType kind);
  bool Loading() const { return ComponentState().Contains(csLoading); }
  String OwnerKeyForMessages() const;
  void FillDefaultDlgsCaptions();
  void CaptureMyLocales();
  void CutEntryLines(int numOfLanguages);

  std::unique_ptr<TStringList> FCaptions;
  std::unique_ptr<TStringList> FHints;
  std::unique_ptr<TStringList> FDisplayLabels;
  std::unique_ptr<TStringList> FStrings;
  std::unique_ptr<TStringList> FFonts;
  std::unique_ptr<TStringList> FMultiLines;
  std::unique_ptr<TStringList> FDlgsCaptions;
  std::unique_ptr<TStringList> FOthers;
  std::unique_ptr<TStringList> FSystem;
  std::unique_ptr<TStringList> FCharSets;
  std::unique_ptr<TStringList> FCollections;
  int FActLang = 1;
  int FNumLang = 1;
  bool FSysChange = false;
  std::array<String, 15> FMyLocales;
  TqkLangDispatcher* FLangDispatcher = nullptr;
  std::uint8_t FLangDelim = 1;
  std::unique_ptr<TStringList> FDoNotList;
  String FVersion = u"7.7";
  String FLanguage;
  std::unique_ptr<TStringList> FLangNames;
  TTranslateType FTranslateType = ttNoChange;
  TqkLangOptions FOptions;
  bool FNeedAllDlgs = false;
  std::int16_t FChangingCursor = -1;
  std::unique_ptr<TStringList> FExProps;
  bool FRaiseExc = false;
  bool FOverrideActionsValues = false;
  std::unique_ptr<TStringList> FStringsTypes;
  std::unique_ptr<TStringList> FSmartProps;
  bool FOnInher = false;
  std::unique_ptr<TStringList> FFixedLanguages;
  bool FHandleResourceStrings = false;
  std::uint16_t FResourceLanguageIndex = 1;
  bool FDontHandleFonts = false;
  bool FUseInheritedData = false;
  bool FTranslateExtendedFirst = false;
  bool FUseDefaultLanguage = false;
  int FDefaultLanguage = 1;
  TqkCustomLang* FFontsInfoHolder = nullptr;
  bool FAutoSkipEmpties = true;
  bool FStoreAsUTF8 = false;
  bool FUseTaskMsgDlg = true;
};

// The container placed on a main form: publishes every list and setting.
class TqkLang : public TqkCustomLang {
  QK_CLASS(TqkLang, TqkCustomLang)
public:
  using TqkCustomLang::TqkCustomLang;
};

}  // namespace qk
