/*
 * Drives the language container in memory, without language files, and checks how its count,
 * names, active language, delimiter and text lists stay in step. A typical test fills lists with
 * SetLines, calls a setter and compares the lines through Shown. Tests about switching use a
 * counting subclass, whose Switches and LastKind tell how often texts were re-applied and for
 * which kind. The count has to be raised before a language is activated, since the active language
 * is checked against it. The loading state changes the rules: setters then mostly store their
 * value and leave out checks, rewriting and switching.
 */
#include "platform/core/sysutils.h"
#include "platform/forms/forms.h"
#include "platform/forms/screen.h"
#include "runtime/qklnglnk.h"
#include "runtime_fixture.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

using test::L;
using test::SetLines;
using test::Shown;
using Lines = std::vector<String>;

// The loading state a form stream sets while it reads the container.
void SetLoading(TComponent& component, bool loading) {
  if (loading)
    component.IncludeComponentState({csLoading});
  else
    component.ExcludeComponentState({csLoading});
}

// Going from one language to three adds two empty slots, so "IDS_1|one|" becomes "IDS_1|one|||".
// Captions are not padded, and their lines may therefore hold fewer texts than there are
// languages.
TEST(Languages, RaisingTheCountNamesTheNewLanguagesAndPadsTheLookupLists) {
  TqkLang lang(nullptr);
  SetLines(*lang.Strings(), {u"IDS_1|one|"});
  SetLines(*lang.Locales(), {u"Currency String|$|"});
  SetLines(*lang.Captions(), {u"Label1|a|"});
  lang.SetNumOfLanguages(3);
  EXPECT_EQ(Shown(*lang.LangNames()), (Lines{u"Language N1", u"Language N2", u"Language N3"}));
  EXPECT_EQ(Shown(*lang.Strings()), (Lines{u"IDS_1|one|||"}));
  EXPECT_EQ(Shown(*lang.Locales()), (Lines{u"Currency String|$|||"}));
  // The container brings its own dialog captions; padding changes their lines but not their
  // number.
  EXPECT_EQ(lang.DlgsCaptions()->Count(), 15);
  EXPECT_EQ(Shown(*lang.DlgsCaptions())[0], u"Warning|Warning|||");
  EXPECT_EQ(Shown(*lang.Captions()), (Lines{u"Label1|a|"}));  // only the look-up lists
}

// Lowering reaches Captions too, although raising does not pad them. With two languages left,
// Label1 loses "c", and Label2 stays short because cutting never pads. Label3 ends with a
// delimiter after the cut even though it had none before, and Label4 loses its empty third slot.
TEST(Languages, LoweringTheCountCutsEveryListAfterTheLastLanguage) {
  TqkLang lang(nullptr);
  lang.SetNumOfLanguages(3);
  SetLines(*lang.Captions(), {u"Label1|a|b|c|", u"Label2|a|", u"Label3|a|b|c", u"Label4|a|b||"});
  SetLines(*lang.Strings(), {u"IDS_1|x|y|z|"});
  SetLines(*lang.LangNames(), {u"English", u"Deutsch", u"Русский"});
  lang.SetNumOfLanguages(2);
  EXPECT_EQ(Shown(*lang.Captions()), (Lines{u"Label1|a|b|", u"Label2|a|", u"Label3|a|b|", u"Label4|a|b|"}));
  EXPECT_EQ(Shown(*lang.Strings()), (Lines{u"IDS_1|x|y|"}));
  EXPECT_EQ(Shown(*lang.LangNames()), (Lines{u"English", u"Deutsch"}));
  EXPECT_EQ(lang.NumOfLanguages(), 2);
}

TEST(Languages, ACountBelowOneIsRefusedAndChangesNothing) {
  TqkLang lang(nullptr);
  lang.SetNumOfLanguages(2);
  // Zero is the nearest refused value, and -3 stands for the negative ones.
  for (int bad : {0, -3}) {
    try {
      lang.SetNumOfLanguages(bad);
      FAIL() << bad << " was accepted";
    } catch (const ELanguageError& e) {
      EXPECT_EQ(e.Message(), IntToStr(bad) + u" - is not a valid property value !\rValue must be more than ZERO !");
    }
  }
  // The check must come before any change, or names and lists would already be cut when the
  // exception leaves.
  EXPECT_EQ(lang.NumOfLanguages(), 2);
  EXPECT_EQ(lang.LangNames()->Count(), 2);
}

// The names grow to three, but "IDS_1|one|" gets no empty slots, in contrast to the same call
// outside loading.
TEST(Languages, WhileLoadingTheCountOnlyStoresAndNames) {
  TqkLang lang(nullptr);
  SetLines(*lang.Strings(), {u"IDS_1|one|"});
  SetLoading(lang, true);
  lang.SetNumOfLanguages(3);
  EXPECT_EQ(lang.NumOfLanguages(), 3);
  EXPECT_EQ(lang.LangNames()->Count(), 3);
  EXPECT_EQ(Shown(*lang.Strings()), (Lines{u"IDS_1|one|"}));
}

// The message starts with the owner's class name, which tells a user with many forms where the bad
// value is. The values 0 and 4 lie just outside both ends of 1..3.
TEST(Languages, ActiveLanguageOutOfRangeNamesTheOwnerWhenThereIsOne) {
  TForm form(nullptr);
  auto* lang = new test::TCountingLang(&form);
  lang->SetNumOfLanguages(3);
  struct {
    int Value;
    String Message;
  } cases[] = {
      {4, u"TForm: 4 - is not a valid property value!\rValue must be within [1..3]!"},
      {0, u"TForm: 0 - is not a valid property value!\rValue must be within [1..3]!"},
  };
  for (const auto& c : cases) {
    try {
      lang->SetActiveLanguage(c.Value);
      FAIL() << c.Value << " was accepted";
    } catch (const ELanguageError& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
  EXPECT_EQ(lang->ActiveLanguage(), 1);
  // A refused value must not reach the form at all, so no switch is counted.
  EXPECT_EQ(lang->Switches, 0);

  // Without an owner the prefix is left out, and a new container has one language, hence the range
  // [1..1].
  TqkLang unowned(nullptr);
  try {
    unowned.SetActiveLanguage(2);
    FAIL();
  } catch (const ELanguageError& e) {
    EXPECT_EQ(e.Message(), u"2 - is not a valid property value!\rValue must be within [1..1]!");
  }

  SetLoading(*lang, true);
  lang->SetActiveLanguage(4);  // ignored while loading
  EXPECT_EQ(lang->ActiveLanguage(), 1);
}

// The handler leaves its allow argument untouched and the switch still goes ahead, so silence
// counts as consent.
TEST(Languages, SwitchingFiresTheEventSetsTheNameAndSwitchesOnce) {
  test::TCountingLang lang(nullptr);
  SetLines(*lang.LangNames(), {u"English", u"Deutsch", u"Русский"});
  lang.SetNumOfLanguages(3);
  std::vector<int> asked;
  lang.OnLanguageChanging = [&](TObject* sender, int value, bool& allow) {
    EXPECT_EQ(sender, &lang);
    asked.push_back(value);
  };
  // A kind left over from an earlier change; if the switch did not reset it, only the hints would
  // be translated.
  lang.FPropForChange = stHints;
  lang.SetActiveLanguage(3);
  EXPECT_EQ(lang.ActiveLanguage(), 3);
  EXPECT_EQ(lang.Language(), u"Русский");
  EXPECT_EQ(lang.Switches, 1);
  EXPECT_EQ(lang.LastKind, -1);  // a language switch re-applies every kind
  lang.SetActiveLanguage(3);     // unchanged: no event, no switch
  EXPECT_EQ(asked, (std::vector<int>{3}));
  EXPECT_EQ(lang.Switches, 1);

  lang.FDontFireChanging = true;  // the dispatcher asked already
  lang.SetActiveLanguage(2);
  EXPECT_EQ(asked, (std::vector<int>{3}));
  EXPECT_EQ(lang.ActiveLanguage(), 2);
}

// The changing cursor is already up when the event fires, so a veto has to restore it as well as
// leave number and name alone.
TEST(Languages, AVetoLeavesTheLanguageAndTheCursor) {
  test::TCountingLang lang(nullptr);
  lang.SetNumOfLanguages(2);
  lang.SetChangingCursor(crHourGlass);
  TCursor during = crDefault;
  lang.OnLanguageChanging = [&](TObject*, int, bool& allow) {
    during = Screen()->Cursor();
    allow = false;
  };
  lang.SetActiveLanguage(2);
  EXPECT_EQ(during, crHourGlass);
  EXPECT_EQ(lang.ActiveLanguage(), 1);
  EXPECT_EQ(lang.Language(), u"Language N1");
  EXPECT_EQ(lang.Switches, 0);
  EXPECT_EQ(Screen()->Cursor(), crDefault);
}

// A switch whose rewriting of the form fails.
class TFailingLang : public TqkLang {
public:
  using TqkLang::TqkLang;
  // Notes the cursor before throwing, so the test can prove that the changing cursor was showing
  // when the failure happened and was restored afterwards.
  void ChangeLanguage() override {
    SeenCursor = Screen()->Cursor();
    throw EConvertError(u"broken form");
  }
  TCursor SeenCursor = crDefault;
};

// Number and name are set before the form is rewritten and are not rolled back, so after a failure
// the container reports the new language while the form may be only partly translated.
TEST(Languages, AFailedSwitchPropagatesWithTheCursorRestoredAndTheNewLanguageKept) {
  TFailingLang lang(nullptr);
  SetLines(*lang.LangNames(), {u"English", u"Deutsch"});
  lang.SetNumOfLanguages(2);
  lang.SetChangingCursor(crHourGlass);
  EXPECT_THROW(lang.SetActiveLanguage(2), EConvertError);
  EXPECT_EQ(lang.SeenCursor, crHourGlass);
  EXPECT_EQ(Screen()->Cursor(), crDefault);
  EXPECT_EQ(lang.ActiveLanguage(), 2);
  EXPECT_EQ(lang.Language(), u"Deutsch");
}

TEST(Languages, TheChangingCursorIsShownOnlyOverTheDefaultCursor) {
  test::TCountingLang lang(nullptr);
  lang.SetNumOfLanguages(3);
  lang.SetChangingCursor(crHourGlass);
  TCursor during = crDefault;
  lang.OnLanguageChanging = [&](TObject*, int, bool&) { during = Screen()->Cursor(); };

  Screen()->SetCursor(crCross);  // someone else's busy cursor
  lang.SetActiveLanguage(2);
  EXPECT_EQ(during, crCross);
  EXPECT_EQ(Screen()->Cursor(), crCross);
  // The screen is shared by the whole program, so the cursor must be back to default for the next
  // step and for later tests.
  Screen()->SetCursor(crDefault);

  lang.SetChangingCursor(-1);  // no cursor change
  lang.SetActiveLanguage(3);
  // The variable still held crCross from the first switch, so reading crDefault also proves that
  // the handler ran again.
  EXPECT_EQ(during, crDefault);
}

TEST(Languages, LanguageNamesFindTheirLineInAnyLetterCase) {
  test::TCountingLang lang(nullptr);
  SetLines(*lang.LangNames(), {u"English", u"Deutsch", u"Russian"});
  lang.SetNumOfLanguages(3);
  lang.SetLanguage(u"DEUTSCH");
  EXPECT_EQ(lang.ActiveLanguage(), 2);
  EXPECT_EQ(lang.Language(), u"Deutsch");  // the switch names it as LangNames does
  EXPECT_EQ(lang.Switches, 1);

  try {
    lang.SetLanguage(u"Klingon");
    FAIL();
  } catch (const ELanguageError& e) {
    EXPECT_EQ(e.Message(), u"Language name shall be included in LangNames property!");
  }
  EXPECT_EQ(lang.Language(), u"Deutsch");
  EXPECT_EQ(lang.LangNames()->Count(), 3);

  // While loading, an unknown name is added and nothing switches.
  SetLoading(lang, true);
  lang.SetLanguage(u"Klingon");
  EXPECT_EQ(lang.LangNames()->Count(), 4);
  EXPECT_EQ(lang.Language(), u"Klingon");
  // During loading the name and the number may disagree: the name is already the added one, while
  // the active language is still the second.
  EXPECT_EQ(lang.ActiveLanguage(), 2);
  EXPECT_EQ(lang.Switches, 1);
}

// SetLangNames also sets the count, but unlike SetNumOfLanguages it leaves the lookup lists
// unpadded: "IDS_1|one|" keeps a single slot with two languages.
TEST(Languages, AssigningNamesSetsTheCountWithoutTouchingEntryLines) {
  TqkLang lang(nullptr);
  SetLines(*lang.Strings(), {u"IDS_1|one|"});
  TStringList names;
  names.Add(u"English");
  names.Add(u"Deutsch");
  lang.SetLangNames(&names);
  EXPECT_EQ(lang.NumOfLanguages(), 2);
  EXPECT_EQ(lang.Language(), u"English");
  EXPECT_EQ(Shown(*lang.Strings()), (Lines{u"IDS_1|one|"}));

  // Copying a list onto itself could empty it before it is read, so this call must have no effect.
  lang.SetLangNames(lang.LangNames());  // its own list: nothing
  EXPECT_EQ(lang.LangNames()->Count(), 2);

  TStringList none;
  lang.SetLangNames(&none);
  // The count never drops below one, even when no name is left, so count and number of names
  // differ here.
  EXPECT_EQ(lang.NumOfLanguages(), 1);
  EXPECT_EQ(lang.LangNames()->Count(), 0);
}

// A value outside 1..3 is ignored without an exception, unlike the same mistake with the active
// language.
TEST(Languages, DefaultLanguageStaysWithinTheLanguages) {
  TqkLang lang(nullptr);
  lang.SetNumOfLanguages(3);
  lang.SetDefaultLanguage(3);
  EXPECT_EQ(lang.DefaultLanguage(), 3);
  for (int bad : {5, 0, -1}) {
    lang.SetDefaultLanguage(bad);
    EXPECT_EQ(lang.DefaultLanguage(), 3);
  }
}

// Existing lines must be rewritten together with the delimiter, because lines still using the old
// one could no longer be split into texts. The linked class keeps its unpublished lists as they
// are.
TEST(Languages, ChangingTheDelimiterRewritesThePublishedListsOnly) {
  TqkLang lang(nullptr);
  SetLines(*lang.Captions(), {u"Label1|a|"});
  SetLines(*lang.CharSets(), {u"TForm1|RUSSIAN_CHARSET|"});
  lang.SetLangDelim(9);
  EXPECT_EQ(lang.LangDelim(), 9);
  EXPECT_EQ(lang.Captions()->Strings(0), u"Label1\ta\t");
  EXPECT_EQ(lang.CharSets()->Strings(0), u"TForm1\tRUSSIAN_CHARSET\t");
  EXPECT_EQ(lang.DlgsCaptions()->Strings(0), u"Warning\tWarning\t");

  TqkLangLinked linked(nullptr);
  SetLines(*linked.Locales(), {u"Currency String|€|"});
  linked.SetLangDelim(9);
  EXPECT_EQ(linked.DlgsCaptions()->Strings(0), L(u"Warning|Warning|"));  // not published
  EXPECT_EQ(linked.Locales()->Strings(0), L(u"Currency String|€|"));

  // While loading, only the new delimiter is stored; lines already present keep the old one.
  TqkLang loading(nullptr);
  SetLoading(loading, true);
  loading.SetLangDelim(9);
  EXPECT_EQ(loading.LangDelim(), 9);
  EXPECT_EQ(loading.DlgsCaptions()->Strings(0), L(u"Warning|Warning|"));
}

TEST(Languages, TranslatedListSettersCopyAndReapplyTheirKind) {
  test::TCountingLang lang(nullptr);
  TStringList lines;
  lines.Add(L(u"Label1|a|"));
  // Pairs each setter with the one kind it must re-apply; a setter wired to the wrong list or kind
  // fails at its own row.
  const std::pair<void (TqkCustomLang::*)(TStrings*), TStringsType> setters[] = {
      {&TqkCustomLang::SetCaptions, stCaptions},       {&TqkCustomLang::SetHints, stHints},
      {&TqkCustomLang::SetDisplayLabels, stDisplayLabels}, {&TqkCustomLang::SetFonts, stFonts},
      {&TqkCustomLang::SetMultiLines, stMultiLines},   {&TqkCustomLang::SetStrings, stStrings},
      {&TqkCustomLang::SetOtherStrings, stOtherStrings}, {&TqkCustomLang::SetLocales, stLocales},
      {&TqkCustomLang::SetCollections, stCollections}, {&TqkCustomLang::SetCharSets, stCharSets},
  };
  int switches = 0;
  for (auto [setter, kind] : setters) {
    (lang.*setter)(&lines);
    // Only the assigned kind is re-applied, whereas a language switch passes -1 for all of them.
    EXPECT_EQ(lang.LastKind, kind);
    EXPECT_EQ(lang.Switches, ++switches);
    EXPECT_EQ(lang.GetPropListByType(kind)->Strings(0), lines.Strings(0));
    (lang.*setter)(lang.GetPropListByType(kind));  // its own list: nothing
    EXPECT_EQ(lang.Switches, switches);
  }
  // These two lists are copied but trigger no re-application, so the counter stays where the loop
  // left it. The single line replaces the built-in dialog captions instead of joining them.
  lang.SetDlgsCaptions(&lines);
  lang.SetFixedLanguages(&lines);
  EXPECT_EQ(lang.Switches, switches);
  EXPECT_EQ(lang.DlgsCaptions()->Count(), 1);
  EXPECT_EQ(lang.FixedLanguages()->Count(), 1);
}

}  // namespace
}  // namespace qk
