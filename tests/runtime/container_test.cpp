#include "platform/core/classregistry.h"
#include "platform/core/rtti.h"
#include "platform/forms/forms.h"
#include "runtime/qkcomp.h"
#include "runtime/qklnglnk.h"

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
  EXPECT_EQ(lang.ExcludedProperties()->Count(), 30);
  for (TStrings* list : {lang.Captions(), lang.Hints(), lang.DisplayLabels(), lang.Fonts(),
                         lang.MultiLines(), lang.Strings(), lang.OtherStrings(), lang.Locales(),
                         lang.Collections(), lang.CharSets(), lang.DoNotTranslate(),
                         lang.SmartExcludeProps(), lang.FixedLanguages()})
    EXPECT_EQ(list->Count(), 0);
}

TEST(Container, VersionStaysFixed) {
  TqkLang lang(nullptr);
  SetStrProp(&lang, u"Version", u"1.0");
  EXPECT_EQ(lang.Version(), u"7.7");
  EXPECT_EQ(GetStrProp(&lang, u"Version"), u"7.7");
}

TEST(Container, OnlyOneContainerPerOwnerAndNoSiblingSeesTheRefusedOne) {
  TForm form(nullptr);
  auto* first = new TqkLang(&form);
  EXPECT_EQ(first->Owner(), &form);
  try {
    new TqkLangLinked(&form);
    FAIL() << "a second container was accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Only one TqkCustomLang component per Form/DataModule allowed!");
  }
  EXPECT_EQ(form.ComponentCount(), 1);
}

TEST(Container, ListKindsFollowThePublishedNames) {
  TqkLang lang(nullptr);
  const std::pair<TStringsType, TStrings*> lists[] = {
      {stCaptions, lang.Captions()},         {stHints, lang.Hints()},
      {stDisplayLabels, lang.DisplayLabels()}, {stFonts, lang.Fonts()},
      {stMultiLines, lang.MultiLines()},     {stDlgsCaptions, lang.DlgsCaptions()},
      {stStrings, lang.Strings()},           {stOtherStrings, lang.OtherStrings()},
      {stLocales, lang.Locales()},           {stCollections, lang.Collections()},
      {stCharSets, lang.CharSets()},         {stListView_TreeView_Items, nullptr},
  };
  for (auto [kind, list] : lists) EXPECT_EQ(lang.GetPropListByType(kind), list) << int(kind);
  EXPECT_EQ(lang.GetPropListByName(u"captions"), lang.Captions());
  EXPECT_EQ(lang.GetPropListByName(u"Version"), nullptr);
  EXPECT_EQ(lang.GetPropListByName(u"NoSuchList"), nullptr);

  TqkLangLinked linked(nullptr);
  EXPECT_EQ(linked.GetPropListByType(stDlgsCaptions), nullptr);
  EXPECT_EQ(linked.GetPropListByType(stLocales), nullptr);
  EXPECT_EQ(linked.GetPropListByType(stStrings), linked.Strings());
  EXPECT_EQ(linked.GetPropListByType(stListView_TreeView_Items), nullptr);
}

TEST(Container, ClassesAreRegisteredForForms) {
  EXPECT_EQ(GetClass(u"TqkLang"), TqkLang::StaticClass());
  EXPECT_EQ(GetClass(u"TqkLangLinked"), TqkLangLinked::StaticClass());
}

}  // namespace
}  // namespace qk
