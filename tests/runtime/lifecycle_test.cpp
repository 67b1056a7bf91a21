// A container's end of loading, its link to a dispatcher, and the setters
// that put their values to work at once outside loading.
#include "platform/core/resstrings.h"
#include "platform/core/sysutils.h"
#include "platform/streams/componentstreams.h"
#include "platform/streams/formresources.h"
#include "runtime/dlgcaptions.h"
#include "runtime/langdispatcher.h"
#include "runtime/resourcetranslation.h"
#include "runtime_fixture.h"
#include "switch_fixture.h"

#include <gtest/gtest.h>

namespace qk::test {
namespace {

using Lines = std::vector<String>;

// Runs arrange while the container is being loaded, then ends loading.
void Load(TqkCustomLang& lang, const std::function<void()>& arrange) {
  // The flag goes up before arrange runs, because setters look at it: outside loading
  // SetNeedAllDlgs completes its list at once, during loading it leaves that to Loaded. Properties
  // set before the flag would take the wrong path.
  lang.IncludeComponentState({csLoading});
  arrange();
  lang.Loaded();
}

bool HasTab(const TStrings& list) {
  for (int i = 0; i < list.Count(); ++i)
    if (list.Strings(i).find(u'\t') != String::npos) return true;
  return false;
}

TEST(Lifecycle, LoadingEndsWithTheDataReadyForUse) {
  TSwitchForm f;
  TqkLang& lang = *f.Lang;
  Load(lang, [&] {
    // Eleven lines is the length that gets upgraded, so the list is emptied first. The made-up
    // keys Item0 to Item10 show that the count decides and not the keys. Four lines are appended,
    // 11 + 4 = 15, and index 11 is the first of them.
    SetLines(*lang.Locales(), {});
    for (int i = 0; i < 11; ++i) lang.Locales()->Add(L(u"Item") + IntToStr(i) + D + u"v" + D);
    // The lines go straight into the list, so the GetText below depends on Loaded building the
    // lookup collections from them.
    SetLines(*lang.Strings(), {u"IDS_1|one|eins|один|"});
    lang.ExcludedProperties()->Add(u"Hint");
    lang.SetNeedAllDlgs(true);
  });
  EXPECT_EQ(lang.DlgsCaptions()->Count(), DlgCaptionCount);
  EXPECT_EQ(lang.Locales()->Count(), 15);  // an older list gets the month and day names
  EXPECT_EQ(Shown(*lang.Locales())[11], u"Short Month Names|" + lang.MyLocales()[11] + u"|");
  EXPECT_EQ(lang.Hints()->Count(), 0);  // an excluded property loses its list
  EXPECT_EQ(lang.GetText(u"IDS_1"), u"one");
  EXPECT_EQ(f.btOK->Caption(), u"Save");  // nothing asked for a switch
}

TEST(Lifecycle, LoadingConvertsTabDelimitedData) {
  struct Case {
    const char* Name;
    int Delim;                // LangDelim as read
    TStringsType Kind;        // the list whose first line decides
    const char16_t* Line;     // "\t" for tabs
    bool Converted;
  };
  // With three languages a complete line is a key and three values, each closed by a delimiter, so
  // n + 1 means four tabs. The last row lacks the closing tab: its three tabs count as part of the
  // text and stay.
  const Case cases[] = {
      {"a delimiter of 9", 9, stCaptions, u"btOK\tSave\tSpeichern\tСохранить\t", true},
      {"a tab in the dialog captions", 1, stDlgsCaptions, u"Warning\tWarning\t", true},
      {"a tab in the locales", 1, stLocales, u"Currency String\t$\t", true},
      {"n + 1 tabs in the captions", 1, stCaptions, u"btOK\tSave\tSpeichern\tСохранить\t", true},
      {"n + 1 tabs in the hints", 1, stHints, u"btOK\tSave\tSpeichern\tСохранить\t", true},
      {"n tabs in the captions", 1, stCaptions, u"btOK\tSave\tSpeichern\tСохранить", false},
  };
  for (const Case& c : cases) {
    TSwitchForm f;
    TqkLang& lang = *f.Lang;
    Load(lang, [&] {
      lang.SetLangDelim(std::uint8_t(c.Delim));
      lang.GetPropListByType(c.Kind)->Insert(0, c.Line);
      // This line carries tabs in every case, in a list that does not decide. It shows that one
      // deciding line converts the other lists too, and in the unconverted case it keeps its tabs.
      lang.OtherStrings()->Add(u"words.Tabbed\ta\tb\tc\t");
      if (c.Delim == 9) {
        TqkExtendedItem* item = lang.ExtendedTranslations()->Add();
        item->SetIdentifier(u"words.Folder");
        item->SetValues(u"a\tb\tc\t");
      }
    });
    EXPECT_EQ(lang.LangDelim(), 1) << c.Name;
    bool tabs = false;
    for (int kind = 0; kind < StringsTypeCount; ++kind)
      if (TStrings* list = lang.GetPropListByType(TStringsType(kind))) tabs = tabs || HasTab(*list);
    EXPECT_EQ(tabs, !c.Converted) << c.Name;
    if (c.Converted) {
      EXPECT_EQ(lang.GetStringValue(*lang.OtherStrings(), u"words.Tabbed", 2), u"b") << c.Name;
    }
    if (c.Delim == 9) {
      EXPECT_EQ(lang.ExtendedTranslations()->Items(0)->Values(), L(u"a|b|c|")) << c.Name;
    }
  }
}

TEST(Lifecycle, LoadingSwitchesOnlyWhenLinkedForcedOrInherited) {
  struct Case {
    const char* Name;
    std::function<void(TqkLang&, TqkLangDispatcher&)> Arrange;
    const char16_t* Caption;  // btOK's afterwards
  };
  // Storing language 2 while loading leaves the controls alone, as the first row shows with the
  // caption still Save. The other rows give a reason to switch, and in the last one the language
  // comes from the dispatcher.
  const Case cases[] = {
      {"nothing asked", [](TqkLang& lang, TqkLangDispatcher&) { lang.SetActiveLanguage(2); }, u"Save"},
      {"a forced update",
       [](TqkLang& lang, TqkLangDispatcher&) {
         lang.SetActiveLanguage(2);
         lang.FForceCurrentLangUpdate = true;
       },
       u"Speichern"},
      {"an inherited owner",
       [](TqkLang& lang, TqkLangDispatcher&) {
         lang.SetActiveLanguage(3);
         lang.SetIsInheritedOwner(true);
       },
       u"Сохранить"},
      {"a dispatcher on language 2",
       [](TqkLang& lang, TqkLangDispatcher& dispatcher) { lang.SetLangDispatcher(&dispatcher); }, u"Speichern"},
  };
  for (const Case& c : cases) {
    TSwitchForm f;
    TqkLangDispatcher dispatcher(nullptr);
    dispatcher.SetNumOfLanguages(3);
    dispatcher.SetActiveLanguage(2);
    Load(*f.Lang, [&] { c.Arrange(*f.Lang, dispatcher); });
    EXPECT_EQ(f.btOK->Caption(), c.Caption) << c.Name;
    // The flag is down after loading even in the row that raised it, so one request gives one
    // update.
    EXPECT_FALSE(f.Lang->FForceCurrentLangUpdate) << c.Name;
  }
}

TEST(Lifecycle, AContainerReadingALanguageFileOrWithoutOwnerSkipsTheLoadingSteps) {
  TSwitchForm f;
  // Either condition alone stops the completion of the dialog captions: the setter, called while
  // loading, stores the wish, and the list stays at its shorter length.
  f.Lang->FQKBLoading = true;
  Load(*f.Lang, [&] { f.Lang->SetNeedAllDlgs(true); });
  EXPECT_EQ(f.Lang->DlgsCaptions()->Count(), MessageDlgCaptionCount);
  TqkLang alone(nullptr);
  Load(alone, [&] { alone.SetNeedAllDlgs(true); });
  EXPECT_EQ(alone.DlgsCaptions()->Count(), MessageDlgCaptionCount);
}

TEST(Lifecycle, ExternalCommonStringsEmptyTheDialogCaptionsAndLocales) {
  TSwitchForm f;
  Load(*f.Lang, [&] {
    // Asking for locales fills an empty list in other containers; here the option wins, since
    // captions and locales are to come from a linked container.
    f.Lang->SetChangeLocales(true);
    f.Lang->SetOptions(TqkLangOptions{loUseExtCommonStrings});
  });
  EXPECT_EQ(f.Lang->DlgsCaptions()->Count(), 0);
  EXPECT_EQ(f.Lang->Locales()->Count(), 0);
}

TEST(Lifecycle, AFormResourceLoadsItsContainerOnce) {
  RegisterFormResource(u"TfrmSwitch",
                       "object frmSwitch: TfrmSwitch\n"
                       "  Caption = 'Switching'\n"
                       "  object qkLang1: TqkLang\n"
                       "    NumOfLanguages = 3\n"
                       "    ActiveLanguage = 2\n"
                       "    LangDelim = 9\n"
                       "    NeedAllDlgs = True\n"
                       "    HandleResourceStrings = True\n"
                       "  end\n"
                       "end\n");
  TfrmSwitch form(nullptr);
  // The walk up the class chain stops at TForm, so the resource registered for TfrmSwitch is the
  // one read.
  ASSERT_TRUE(InitInheritedComponent(&form, TForm::StaticClass()));
  UnregisterFormResource(u"TfrmSwitch");
  auto* lang = static_cast<TqkLang*>(form.FindComponent(u"qkLang1"));
  ASSERT_NE(lang, nullptr);
  EXPECT_FALSE(lang->ComponentState().Contains(csLoading));
  EXPECT_EQ(lang->ActiveLanguage(), 2);
  EXPECT_EQ(lang->LangDelim(), 1);
  EXPECT_EQ(lang->DlgsCaptions()->Count(), DlgCaptionCount);
  EXPECT_EQ(Shown(*lang->DlgsCaptions()).back(), u"Find|Find|");
  // The first container asking for them translates the resource strings.
  EXPECT_EQ(ResourceStringsHookHolder(), lang);
  // Deleted ahead of its form, so the test can see the holder being cleared; otherwise it would
  // still point to a destroyed container.
  delete lang;
  EXPECT_EQ(ResourceStringsHookHolder(), nullptr);
  SetResStringLoader(nullptr);
}

TEST(Lifecycle, NeedAllDlgsCompletesOrTrimsTheDialogCaptionsAtOnce) {
  TqkLang lang(nullptr);
  lang.SetNeedAllDlgs(true);
  ASSERT_EQ(lang.DlgsCaptions()->Count(), DlgCaptionCount);
  // The key is the caption without its accelerator mark; the value keeps the &.
  EXPECT_EQ(Shown(*lang.DlgsCaptions())[16], u"Look in:|Look &in:|");
  // Entry 4 lies in the part that survives trimming. Trimming drops the surplus entries instead of
  // refilling the list, which is what keeps the added Ja.
  lang.DlgsCaptions()->SetStrings(4, L(u"Yes|&Yes|Ja|"));  // translations of the kept entries stay
  lang.SetNeedAllDlgs(false);
  ASSERT_EQ(lang.DlgsCaptions()->Count(), MessageDlgCaptionCount);
  EXPECT_EQ(Shown(*lang.DlgsCaptions())[4], u"Yes|&Yes|Ja|");
  EXPECT_EQ(Shown(*lang.DlgsCaptions())[14], u"Help|&Help|");

  // A list of another length was edited by hand: it is not trimmed.
  lang.SetNeedAllDlgs(true);
  lang.DlgsCaptions()->Delete(20);
  lang.SetNeedAllDlgs(false);
  EXPECT_EQ(lang.DlgsCaptions()->Count(), DlgCaptionCount - 1);

  TqkLang loading(nullptr);
  loading.IncludeComponentState({csLoading});
  loading.SetNeedAllDlgs(true);
  EXPECT_EQ(loading.DlgsCaptions()->Count(), MessageDlgCaptionCount);
}

TEST(Lifecycle, SettingStringsRefreshesTheLookups) {
  TqkLang lang(nullptr);
  lang.SetNumOfLanguages(2);
  TStringList lines;
  lines.Add(L(u"IDS_1|one|eins|"));
  // The setter rebuilds the collections itself; after filling the list by hand,
  // UpdateStrCollections has to be called before GetText.
  lang.SetStrings(&lines);
  lang.SetActiveLanguage(2);
  EXPECT_EQ(lang.GetText(u"IDS_1"), u"eins");
}

}  // namespace
}  // namespace qk::test
