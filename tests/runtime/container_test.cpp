/*
 * Pins down what a language container is before any translation happens: its constructor defaults,
 * its published properties, what a form stream writes and reads back, and how it reacts when
 * related components are destroyed. TqkLang and TqkLangLinked share a base class and differ in a
 * few published lists, so several tests run against both. Containers are created with a form or
 * other component as owner, which frees them, or on the stack without an owner. The expected
 * values are exact, order included, so a changed default or a moved property declaration shows up
 * here.
 */
#include "platform/core/classregistry.h"
#include "platform/core/formatsettings.h"
#include "platform/core/rtti.h"
#include "platform/core/utf.h"
#include "platform/forms/forms.h"
#include "platform/forms/frames.h"
#include "platform/streams/componentstreams.h"
#include "runtime/qklnglnk.h"
#include "runtime_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace qk {
namespace {

TEST(Container, NewContainerHasOneLanguageAndItsDefaults) {
  TqkLang lang(nullptr);
  EXPECT_EQ(lang.NumOfLanguages(), 1);
  EXPECT_EQ(lang.ActiveLanguage(), 1);
  ASSERT_EQ(lang.LangNames()->Count(), 1);
  EXPECT_EQ(lang.LangNames()->Strings(0), u"Language N1");
  EXPECT_EQ(lang.Language(), u"Language N1");
  EXPECT_EQ(lang.DefaultLanguage(), 1);
  EXPECT_EQ(lang.LangDelim(), 1);
  EXPECT_EQ(lang.Version(), u"7.7");
  EXPECT_EQ(lang.ChangingCursor(), -1);
  EXPECT_EQ(lang.FPropForChange, -1);
  EXPECT_EQ(lang.CurrentCharset, 1);
  EXPECT_TRUE(lang.AutoSkipEmpties());
  EXPECT_TRUE(lang.UseTaskMsgDlg());
  EXPECT_FALSE(lang.StoreAsUTF8());
  EXPECT_EQ(lang.ResourceLanguageIndex(), 1);
  EXPECT_FALSE(lang.DontHandleFonts());  // no owner
  ASSERT_EQ(lang.StringsTypes()->Count(), 2);
  EXPECT_EQ(lang.StringsTypes()->Strings(0), u"TIB_STRINGLIST");
  EXPECT_EQ(lang.StringsTypes()->Strings(1), u"TSTRINGLIST");
  const auto excluded = test::Shown(*lang.ExcludedProperties());
  ASSERT_EQ(excluded.size(), 30u);
  // "HelpKeyword" appears twice among the first six, so the thirty are entries, not distinct
  // names, and the list has to accept duplicates.
  EXPECT_EQ((std::vector<String>(excluded.begin(), excluded.begin() + 6)),
            (std::vector<String>{u"Category", u"SecondaryShortCuts", u"HelpKeyword", u"InitialDir",
                                 u"HelpKeyword", u"ActivePage"}));
  EXPECT_EQ(excluded.back(), u"ListField");
  // DlgsCaptions is left out of this loop because the constructor fills it; a later test checks
  // its contents.
  for (TStrings* list : {lang.Captions(), lang.Hints(), lang.DisplayLabels(), lang.Fonts(),
                         lang.MultiLines(), lang.Strings(), lang.OtherStrings(), lang.Locales(),
                         lang.Collections(), lang.CharSets(), lang.DoNotTranslate(),
                         lang.SmartExcludeProps(), lang.FixedLanguages()})
    EXPECT_EQ(list->Count(), 0);
}

TEST(Container, VersionStaysFixed) {
  TqkLang lang(nullptr);
  // Writing the property raises no error and changes nothing, so a form stream that carries
  // another version can still be read.
  SetStrProp(&lang, u"Version", u"1.0");
  EXPECT_EQ(lang.Version(), u"7.7");
  EXPECT_EQ(GetStrProp(&lang, u"Version"), u"7.7");
}

TEST(Container, OnlyOneContainerPerOwnerAndNoSiblingSeesTheRefusedOne) {
  TForm form(nullptr);
  auto* first = new TqkLang(&form);
  EXPECT_EQ(first->Owner(), &form);
  try {
    // The limit holds across classes: a TqkLang is already there and a TqkLangLinked is refused.
    // The constructor throws, so there is no object to delete.
    new TqkLangLinked(&form);
    FAIL() << "a second container was accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Only one TqkCustomLang component per Form/DataModule allowed!");
  }
  // The refused container must have left the form's component list again, or the form would keep a
  // pointer to a destroyed object.
  EXPECT_EQ(form.ComponentCount(), 1);
}

TEST(Container, ListKindsFollowThePublishedNames) {
  TqkLang lang(nullptr);
  // The last kind has no published list behind it, so the lookup has to answer null instead of
  // some other list.
  const std::pair<TStringsType, TStrings*> lists[] = {
      {stCaptions, lang.Captions()},         {stHints, lang.Hints()},
      {stDisplayLabels, lang.DisplayLabels()}, {stFonts, lang.Fonts()},
      {stMultiLines, lang.MultiLines()},     {stDlgsCaptions, lang.DlgsCaptions()},
      {stStrings, lang.Strings()},           {stOtherStrings, lang.OtherStrings()},
      {stLocales, lang.Locales()},           {stCollections, lang.Collections()},
      {stCharSets, lang.CharSets()},         {stListView_TreeView_Items, nullptr},
  };
  for (auto [kind, list] : lists) EXPECT_EQ(lang.GetPropListByType(kind), list) << int(kind);
  // The lookup by name ignores letter case. A published property that is not a list, such as
  // Version, gives null just as an unknown name does.
  EXPECT_EQ(lang.GetPropListByName(u"captions"), lang.Captions());
  EXPECT_EQ(lang.GetPropListByName(u"Version"), nullptr);
  EXPECT_EQ(lang.GetPropListByName(u"NoSuchList"), nullptr);

  // The linked class does not publish DlgsCaptions and Locales, so the same kinds that find a list
  // in TqkLang give null here. Callers must be ready for that.
  TqkLangLinked linked(nullptr);
  EXPECT_EQ(linked.GetPropListByType(stDlgsCaptions), nullptr);
  EXPECT_EQ(linked.GetPropListByType(stLocales), nullptr);
  EXPECT_EQ(linked.GetPropListByType(stStrings), linked.Strings());
  EXPECT_EQ(linked.GetPropListByType(stListView_TreeView_Items), nullptr);
}

// A form stream gives components by class name, so both names must lead to their classes before a
// form with a container can be read.
TEST(Container, ClassesAreRegisteredForForms) {
  EXPECT_EQ(GetClass(u"TqkLang"), TqkLang::StaticClass());
  EXPECT_EQ(GetClass(u"TqkLangLinked"), TqkLangLinked::StaticClass());
}

// Returns the names in the order GetPropList delivers them. The comparisons below are between
// whole vectors, so the order counts as much as the set.
std::vector<String> PublishedNames(TClass cls) {
  std::vector<String> names;
  for (const TPropInfo* prop : GetPropList(cls, tkProperties)) names.push_back(prop->Name());
  return names;
}

TEST(Container, PublicationSetsDecideWhichListsAClassHas) {
  const std::vector<String> custom{
      u"Name",           u"Tag",                   u"Version",          u"IsInheritedOwner",
      u"StringsTypes",   u"SmartExcludeProps",     u"HandleResourceStrings",
      u"ResourceLanguageIndex", u"TranslateExtendedFirst", u"UseDefaultLanguage",
      u"DefaultLanguage", u"AutoSkipEmpties",      u"StoreAsUTF8",      u"UseTaskMsgDlg",
      u"OnLanguageChanging", u"OnExtendedChanging"};
  const std::vector<String> langOnly{
      u"Captions",       u"Hints",          u"DisplayLabels",  u"Strings",
      u"Fonts",          u"MultiLines",     u"DlgsCaptions",   u"OtherStrings",
      u"Locales",        u"CharSets",       u"Collections",    u"NumOfLanguages",
      u"ActiveLanguage", u"ChangeLocales",  u"LangDispatcher", u"OnChangeLanguage",
      u"LangDelim",      u"DoNotTranslate", u"LangNames",      u"Language",
      u"TranslateType",  u"Options",        u"NeedAllDlgs",    u"ChangingCursor",
      u"ExcludedProperties", u"DoRaiseExceptions", u"ExtendedTranslations"};
  auto names = PublishedNames(TqkCustomLang::StaticClass());
  EXPECT_EQ(names, custom);

  // A derived class lists the inherited properties first and then its own, hence the base names
  // followed by the TqkLang ones.
  auto expected = custom;
  expected.insert(expected.end(), langOnly.begin(), langOnly.end());
  EXPECT_EQ(PublishedNames(TqkLang::StaticClass()), expected);

  // The linked class has the same properties in the same order, less the three for dialogs and
  // locales, and ends with its own CommonContainer.
  expected = custom;
  for (const String& name : langOnly)
    if (name != u"DlgsCaptions" && name != u"Locales" && name != u"NeedAllDlgs") expected.push_back(name);
  expected.push_back(u"CommonContainer");
  EXPECT_EQ(PublishedNames(TqkLangLinked::StaticClass()), expected);
}

TEST(Container, AFormStreamWritesOnlyWhatDiffersFromTheStreamDefaults) {
  TForm form(nullptr);
  form.SetName(u"Form1");
  auto* lang = new TqkLang(&form);
  lang->SetName(u"qkLang1");
  // Gives Captions a line so that its absence from the text below is a real result and not just
  // that of an empty list.
  test::SetLines(*lang->Captions(), {u"Form1|Caption|"});
  const String text = WriteComponentToText(lang);
  for (const char16_t* written : {u"Version = '7.7'", u"LangDelim = 1", u"StringsTypes.Strings = (",
                                  u"'TIB_STRINGLIST'", u"ExcludedProperties.Strings = (", u"'ListField')",
                                  u"LangNames.Strings = ("})
    EXPECT_NE(text.find(written), String::npos) << StringToUtf8(written);
  // The search is for a substring anywhere in the text, so "Captions" also covers DlgsCaptions and
  // "DefaultLanguage" also covers UseDefaultLanguage. Captions and DlgsCaptions both hold lines at
  // this point and are still not written.
  for (const char16_t* left : {u"NumOfLanguages", u"ActiveLanguage", u"Captions", u"DlgsCaptions",
                               u"DoNotTranslate", u"SmartExcludeProps", u"AutoSkipEmpties",
                               u"UseTaskMsgDlg", u"ChangingCursor", u"DefaultLanguage", u"Options"})
    EXPECT_EQ(text.find(left), String::npos) << StringToUtf8(left);

  lang->DoNotTranslate()->Add(u"FormStorage1");
  lang->ExcludedProperties()->Clear();
  // The stream default of LangDelim is 9 while the constructor sets 1. That is why an untouched
  // container writes "LangDelim = 1" and this one writes nothing. An emptied string list is left
  // out in the same way.
  lang->SetLangDelim(9);
  lang->SetNumOfLanguages(2);
  const String changed = WriteComponentToText(lang);
  EXPECT_NE(changed.find(u"DoNotTranslate.Strings = (\n    'FormStorage1')"), String::npos)
      << StringToUtf8(changed);
  EXPECT_EQ(changed.find(u"ExcludedProperties"), String::npos);
  EXPECT_EQ(changed.find(u"LangDelim"), String::npos);
  EXPECT_NE(changed.find(u"NumOfLanguages = 2"), String::npos);
}

TEST(Container, ReadingAFormGivesBackTheSettingsAndTheDefaults) {
  TForm form(nullptr);
  auto* lang = new TqkLang(&form);
  // Reads into the existing container, so whatever the text does not mention keeps its constructor
  // value. Language and ActiveLanguage both point to the second language and must agree
  // afterwards.
  ReadComponentFromText(
      u"object qkLang1: TqkLang\n"
      u"  NumOfLanguages = 3\n"
      u"  LangNames.Strings = (\n    'English'\n    'Deutsch'\n    'Russian')\n"
      u"  Language = 'Deutsch'\n"
      u"  ActiveLanguage = 2\n"
      u"  Version = '6.0'\n"
      u"end\n",
      lang);
  EXPECT_EQ(lang->NumOfLanguages(), 3);
  EXPECT_EQ(lang->ActiveLanguage(), 2);
  EXPECT_EQ(lang->Language(), u"Deutsch");
  // The '6.0' in the text is accepted and ignored.
  EXPECT_EQ(lang->Version(), u"7.7");
  EXPECT_EQ(lang->LangNames()->Count(), 3);
  EXPECT_EQ(lang->LangDelim(), 1);  // not in the stream: the constructor's 1
  EXPECT_EQ(lang->ExcludedProperties()->Count(), 30);
}

TEST(Container, ConstructionFillsTheMessageDialogCaptionsWithOneValue) {
  TqkLang lang(nullptr);
  lang.SetNumOfLanguages(2);  // padded now, but filled with one value
  TqkLang fresh(nullptr);
  // Each line is a key and a single value, as a new container has one language. The "&" marks the
  // shortcut letter and belongs to the value only: the key is "No To All", its text "N&o to All".
  // The two languages set on the other container must not show here.
  const std::vector<String> expected{
      u"Warning|Warning|",   u"Error|Error|",       u"Information|Information|", u"Confirm|Confirm|",
      u"Yes|&Yes|",          u"No|&No|",            u"OK|OK|",                   u"Cancel|Cancel|",
      u"Abort|&Abort|",      u"Retry|&Retry|",      u"Ignore|&Ignore|",          u"All|&All|",
      u"No To All|N&o to All|", u"Yes To All|Yes to &All|", u"Help|&Help|"};
  EXPECT_EQ(test::Shown(*fresh.DlgsCaptions()), expected);
}

TEST(Container, MyLocalesCapturesTheFormatSettingsAtCreation) {
  TqkLang english(nullptr);
  const auto& en = english.MyLocales();
  // These are the US English settings, so the test relies on FormatSettings being unchanged when
  // it starts. The slots have fixed positions: 0 is the currency, 1 the thousand separator and 13
  // the short day names, joined by commas.
  const std::array<String, 15> expected{
      u"$",  u",", u".", u"/", u"M/d/yyyy", u"dddd, MMMM d, yyyy", u":", u"AM", u"PM", u"h:mm AMPM",
      u"h:mm:ss AMPM", u"Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec",
      u"January,February,March,April,May,June,July,August,September,October,November,December",
      u"Sun,Mon,Tue,Wed,Thu,Fri,Sat", u"Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday"};
  EXPECT_EQ(en, expected);

  // FormatSettings is global. The copy allows it to be put back for the tests that follow.
  const TFormatSettings saved = FormatSettings;
  FormatSettings.ThousandSeparator = u'\'';
  FormatSettings.CurrencyString = u"€";
  FormatSettings.ShortDayNames[0] = u"So";
  TqkLang later(nullptr);
  // Restored before the checks, so that the changed values can only come from what the container
  // captured while it was constructed.
  FormatSettings = saved;
  EXPECT_EQ(later.MyLocales()[0], u"€");
  EXPECT_EQ(later.MyLocales()[1], u"'");
  EXPECT_EQ(later.MyLocales()[13], u"So,Mon,Tue,Wed,Thu,Fri,Sat");
  EXPECT_EQ(english.MyLocales()[0], u"$");  // captured once
}

// The flag is negative: true means fonts are left alone. A form publishes a Font; a data module
// and a plain component do not. The linked class follows the same rule.
TEST(Container, FontsAreHandledOnlyForAnOwnerThatPublishesAFont) {
  TForm form(nullptr);
  EXPECT_FALSE((new TqkLang(&form))->DontHandleFonts());
  TDataModule module(nullptr);
  EXPECT_TRUE((new TqkLang(&module))->DontHandleFonts());
  TComponent plain(nullptr);
  EXPECT_TRUE((new TqkLangLinked(&plain))->DontHandleFonts());
}

TEST(Container, DestroyingAComponentDropsItsNameFromDoNotTranslate) {
  TForm form(nullptr);
  auto* lang = new TqkLang(&form);
  auto* storage = new TComponent(&form);
  storage->SetName(u"FormStorage1");
  test::SetLines(*lang->Captions(), {u"FormStorage1|x|"});
  lang->DoNotTranslate()->Add(u"Other");
  // Spelled in lower case on purpose: the name has to be found whatever its letter case.
  lang->DoNotTranslate()->Add(u"formstorage1");
  // Nothing is called on the container itself. It has to learn of the deletion through the form
  // that owns both components.
  delete storage;
  EXPECT_EQ(test::Shown(*lang->DoNotTranslate()), (std::vector<String>{u"Other"}));
  EXPECT_EQ(lang->Captions()->Count(), 1);  // entry lines stay outside a designer
}

TEST(Container, ALinkedContainerForgetsItsCommonContainer) {
  TForm mainForm(nullptr);
  auto* common = new TqkLang(&mainForm);
  TForm about(nullptr);
  auto* linked = new TqkLangLinked(&about);
  linked->SetCommonContainer(linked);  // itself: ignored
  EXPECT_EQ(linked->CommonContainer(), nullptr);
  linked->SetCommonContainer(common);
  // Read through the published property, which shows that the link is visible to streaming code as
  // well as to the getter.
  EXPECT_EQ(GetObjectProp(linked, u"CommonContainer"), common);
  // The two containers sit on different forms, so the linked one must be told about a component
  // its own form does not own. Otherwise its pointer would outlive the object.
  delete common;
  EXPECT_EQ(linked->CommonContainer(), nullptr);
}

}  // namespace
}  // namespace qk
