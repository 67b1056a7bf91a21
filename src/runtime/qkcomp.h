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
#include "platform/core/graphics.h"
#include "platform/core/format.h"
#include "platform/core/stringlist.h"
#include "platform/forms/controltypes.h"
#include "platform/forms/msgdlgtypes.h"
#include "runtime/stringscollection.h"
#include "runtime/extended.h"
#include "runtime/pluralrules.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace qk {

class TFiler;
class TForm;
class TPropInfo;
class TQklDocument;
class TStream;
class TqkCustomLang;
class TqkLangDispatcher;
class TTestModeInfo;

// The list kinds. A kind's list is the container's published list property
// named like the value without its "st"; no class publishes the last one.
QK_ENUM(TStringsType, stCaptions, stHints, stDisplayLabels, stFonts, stMultiLines, stDlgsCaptions,
        stStrings, stOtherStrings, stLocales, stCollections, stCharSets, stListView_TreeView_Items)
// The number of list kinds, for tables indexed by kind.
inline constexpr int StringsTypeCount = stListView_TreeView_Items + 1;

// ttGetDefault: an empty value of the active language is replaced by the
// language-1 value.
QK_ENUM(TTranslateType, ttNoChange, ttGetDefault)

// loUseExtUDStrings: string-ID look-ups are answered by another container
// of the dispatcher; loUseExtCommonStrings: dialog captions and locales too.
QK_ENUM(TqkLangOption, loUseExtUDStrings, loUseExtCommonStrings)
// A container's Options.
QK_SET_TYPE(TqkLangOptions, TqkLangOption)

// How test mode shows a text: tmkExpandWidth upper-cased and padded until
// it is wider by ExpandWidthPercent, tmkFlipCase with every letter's case
// flipped, tmkExpandChars with ExpandCharsPercent more characters spread
// through it (a format string stays as it is).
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
// The one hook of the process, shared by every container.
extern TTranslateValueHook TranslateValueHook;

// What new containers take as UsedInCPP: a host program written for C
// string escapes sets it before its containers are created.
extern bool UsedInCPPDefault;

// The translation container, one per form: its texts in every language by list
// kind, the active language, and the switching, lookup and file operations
// declared below by concern.
class TqkCustomLang : public TComponent {
  QK_CLASS(TqkCustomLang, TComponent)
public:
  // "Only one TqkCustomLang component per Form/DataModule allowed!" when
  // owner already holds a container; nothing joins the owner then.
  explicit TqkCustomLang(TComponent* owner);
  ~TqkCustomLang() override;

  // ---- Entry lists (each owned; the kind's ordinal first). Keyed by
  // component name (the owner's entry, keyed by its class name, first),
  // with the property's path where the kind does not imply it.
  TStrings* Captions() const { return FCaptions.get(); }            // 0: captions
  TStrings* Hints() const { return FHints.get(); }                  // 1: hints
  TStrings* DisplayLabels() const { return FDisplayLabels.get(); }  // 2: display labels
  TStrings* Fonts() const { return FFonts.get(); }                  // 3: font names
  TStrings* MultiLines() const { return FMultiLines.get(); }        // 4: string lists' lines
  // 5: the message dialogs' window and button captions, keyed by the
  // catalogue's names (dlgcaptions.h).
  TStrings* DlgsCaptions() const { return FDlgsCaptions.get(); }
  TStrings* Strings() const { return FStrings.get(); }  // 6: the program's messages, keyed by string ID
  // 7: string properties other than captions, hints and labels.
  TStrings* OtherStrings() const { return FOthers.get(); }
  // 8: the format settings per language, keyed by the catalogue's names (locales.h).
  TStrings* Locales() const { return FSystem.get(); }
  TStrings* Collections() const { return FCollections.get(); }  // 9: collection items' texts
  // 10: each language's character set, for the owner's languages (keyed by
  // its class name) and for each component's font.
  TStrings* CharSets() const { return FCharSets.get(); }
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
  // The names of the languages a language file marks as fixed
  // ("Language_FixedN" of a QKL file's options; a QKB file's header).
  TStrings* FixedLanguages() const { return FFixedLanguages.get(); }
  void SetFixedLanguages(TStrings* value) { CopyLines(*FFixedLanguages, value); }

  // The list of a kind, or nullptr when this class publishes none.
  TStrings* GetPropListByType(TStringsType propType) const;
  // The list held by the published property of that name (compared
  // case-insensitively for A to Z), or nullptr.
  TStrings* GetPropListByName(StringView name) const;

  // ---- Languages
  // The language (from 1) the form shows.
  int ActiveLanguage() const { return FActLang; }
  // "...is not a valid property value!" outside 1..NumOfLanguages (ignored
  // while loading); OnLanguageChanging may veto; then the form is switched.
  void SetActiveLanguage(int value);
  // The number of texts every entry line holds.
  int NumOfLanguages() const { return FNumLang; }
  // Every language gets a name and a place in every line: a count read from
  // a file that no program could mean would fill the memory instead.
  static constexpr int MaxLanguages = 65535;
  // Cuts longer entry lines when lowering, names new languages "Language N"
  // and their number, pads Strings, DlgsCaptions and Locales; ELanguageError
  // outside 1..MaxLanguages.
  void SetNumOfLanguages(int value);
  // One name per language, in language order.
  TStrings* LangNames() const { return FLangNames.get(); }
  // Copies the names; their count becomes NumOfLanguages (1 when empty);
  // entry lines are neither cut nor padded.
  void SetLangNames(TStrings* value);
  // The active language's name.
  const String& Language() const { return FLanguage; }
  // A name of LangNames (any letter case); switches to its number.
  void SetLanguage(const String& value);
  // The language an empty text falls back to first while UseDefaultLanguage
  // is set (GetLangValue, GetTextOrDefault, the extended translations).
  int DefaultLanguage() const { return FDefaultLanguage; }
  // Values outside 1..NumOfLanguages are ignored; while loading only those
  // below 1, since a stream holds it before NumOfLanguages.
  void SetDefaultLanguage(int value);
  bool UseDefaultLanguage() const { return FUseDefaultLanguage; }
  void SetUseDefaultLanguage(bool value) { FUseDefaultLanguage = value; }
  // Under ttGetDefault switching and look-ups take language 1's text where
  // the active language's is empty; under ttNoChange an empty text leaves
  // its property as it is and a look-up gives it empty.
  TTranslateType TranslateType() const { return FTranslateType; }
  void SetTranslateType(TTranslateType value) { FTranslateType = value; }

  // The code of the character that ends every value of an entry line.
  std::uint8_t LangDelim() const { return FLangDelim; }
  Char LangDelimChar() const { return Char(FLangDelim); }  // LangDelim as a character of the lines
  // Outside loading, every old delimiter in the published lists becomes the new one.
  void SetLangDelim(std::uint8_t value);
  // Replaces every OldDelim by NewDelim in every published list and in the
  // extended translations.
  void ChangeLangDelim(std::uint8_t oldDelim, std::uint8_t newDelim);

  // Rewrites the owner's components from the lists in the active language
  // (switching.cpp): FPropForChange -1 walks every list, a kind's ordinal
  // only that list (10, CharSets, the fonts); the owner's own caption, hint
  // and font always. Entries that do not resolve are skipped, and so are
  // errors of plain texts; other errors propagate with the texts applied so
  // far kept. Nothing happens without an owner, while a language file is
  // read or while BlockLanguageChanging is set.
  virtual void ChangeLanguage();

  // ---- Entry lines
  // The text of language lang of the first line keyed name (any letter
  // case); empty when none.
  String GetStringValue(const TStrings& strings, StringView name, int lang) const;
  // Writes value as the language-lang text of the first line keyed name
  // (any letter case); nothing when there is none.
  void ReplaceStringValue(TStrings& strings, StringView value, StringView name, int lang);
  // Field `language` of line; when empty and UseDefaultLanguage is set, the
  // DefaultLanguage field instead. A view into line.
  StringView GetLangValue(StringView line, Char delim, int language) const;
  // Pads every line to at least NumOfLanguages + 1 delimiters.
  void NormalizeList(TStrings& list) const;
  // NormalizeList on Strings, DlgsCaptions and Locales.
  void NormalizeStringLists();
  // Empties every list kind and the extended translations; names,
  // exclusions and settings stay.
  void ClearTranslations();
  // True when StringsTypes names the class (any letter case).
  virtual bool IsStringsType(StringView className) const;

  // ---- Property text and test mode
  // A string property's value (through UTF-8 when StoreAsUTF8); other kinds read as empty.
  String ReadPropText(const TObject* instance, const TPropInfo* prop) const;
  // ReadPropText(instance, prop) == text, compared where the property can
  // without a copy.
  bool PropTextEquals(const TObject* instance, const TPropInfo* prop, StringView text) const;
  // Writes a string property through TranslateValueHook; other kinds are left alone.
  void WritePropText(TObject* instance, const TPropInfo* prop, const String& text) const;
  // WritePropText unless PropTextEquals; a property whose setter compares
  // itself is not read first.
  void WritePropTextIfOther(TObject* instance, const TPropInfo* prop, const String& text) const;
  // The dispatcher's test-mode settings; nullptr without a dispatcher.
  const TTestModeInfo* TestModeInfo() const;
  // Test mode is on while the dispatcher's settings say so; never without one.
  bool TestModeActive() const;
  // The test-mode form of text with the dispatcher's settings.
  String ApplyTestMode(StringView text) const;

  // ---- Other state
  // The container's version as form streams record it.
  const String& Version() const { return FVersion; }
  void SetVersion(const String&) {}  // always "7.7"
  // The dispatcher the container is linked to, or nullptr.
  TqkLangDispatcher* LangDispatcher() const { return FLangDispatcher; }
  // Stores the dispatcher and asks to be told when it goes.
  void SetLangDispatcher(TqkLangDispatcher* value);
  // Switching also writes the language's Locales entries into the
  // process's FormatSettings.
  bool ChangeLocales() const { return FSysChange; }
  // Turning it on gives an empty Locales list the 15 catalogue entries
  // (locales.cpp); turning it off removes nothing.
  void SetChangeLocales(bool value);
  // Which look-ups another container of the dispatcher answers (TqkLangOption).
  TqkLangOptions Options() const { return FOptions; }
  void SetOptions(TqkLangOptions value) { FOptions = value; }
  // DlgsCaptions holds the common dialogs' captions too, not only the
  // message dialogs' (dlgcaptions.h).
  bool NeedAllDlgs() const { return FNeedAllDlgs; }
  // Outside loading, completes or trims DlgsCaptions (AdjustDlgsCaptions).
  void SetNeedAllDlgs(bool value);
  // A cursor id shown while switching; -1 for none.
  std::int16_t ChangingCursor() const { return FChangingCursor; }
  void SetChangingCursor(std::int16_t value) { FChangingCursor = value; }
  // An unknown string ID, or a language a file lacks, raises ELanguageError
  // instead of giving an empty text or changing nothing.
  bool DoRaiseExceptions() const { return FRaiseExc; }
  void SetDoRaiseExceptions(bool value) { FRaiseExc = value; }
  // Captions and hints that a component's action supplies get entries of
  // their own and are translated on the component too (IsActionLinkedText).
  bool OverrideActionsValues() const { return FOverrideActionsValues; }
  void SetOverrideActionsValues(bool value) { FOverrideActionsValues = value; }
  // The owner is an inherited form: its resource's lists merge into the
  // ancestor's by key, and the end of loading switches the form.
  bool IsInheritedOwner() const { return FOnInher; }
  void SetIsInheritedOwner(bool value) { FOnInher = value; }
  // The container translates the resource strings the process loads
  // (TakeResourceStringHook).
  bool HandleResourceStrings() const { return FHandleResourceStrings; }
  void SetHandleResourceStrings(bool value) { FHandleResourceStrings = value; }
  // The language the resource strings are written in: their texts are
  // looked up in it, and in it they are left as they are.
  std::uint16_t ResourceLanguageIndex() const { return FResourceLanguageIndex; }
  // "%d - is not a valid property value!..." outside 1..NumOfLanguages
  // (unchecked while loading); re-sorts the resource-language collection.
  void SetResourceLanguageIndex(std::uint16_t value);
  // Written against its ancestor form, the resource leaves the lists out,
  // so that the form takes its ancestor's (HasTranslationData).
  bool UseInheritedData() const { return FUseInheritedData; }
  void SetUseInheritedData(bool value) { FUseInheritedData = value; }
  // A full switch writes the extended translations before the lists, not after.
  bool TranslateExtendedFirst() const { return FTranslateExtendedFirst; }
  void SetTranslateExtendedFirst(bool value) { FTranslateExtendedFirst = value; }
  // Entries without any text are dropped by the cleanup and the list builder.
  bool AutoSkipEmpties() const { return FAutoSkipEmpties; }
  // Turning it on outside loading rebuilds the lists (BuildList).
  void SetAutoSkipEmpties(bool value);
  // The lists hold Unicode text either way, so switching converts nothing;
  // the flag tells files and embedded data to use UTF-8.
  bool StoreAsUTF8() const { return FStoreAsUTF8; }
  void SetStoreAsUTF8(bool value) { FStoreAsUTF8 = value; }
  // Kept for form streams: there is no system task dialog to prefer here,
  // so the message dialogs are the container's own either way.
  bool UseTaskMsgDlg() const { return FUseTaskMsgDlg; }
  void SetUseTaskMsgDlg(bool value) { FUseTaskMsgDlg = value; }
  // Set at creation when the owner publishes no font: fonts are then neither
  // collected nor switched.
  bool DontHandleFonts() const { return FDontHandleFonts; }
  // The container whose CharSets answer for languages this one has none
  // for (SetFontsInfoHolder), or nullptr.
  TqkCustomLang* FontsInfoHolder() const { return FFontsInfoHolder; }
  // The format settings at creation: the 15 Locales items in catalogue order.
  const std::array<String, 15>& MyLocales() const { return FMyLocales; }

  // ---- Exclusion lists (their rules live with the exclusions)
  // Names of components left untranslated; "!TClass" for every component of
  // a class, the owner's class name for the owner.
  TStrings* DoNotTranslate() const { return FDoNotList.get(); }
  // Properties left untranslated on every component: a name matches any
  // segment of a property's path, a path the whole path ("Caption" empties
  // Captions). A new container starts with names of settings, not texts.
  TStrings* ExcludedProperties() const { return FExProps.get(); }
  // Property paths excluded for one component ("btOK.Caption") or, with
  // "!", for one class.
  TStrings* SmartExcludeProps() const { return FSmartProps.get(); }
  // The class names (any letter case) of objects whose text is collected
  // as string lists.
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
  bool FForceCurrentLangUpdate = false;  // the end of loading switches the form
  int FPropForChange = -1;         // the kind the next ChangeLanguage re-applies; -1 all
  bool IgnoreRemoval = false;      // kept for programs that set it; nothing reads it
  bool DoNotEmptyStream = false;   // SaveToStream appends instead of replacing the stream
  std::uint8_t CurrentCharset = 1;     // CS_Array's value of the active language
  std::vector<std::uint8_t> CS_Array;  // character set of each language (index 0: language 1)
  bool UsedInCPP = false;              // look-ups decode C escapes ("\n", "\x41")
  bool BlockLanguageChanging = false;  // ChangeLanguage does nothing while set
  // The owner's key in language files for a container without an owner.
  String OwnerClassName4Loading;
  std::unique_ptr<TStringList> FTmpStrings;  // scratch list of the cleanup
  // What the cleanup last left a list as, so that it trims and drops empty
  // entries again only after the list or the rules changed, and looks for
  // vanished components only after the owner's components changed (cleanup.cpp).
  struct TCleanedList {
    unsigned ChangeCount = 0;  // the list's TStringList::ChangeCount then
    int NumLang = 0;           // and the rules it was cleaned under
    Char Delim = 0;
    bool SkipEmpties = false;
    bool Valid = false;  // false until the first cleanup
    const TComponent* Owner = nullptr;  // and its ComponentsChangeCount then
    unsigned ComponentsChangeCount = 0;
    // Whether an entry left, or the owner, is of a class with an action
    // that may supply its text: then the entries are looked at every time.
    bool MayHaveActionTexts = true;
  };
  std::array<TCleanedList, StringsTypeCount> FCleanedLists;


  // ---- Lookup by string ID (lookup.cpp)
  // The text of textID in the active language, from Strings (or from the
  // container Options delegate to); under ttGetDefault an empty text falls
  // back to language 1. A C++ host gets C escapes decoded.
  String GetText(StringView textID);
  // GetText that falls back to language 1 always, or, with
  // UseDefaultLanguage, to DefaultLanguage first. Empty for an unknown ID.
  String GetTextOrDefault(StringView textID);
  // GetText, and when that is empty the text of language aDefined (when it
  // is one of the container's languages).
  String GetTextOrDefined(StringView textID, int aDefined);
  // The wide-string forms: the platform's strings are wide already.
  String GetTextW(StringView textID) { return GetText(textID); }
  String GetTextOrDefaultW(StringView textID) { return GetTextOrDefault(textID); }
  String GetTextOrDefinedW(StringView textID, int aDefined) { return GetTextOrDefined(textID, aDefined); }
  // For C callers: nullptr for an empty text, else the text in one buffer of
  // the process that both calls share; valid until the next of them.
  const Char* GetTextC(StringView textID);
  const Char* GetTextOrDefaultC(StringView textID);  // in the same buffer
  // GetText of the number written in decimal.
  String GetTextbyInt(int id);
  // The lookup core, on Strings, DlgsCaptions, Locales or any list of entry
  // lines. ELanguageError "String identifier "ID" not found!" for an
  // unknown ID when DoRaiseExceptions is set, else an empty text.
  String GetTextFrom(const TStrings* strings, StringView textID, bool getDefault);
  String GetTextFromW(const TStrings* strings, StringView textID, bool getDefault) {
    return GetTextFrom(strings, textID, getDefault);
  }
  // The active language's text of line id (from 0) of strings, or with
  // getDefault language 1's when that is empty; empty out of range. Options
  // delegate as for GetTextFrom.
  String GetTextFromByIndex(const TStrings* strings, int id, bool getDefault);
  // Refills the ID-sorted collection from Strings, and the one sorted by
  // the resource language when resource strings are translated. A refill
  // waits for the collection's first use (a look-up, StringsColl,
  // LangStringsColl), so that a load nothing asks of makes no copy of its
  // strings; a change of Strings made meanwhile by anything but the
  // container's own language-file readers fills it first, from the lines it
  // stands for (strcollections.cpp).
  void UpdateStrCollections();
  // Fills collection from Strings now and sorts it by sortID.
  void FillStringsCollection(TqkStringsCollection& collection, int sortID);
  // Strings sorted by ID. A collection once handed out is refilled at once
  // by every UpdateStrCollections.
  TqkStringsCollection* StringsColl() const;
  // Strings sorted by the resource language's text, for the translation of
  // resource strings; refilled as StringsColl is.
  TqkStringsCollection* LangStringsColl() const;
  // The end of loading hands resource-string translation to the first
  // container that asks for it (HandleResourceStrings, an owner): its
  // Strings then translate every resource string the process loads.
  void TakeResourceStringHook();

private:
  using TListOfKind = TStrings* (TqkCustomLang::*)() const;
  // The kind of list a lookup in strings is delegated for by Options, or
  // nullptr when strings is not one of the delegated lists.
  TListOfKind DelegatedKind(const TStrings* strings, bool withStrings) const;
  // The first list of that kind, in linking order of the dispatcher's
  // containers, that is not empty; nullptr when none.
  const TStrings* SupplyingList(TListOfKind kind) const;
  String DecodedForHost(String text) const;
  String LookupInStrings(StringView textID, bool getDefault);
  String LookupInList(const TStrings& strings, StringView textID, bool getDefault);
  [[noreturn]] void RaiseStringNotFound(StringView textID) const;
  // ReplaceStringValue's part: keeps the collections in step with Strings.
  void StoreInStrCollections(StringView value, StringView name, int lang);
  // GetText with the active language set to language for the call.
  String GetTextIn(int language, StringView textID);
  void ReleaseResourceStringHook();

  std::unique_ptr<TqkStringsCollection> FLangStringsColl =
      std::make_unique<TqkStringsCollection>(TqkStringsCollectionItem::StaticClass(), this);
  std::unique_ptr<TqkStringsCollection> FStringsColl =
      std::make_unique<TqkStringsCollection>(TqkStringsCollectionItem::StaticClass(), this);

  // The refills of the collections (strcollections.cpp).
  friend class TqkStringsLines;
  friend class TReadingStringsScope;
  struct TStrCollectionRefill {
    bool Waiting = false;    // refilled from Strings when next used
    bool HandedOut = false;  // given out by its accessor: refilled at once
  };
  // The texts of textID for a look-up: from the collection, or while its
  // refill waits from Strings packed for look-ups (when their IDs ascend).
  TqkItemTexts FindStringTexts(StringView textID);
  // The collection, filled first when its refill waits.
  TqkStringsCollection& FilledCollection(TqkStringsCollection& collection) const;
  void FillCollection(TqkStringsCollection& collection, int sortID, Char d, int numLang) const;
  // Told by Strings before it changes.
  void StringsChanging();
  mutable TStrCollectionRefill FStringsCollRefill, FLangStringsCollRefill;
  // What a waiting refill fills with: the delimiter and language count of
  // the call that asked for it.
  Char FRefillDelim = 0;
  int FRefillNumLang = 0;
  mutable std::unique_ptr<TqkIDIndex> FWaitingStringsIndex;
  // A language-file reader rewrites Strings and asks for a refill after.
  bool FReadingStrings = false;

  // The look-ups' shared steps (lookup_p.h). The active language's text
  // with the fall-backs to language 1: in test mode its test form, with
  // getDefault the text itself; firstLanguageText() gives it.
  template <class TFirstLanguageText>
  String WithFallBacks(String text, bool getDefault, const TFirstLanguageText& firstLanguageText) const;
  // GetTextOrDefault's rule over lookup(getDefault), which gives the active
  // language's text as GetTextFrom does. Inlined into its callers, so that a
  // plain look-up costs no call more than it did before plural ones shared it.
  template <class TLookup>
  [[gnu::always_inline]] inline String OrDefault(const TLookup& lookup);
  // The list a look-up in strings reads, Options delegating; nullptr when
  // it is delegated and there is no dispatcher.
  const TStrings* SearchedList(const TStrings* strings) const;

public:


  // ---- Plural forms by string ID (plurallookup.cpp)
  // An ID's forms are Strings entries of their own, keyed by PluralFormID
  // ("IDS_7[one]", "IDS_7[few]", "IDS_7[other]"); a language leaves the forms
  // it does not use empty. The text for the number n in a language is its
  // form of n's category in that language, else its "other" form, else the
  // plain ID's text. GetText's fall-backs (test mode, ttGetDefault, Options)
  // take language 1's text for n by language 1's own rules. Pass n to Format
  // as for any message. ELanguageError "String identifier "ID" not found!"
  // with DoRaiseExceptions when the ID has neither a form nor a plain entry.
  String GetTextPlural(StringView textID, std::int64_t n);
  // The same with GetTextOrDefault's fall-backs: language 1 always, or, with
  // UseDefaultLanguage, DefaultLanguage (by its own rules) first.
  String GetTextOrDefaultPlural(StringView textID, std::int64_t n);
  String GetTextPluralW(StringView textID, std::int64_t n) { return GetTextPlural(textID, n); }
  String GetTextOrDefaultPluralW(StringView textID, std::int64_t n) { return GetTextOrDefaultPlural(textID, n); }
  // In the buffer the other C-string look-ups share.
  const Char* GetTextPluralC(StringView textID, std::int64_t n);
  const Char* GetTextOrDefaultPluralC(StringView textID, std::int64_t n);  // in the same buffer
  // The plural rules of a language (1-based), by its locale (LanguageTag):
  // made when first asked for, again after Locales or LangNames changed.
  // A language whose locale is unknown has one form, pcOther.
  const TPluralRules& PluralRules(int language) const;
  // The category n is of in that language.
  TPluralCategory PluralCategory(std::int64_t n, int language) const { return PluralRules(language).Select(n); }

private:
  // The text for n from the list GetTextFrom would read, before decoding.
  String GetTextPluralFrom(StringView textID, std::int64_t n, bool getDefault);
  // find(key) gives a key's texts (Text(language)), or a false value when no entry has the key.
  template <class TFind>
  String PluralText(const TFind& find, StringView textID, std::int64_t n, bool getDefault);
  // A list whose changes drop the plural rules: Locales and LangNames say
  // which locale a language is.
  std::unique_ptr<TStringList> NewLocaleNamingList();

  mutable std::vector<std::unique_ptr<TPluralRules>> FPluralRules;

public:


  // ---- Property paths and extended translations (extended.cpp)
  // Paths start at the owner: its class name ("TfrmMain.Width") or one of
  // its components ("btOK.Font.Style"), then go through nested objects and
  // collection items ("vst.Header.Columns[1].Width"); see propertypath.h.
  // A path that does not resolve is no error: the object is nullptr, the
  // kind tkUnknown, the text empty, and setting does nothing. An index that
  // is not a number or names no item raises EConvertError or EListError.

  // The per-language values of published properties, each by its path (extended.h).
  TqkExtendedItems* ExtendedTranslations() const { return FExtendedTranslations.get(); }
  void SetExtendedTranslations(TqkExtendedItems* value);  // copies the items
  // Form streams write the items only when there are any.
  bool IsExtendedTranslationsStored() const { return FExtendedTranslations->Count() > 0; }
  // The object holding the path's last property, or nullptr.
  TObject* GetObjByPath(StringView path) const;
  // The kind of the path's property; an object property counts as tkClass
  // only while it holds a string list.
  TTypeKind GetPropTypeByPath(StringView path) const;
  // The property's value as text (string kinds through ReadPropText).
  String GetPropValueByPath(StringView path) const;
  // Converts value to the property's kind and writes it (string kinds
  // through WritePropText); a value that does not convert or that the
  // property refuses leaves the property as it was.
  void SetPropValueByPath(StringView path, StringView value);
  // Writes every item's value of the active language through its path,
  // falling back to the test-mode form of language 1, then to
  // DefaultLanguage (with ttGetDefault or UseDefaultLanguage).
  void ChangeLangForExtended();
  // Values carrying text for language and empty values for the others.
  String SingleLanguageValues(StringView text, int language) const;
  // Replaces every oldDelim by newDelim in the values of every item.
  void ReplaceDelimiterInExtended(std::uint8_t oldDelim, std::uint8_t newDelim);
  // Before an item's value is written; may change the text.
  TExtendedItemChangingEvent OnExtendedChanging;

private:
  std::unique_ptr<TqkExtendedItems> FExtendedTranslations = std::make_unique<TqkExtendedItems>(this);

public:


  // ---- Character sets (charsets.cpp)
  // The font character set of a language: the CharSets value keyed by the
  // owner's class name (the first line's, without an owner or while a binary
  // language file is read), else the FontsInfoHolder's (at the first need,
  // the last other container of the dispatcher that sits on a form becomes
  // the holder); DEFAULT_CHARSET for a missing, empty or unknown name.
  TFontCharset GetCharsetForLanguage(int language);
  // CS_Array gets one character set per language.
  void BuildCharsetArray();
  // BuildCharsetArray, then CurrentCharset follows the active language.
  void RefreshCharsets();
  // The container whose CharSets answer for languages this one has none for;
  // cleared when it is destroyed.
  void SetFontsInfoHolder(TqkCustomLang* value);
  // Kept for programs that call it when they switch StoreAsUTF8: the lists
  // hold Unicode text whatever the flag says, so there is nothing to convert.
  void UTF8EncodeDecode(bool encode) {}
  // Containers saved by older versions have only the first 11 Locales items:
  // the rest are appended with their MyLocales values (locales.cpp).
  void UpgradeLocales();


  // ---- Message dialogs and input query (library qk_dialogs: dialogs/msgdlg.cpp,
  // dialogs/inputquery.cpp). Window and button captions come from
  // DlgsCaptions in the active language, and every text reaches its control
  // through WritePropText. DefaultBtn mbOK and CancelBtn mbCancel mean:
  // chosen from the buttons (OK, else Yes, else Retry; Cancel, else No,
  // else OK). X and Y are screen pixels, -1 for centred on the monitor of
  // the active form.

  // A modal dialog not yet shown, owned by the application; the caller
  // shows and frees it.
  std::unique_ptr<TForm> CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                             TMsgDlgBtn DefaultBtn = mbOK, TMsgDlgBtn CancelBtn = mbCancel);
  // Shows the dialog modally, centred, and gives the button's result
  // (mrNone for Help, which shows the topic and keeps the dialog open).
  TModalResult MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, THelpContext HelpCtx,
                          TMsgDlgBtn DefaultBtn = mbOK, TMsgDlgBtn CancelBtn = mbCancel);
  // MessageDlg at X, Y.
  TModalResult MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                             THelpContext HelpCtx, int X, int Y, TMsgDlgBtn DefaultBtn = mbOK,
                             TMsgDlgBtn CancelBtn = mbCancel);
  // The Help button shows topic HelpCtx of HelpFileName (of the
  // application's help file when empty).
  TModalResult MessageDlgPosHelp(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                 THelpContext HelpCtx, int X, int Y, const String& HelpFileName,
                                 TMsgDlgBtn DefaultBtn = mbOK, TMsgDlgBtn CancelBtn = mbCancel);
  // An OK box with the application's title and no icon.
  void ShowMessage(const String& Msg);
  void ShowMessageFmt(const String& Msg, std::initializer_list<TVarRec> Params);  // Msg through Format
  void ShowMessagePos(const String& Msg, int X, int Y);                             // at X, Y
  // There is no system task dialog here: the message dialog shows the
  // message without Title.
  TModalResult TaskMessageDlg(const String& Title, const String& Msg, TMsgDlgType DlgType,
                              TMsgDlgButtons Buttons, THelpContext HelpCtx, TMsgDlgBtn DefaultBtn = mbOK);
  // False: no desktop here offers the system's task dialog.
  static bool InitTaskDialogIndirect();
  // A one-line input box; on OK, Value gets the edited text and the result
  // is true. APasswordChar other than #0 hides what is typed.
  bool InputQuery(const String& ACaption, const String& APrompt, String& Value, Char APasswordChar = 0);
  // ADefault edited; ADefault itself when cancelled.
  String InputBox(const String& ACaption, const String& APrompt, const String& ADefault,
                  Char APasswordChar = 0);


  // ---- Embedded translation data (translationdata.cpp)
  // Declares the binary "TranslationData" (the lists, written when
  // HasTranslationData) and the Boolean "qkForceLangUpdate", which is only
  // read: true sets FForceCurrentLangUpdate.
  void DefineProperties(TFiler& filer) override;
  // One section per list kind this class has, in kind order: a header line
  // ("stCaptions_Unicode"), then the entry lines with CR and LF escaped as
  // U+0019 and U+001A; UTF-16LE lines ended by CR LF.
  void WriteTranslationData(TStream& stream) const;
  // Always without an ancestor; against the ancestor form's container,
  // never with UseInheritedData, else when a list both have differs.
  bool HasTranslationData(const TFiler& filer) const;
  // Reads a block (UTF-16LE, or 8-bit: UTF-8 with StoreAsUTF8, else the ANSI
  // code page). Each section replaces its list; with IsInheritedOwner
  // (outside a language-file read) its lines merge into the list by key
  // (MergeEntryLines). Headers without "_Unicode" mark data of 8-bit
  // versions, whose values are re-decoded language by language.
  void ReadTranslationData(TStream& stream);

private:
  // tabData: the block's values are separated by TAB, not by LangDelim.
  void RedecodeLegacyData(bool tabData);
  String RedecodeLegacyLine(StringView line) const;

public:


  // ---- Exclusions, cleanup and rename (exclusions.cpp)
  // The writers copy the lines (the container's own list is left alone);
  // outside loading DoNotTranslate then runs ReBuildDoNotList,
  // ExcludedProperties runs ExcludeProperties and BuildList, and the other
  // two BuildList.
  void SetDoNotTranslate(TStrings* value);
  void SetExcludedProperties(TStrings* value);
  void SetSmartExcludeProps(TStrings* value);
  void SetStringsTypes(TStrings* value);
  // A property path of a component that must stay untranslated: the whole
  // path or one of its segments in ExcludedProperties, the component's (or,
  // with "!", its class's) path in SmartExcludeProps, or exactly "Name".
  bool IsPropertyExcluded(StringView componentName, StringView propertyPath) const;
  // DoNotTranslate names the component or, after "!", its class.
  bool IsComponentExcluded(const TComponent* component) const;
  // DoNotTranslate does not name the owner's class.
  bool IsOwnerTranslatable() const;
  // The component's caption (stCaptions) or hint (stHints) is the one its
  // action supplies, so the action translates it; never with OverrideActionsValues.
  bool IsActionLinkedText(const TComponent* component, TStringsType kind) const;
  // Empties the lists whose whole property ExcludedProperties names and
  // drops the entries of excluded properties from the others.
  void ExcludeProperties();
  // In design mode only: drops the entries of the components (or "!" classes,
  // or the owner's class) that DoNotTranslate names.
  void ReBuildDoNotList();

private:
  // ExcludedProperties sorted, made again when it changes, for the tests of
  // many properties one after another (collecting a form's texts).
  const TStringList& SortedExcludedProperties() const;
  struct TSortedList {
    std::unique_ptr<TStringList> Lines;
    unsigned ChangeCount = 0;
    bool CaseSensitive = false;
  };
  mutable TSortedList FSortedExProps;

public:
  // Cleans a list of kind propty before use (cleanup.cpp): surplus final
  // delimiters go, entries of vanished components move to FTmpStrings,
  // captions and hints an action supplies go, and with AutoSkipEmpties
  // entries without any text go. Kinds keyed by string ID are left alone.
  void DelOldNames(TStrings& strings, TStringsType propty);
  // Makes every list, DoNotTranslate, SmartExcludeProps and the extended
  // items follow a component's new name (rename.cpp); renaming the owner
  // re-keys the list entries of its class name "T" + name.
  virtual void ComponentRenamed(const String& oldName, const String& newName);


  // ---- Lifecycle (lifecycle.cpp, dlgcaptions.cpp)
  // After the owner was read from its resource: dialog captions completed
  // or trimmed, tab-delimited data converted, locales upgraded, exclusions
  // applied, the lookup copy of Strings built, the dispatcher linked, the
  // form switched when asked to, the resource-string hook taken. Skipped
  // without an owner and for a container that only reads a language file.
  void Loaded() override;
  // With NeedAllDlgs, appends the catalogue items DlgsCaptions lacks (by
  // position); without, trims a complete list to the message dialogs'.
  void AdjustDlgsCaptions();


  // ---- List building (buildlist.cpp, listbuilder.cpp, collect.cpp, stale.cpp)
  // Collects the translatable texts of the owner and its components into
  // the lists: new components get entries (language 1 their current text),
  // entries that exist keep their translations (only the owner's own
  // caption, hint and font name follow the current values), a component
  // back under another name takes over its old entry by its text, entries
  // that match nothing go, and the extended items take the current values
  // for the active language. Errors end it silently. Run by the setters of
  // AutoSkipEmpties, ExcludedProperties, SmartExcludeProps and StringsTypes.
  virtual void BuildList();

  // ---- Language files: QKL text files (qklfiles.cpp), loading, merging and
  // saving them (languagefiles.cpp), one language out of a file
  // (loadlanguage.cpp). Keys of a file start with the owner's class name, or
  // OwnerClassName4Loading without an owner. Readers report failures by
  // their result; writers raise. A file is replaced only once its new
  // content is complete, so a failed save keeps the old file. A delimiter
  // is the file's: the text written after every language's text of a value
  // (its "Delimiter" option). canRewrite empties what is read into first;
  // without it the file's lines are added to it. A load that is not part of
  // a bulk load cleans the list up, switches the form and rebuilds the
  // look-up copy of Strings.

  // The list's section merged into the QKL text at the stream's position;
  // the stream is emptied (unless DoNotEmptyStream) and rewritten. The
  // list's line count, or -1 without such a list (the stream untouched).
  virtual int SaveToStream(TStringsType propType, TStream& stream, StringView delimiter);
  // The list's section of the owner's keys, read from the whole stream (or
  // from the file of the whole-file load under way, when stream is nullptr);
  // the number of distinct keys of the section, or -1.
  virtual int LoadFromStream(TStringsType propType, TStream* stream, bool canRewrite);
  // The Extended section: the extended translations of the owner's keys,
  // merged into the stream's QKL text, the stream rewritten from its start.
  void SaveExtendedToStream(TStream& stream, StringView delimiter);
  // The owner's Extended entries update the items of the same path and add
  // the others; stream nullptr as for LoadFromStream.
  void LoadExtendedFromStream(TStream* stream, bool canRewrite);
  // Every list and the extended translations, written at the stream's position.
  virtual void SaveAllToStream(TStream& stream, StringView delimiter);
  // Every list (CharSets first) and the extended translations, from a text
  // parsed once; then the form switched unless dontChangeLang.
  virtual void LoadAllFromStream(TStream* stream, bool canRewrite, bool dontChangeLang);
  // The file's entries replace the list's lines of the same key, the
  // list's other lines follow them. False when this class has no such
  // list; a merge that fails leaves the list as it was.
  virtual bool MergeFromStream(TStringsType propType, TStream& stream);
  // Every list merged, then the form switched; true even when a list failed.
  virtual bool MergeAllFromStream(TStream& stream);
  // Every list merged, without switching ("don't change"); false at the first
  // list that fails, the lists merged before it kept.
  virtual bool MergeAllFromStreamDNC(TStream& stream);
  // LoadFromStream from the file; -1 when it does not exist.
  virtual int LoadFromFile(TStringsType propType, const String& fileName, bool canRewrite);
  // The list's entries written into the file (made when missing), each
  // over the file's key of that name; the file's other keys stay.
  virtual int SaveToFile(TStringsType propType, const String& fileName, StringView delimiter);
  // LoadAllFromStream from the file, the form switched; nothing when it does not exist.
  virtual void LoadAllFromFile(const String& fileName, bool canRewrite);
  // Every list and the extended translations written into the file as
  // SaveToFile writes one list, with the file's languages made this
  // container's.
  virtual void SaveAllToFile(const String& fileName, StringView delimiter);
  // SaveAllToFile of each container in turn, with one read and one write of the file.
  static void SaveContainersToFile(std::span<TqkCustomLang* const> containers, const String& fileName,
                                   StringView delimiter);
  // The same for the containers that next hands out until it gives nullptr;
  // it is asked for the next one only once the one before is written, so
  // that containers can be made and dropped one at a time.
  static void SaveContainersToFile(const String& fileName, StringView delimiter,
                                   const std::function<TqkCustomLang*()>& next);
  // LoadFromFile and SaveToFile of Strings.
  virtual int LoadStringsFromFile(const String& fileName, bool canRewrite);
  virtual int SaveStringsToFile(const String& fileName, StringView delimiter);
  // The extended translations from and into a file, as the stream forms do.
  void LoadExtendedFromFile(const String& fileName, bool canRewrite);
  void SaveExtendedToFile(const String& fileName, StringView delimiter);
  // A QKB file (".qkb" in any letter case) or a QKL one; the file's
  // languages are put in the container's order, and dropped when it lacks them.
  virtual bool MergeFromFile(TStringsType propType, const String& fileName);
  // Every list merged, then the form switched; false when the file does
  // not exist or a list failed.
  virtual bool MergeAllFromFile(const String& fileName);
  // LoadAllFromFile without switching the form.
  virtual void LoadAllFromFileDNC(const String& fileName, bool canRewrite);
  // MergeAllFromFile without switching the form.
  virtual bool MergeAllFromFileDNC(const String& fileName);
  // The texts of the language named langName (letter case respected) in
  // the file become the texts of that language here, appended as a new
  // language when missing. ELanguageError "NAME not found in FILE" when
  // the file lacks it and DoRaiseExceptions is set.
  virtual void LoadLanguageByProp(TStringsType propType, const String& fileName, const String& langName);
  // The same for the extended translations.
  virtual void LoadLanguageByExt(const String& fileName, const String& langName);
  // The same for every list and the extended translations, from a file
  // parsed once; then the form switched.
  virtual void LoadLanguage(const String& fileName, const String& langName);
  // The language names a QKL or QKB file holds for this container's owner.
  void GetLanguageNamesFromFile(const String& fileName, TStrings& languageList);
  // The owner's class name, or OwnerClassName4Loading without an owner.
  String FileOwnerKey() const;
  // The active language as a file load is to apply it, without switching now.
  void SetActiveLanguageForLoading(int value) { FActLang = value; }

private:
  // The file's language names, count, UTF-8 flag and fixed languages.
  void ReadQklLanguages(TQklDocument& document);
  // The owner's entries of a list's section, or of Extended, read into the container.
  int ReadQklList(TQklDocument& document, TStringsType propType, TStrings& list);
  void ReadQklExtended(TQklDocument& document);

public:

  // ---- QKB binary language files (qkbfiles.cpp): the whole container as one
  // record of the file, keyed by the owner's class name (or
  // OwnerClassName4Loading without an owner). The other forms' records of
  // the file stay; the file is replaced only once its new content is complete.

  // The container's record replaced in (or added to) the file, made when missing.
  void SaveAllToBinaryFile(const String& fileName);
  // SaveAllToBinaryFile of each container in turn, with one read and one write of the file.
  static void SaveContainersToBinaryFile(std::span<TqkCustomLang* const> containers, const String& fileName);
  // The record of the owner's class, through the dispatcher's manager when
  // the dispatcher's FileName names this file; then the lookup copy of
  // Strings is rebuilt and the form switched. Nothing without an owner key;
  // a file without the record changes nothing.
  void LoadAllFromBinaryFile(const String& fileName);
  // The same from a QKB file's bytes in a stream, never through the dispatcher's manager.
  void LoadAllFromBinaryStream(TStream& stream);
  // One list kind of the owner's record.
  void LoadPropFromBinaryFile(TStringsType propType, const String& fileName);

private:
  // Writing a record leaves the dispatcher link out, and reading one
  // converts the TABs of a delimiter the record did not store.
  friend class TQKBFileManager;

public:

  // ---- Editing operations (editing.cpp)
  // None of them switches the language: callers run ChangeLanguage to show
  // the result.

  // Replaces (or appends) the Strings line of textID, one value per language
  // from texts (missing ones empty, surplus ones ignored), and keeps the
  // ID-sorted collection current. False instead of an error.
  bool AddString(const String& textID, const std::vector<String>& texts);
  // Deletes the first Strings line keyed exactly textID, and its item of the
  // collections; false when there is none.
  bool DeleteString(StringView textID);
  // The key of Strings line index; EListError "List index is out of bounds!".
  String GetStringID(int index) const;
  // The first Strings line keyed id (any letter case); -1 when none.
  int GetIDIndex(StringView id) const;
  // A new language named language at position index (1..NumOfLanguages + 1)
  // with empty values.
  void InsertLanguage(int index, const String& language);
  // Moves the values and the name of language fromIndex to toIndex in every
  // list and extended translation; ActiveLanguage stays as it is.
  void MoveLanguage(int fromIndex, int toIndex);
  // Drops language index from every list, extended translation and the
  // names; ActiveLanguage stays as it is. The last language cannot go.
  void DeleteLanguage(int index);

private:
  // EListError for a language position outside 1..last, before anything changes.
  void CheckLanguagePosition(int position, int last) const;
  // Every entry list normalized and rewritten by rewrite, each extended
  // translation's values by rewriteValues; then the collections rebuilt.
  void RewriteLanguages(const std::function<void(TStrings& list)>& rewrite,
                        const std::function<void(std::vector<String>& values)>& rewriteValues);

  // The dispatcher pushes its names into linked containers as they are.
  friend class TqkLangDispatcher;

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  // Items [first, end) of the dialog-caption catalogue, one value each.
  void AppendDlgsCaptions(int first, int end);
  // The first lines of Captions, Locales and Hints still hold tabs where the
  // delimiters should be (data written by older versions).
  bool LooksTabDelimited() const;
  // False when value is none or own itself: nothing was copied.
  static bool CopyLines(TStrings& own, const TStrings* value);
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
