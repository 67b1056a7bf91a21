/*
 * Checks how a language container answers a look-up by ID, number or index, and what it gives when
 * a text is empty or an ID is missing. The tests fill the Strings list, have the collections
 * rebuilt from it, choose the active language and compare the look-ups. IDs in Strings are
 * answered through a collection, while a list such as Captions is scanned. Later tests link
 * containers through a dispatcher, so that one answers from another's lists, and apply random
 * edits to two containers to show that a late refill changes no answer.
 */
#include "platform/core/resstrings.h"
#include "platform/core/sysutils.h"
#include "platform/forms/forms.h"
#include "runtime/langdispatcher.h"
#include "runtime/stringscollection.h"
#include "runtime_fixture.h"
#include "platform/core/utf.h"

#include "platform/streams/stream.h"
#include "runtime/entrylines.h"

#include <gtest/gtest.h>

#include <random>

namespace qk {
namespace {

using test::L;
using test::SetLines;

// A form's container with three languages and the given Strings, its
// collections built as the end of loading builds them.
class LookupTest : public ::testing::Test {
protected:
  // SetLines changes the list alone; the look-ups by ID use the collections, which are brought in
  // line by the second call.
  void SetStrings(std::initializer_list<std::u16string_view> lines) {
    SetLines(*Lang->Strings(), lines);
    Lang->UpdateStrCollections();
  }
  // The loader is shared by the whole process, so one installed by a test would otherwise
  // translate messages in the tests after it.
  void TearDown() override { SetResStringLoader(nullptr); }

  // Form has to stand before Lang: members are initialised in this order, and the lambda gives
  // Form to the new container as its owner.
  TForm Form{nullptr};
  TqkLang* Lang = [this] {
    auto lang = new TqkLang(&Form);
    lang->SetNumOfLanguages(3);
    return lang;
  }();
};

// Text is what GetText must give and TextOrDefault what GetTextOrDefault must give under the same
// settings.
struct FallBackCase {
  const char16_t* ID;
  int Active;
  TTranslateType Translate;
  int DefaultLanguage;  // 0: UseDefaultLanguage off
  const char16_t* Text;
  const char16_t* TextOrDefault;
};

class LookupFallBackTest : public LookupTest, public ::testing::WithParamInterface<FallBackCase> {};

TEST_P(LookupFallBackTest, GivesTheTextOfTheActiveLanguageOrItsFallBack) {
  const FallBackCase& c = GetParam();
  const std::initializer_list<std::u16string_view> lines = {
      u"IDS_1|One|Eins||", u"IDS_2||Zwei|Drei|", u"IDS_3|Uno|||", u"IDS_4|Four|", u"IDS_5|||Cinco|"};
  SetStrings(lines);
  Lang->SetActiveLanguage(c.Active);
  Lang->SetTranslateType(c.Translate);
  Lang->SetUseDefaultLanguage(c.DefaultLanguage != 0);
  if (c.DefaultLanguage != 0) Lang->SetDefaultLanguage(c.DefaultLanguage);
  // The same lines where a lookup scans the list itself (after the switch,
  // which would set aside lines that name no component).
  SetLines(*Lang->Captions(), lines);

  EXPECT_EQ(Lang->GetText(c.ID), c.Text);
  EXPECT_EQ(Lang->GetTextW(c.ID), c.Text);
  EXPECT_EQ(Lang->GetTextOrDefault(c.ID), c.TextOrDefault);
  EXPECT_EQ(Lang->GetTextOrDefaultW(c.ID), c.TextOrDefault);
  // A look-up that falls back to another language must not leave that language active.
  EXPECT_EQ(Lang->ActiveLanguage(), c.Active);
  for (bool getDefault : {false, true})
    EXPECT_EQ(Lang->GetTextFrom(Lang->Captions(), c.ID, getDefault),
              Lang->GetTextFrom(Lang->Strings(), c.ID, getDefault))
        << "collection and list disagree, getDefault " << getDefault;
}

// IDS_1 is empty in language 3: under ttNoChange GetText gives nothing and GetTextOrDefault goes
// to language 1 for One, while ttGetDefault sends both there. With default language 2
// GetTextOrDefault gives Eins. IDS_3 is empty in 3 and 2, so the search goes on to language 1 and
// finds Uno. IDS_5 under language 2 ends empty, because language 3 is not part of that chain.
INSTANTIATE_TEST_SUITE_P(
    ThreeLanguages, LookupFallBackTest,
    ::testing::Values(FallBackCase{u"IDS_1", 2, ttNoChange, 0, u"Eins", u"Eins"},
                      FallBackCase{u"IDS_1", 3, ttNoChange, 0, u"", u"One"},
                      FallBackCase{u"IDS_1", 3, ttGetDefault, 0, u"One", u"One"},
                      FallBackCase{u"IDS_2", 1, ttGetDefault, 0, u"", u""},
                      FallBackCase{u"IDS_2", 3, ttNoChange, 0, u"Drei", u"Drei"},
                      FallBackCase{u"IDS_4", 2, ttNoChange, 0, u"", u"Four"},  // short line
                      FallBackCase{u"ids_1", 2, ttNoChange, 0, u"Eins", u"Eins"},
                      FallBackCase{u"Ids_3", 1, ttNoChange, 0, u"Uno", u"Uno"},
                      FallBackCase{u"IDS_9", 2, ttGetDefault, 0, u"", u""},
                      FallBackCase{u"IDS_", 1, ttNoChange, 0, u"", u""},
                      // UseDefaultLanguage with DefaultLanguage 2.
                      FallBackCase{u"IDS_1", 3, ttNoChange, 2, u"", u"Eins"},
                      FallBackCase{u"IDS_3", 3, ttNoChange, 2, u"", u"Uno"},
                      FallBackCase{u"IDS_2", 1, ttNoChange, 2, u"", u"Zwei"},
                      FallBackCase{u"IDS_5", 2, ttNoChange, 2, u"", u""},
                      FallBackCase{u"IDS_5", 3, ttNoChange, 2, u"Cinco", u"Cinco"}));

// The letters ids match IDS, but ä and Ä stay different. The collection and the scanned Captions
// list have to agree on this.
TEST_F(LookupTest, IDsIgnoreTheCaseOfTheLettersAToZOnly) {
  SetStrings({u"IDS_Ä|Umlaut|||", u"Ids_Mixed|Mixed|||"});
  SetLines(*Lang->Captions(), {u"IDS_Ä|Umlaut|||"});
  EXPECT_EQ(Lang->GetText(u"ids_Ä"), u"Umlaut");
  EXPECT_EQ(Lang->GetText(u"IDS_MIXED"), u"Mixed");
  EXPECT_EQ(Lang->GetText(u"IDS_ä"), u"");
  EXPECT_EQ(Lang->GetTextFrom(Lang->Captions(), u"iDs_Ä", false), u"Umlaut");
  EXPECT_EQ(Lang->GetTextFrom(Lang->Captions(), u"IDS_ä", false), u"");
}

// Serves as the resource string loader: it fetches the text and swaps just one message. The %s has
// to stay in the translation, since the ID is filled in afterwards.
String GermanMessages(const TResStringRec& rec) {
  String text = LoadResStringFromModule(rec);
  return text == u"String identifier \"%s\" not found!" ? u"Kennung \"%s\" fehlt!" : text;
}

TEST_F(LookupTest, AMissingIDRaisesOnlyWhenAskedTo) {
  SetStrings({u"IDS_1|One|||"});
  EXPECT_EQ(Lang->GetTextOrDefault(u"IDS_2"), u"");
  Lang->SetDoRaiseExceptions(true);
  Lang->SetUseDefaultLanguage(true);
  Lang->SetActiveLanguage(3);
  EXPECT_EQ(Lang->GetTextOrDefault(u"IDS_1"), u"One");  // present, however empty it is in language 3
  // All of these must raise, also those with a fall-back. GetTextbyInt(2) looks for the ID 2,
  // hence the second accepted message.
  const std::function<void()> lookups[] = {
      [&] { Lang->GetText(u"IDS_2"); },
      [&] { Lang->GetTextOrDefault(u"IDS_2"); },
      [&] { Lang->GetTextOrDefined(u"IDS_2", 1); },
      [&] { Lang->GetTextC(u"IDS_2"); },
      [&] { Lang->GetTextbyInt(2); },
      [&] { Lang->GetTextFrom(Lang->DlgsCaptions(), u"IDS_2", true); }};
  for (const auto& lookup : lookups) {
    try {
      lookup();
      ADD_FAILURE() << "no error";
    } catch (const ELanguageError& e) {
      EXPECT_TRUE(e.Message() == u"String identifier \"IDS_2\" not found!" ||
                  e.Message() == u"String identifier \"2\" not found!")
          << StringToUtf8(e.Message());
    }
  }
  EXPECT_EQ(Lang->ActiveLanguage(), 3);
  // A resource string of the suite: a translation of it shows.
  SetResStringLoader(GermanMessages);
  // The container existed before the loader was installed, so the message has to be fetched when
  // the error is raised, not kept from earlier.
  try {
    Lang->GetText(u"IDS_2");
    ADD_FAILURE() << "no error";
  } catch (const ELanguageError& e) {
    EXPECT_EQ(e.Message(), u"Kennung \"IDS_2\" fehlt!");
  }
}

// With language 2 active IDS_1 is empty, so the defined language answers: 3 gives Tres and 1 gives
// One, while 0 and 5 lie outside the three languages and give an empty text. IDS_2 with 1 stays
// empty, as there is no further step to language 3.
TEST_F(LookupTest, DefinedLanguageAnswersOnlyForAnEmptyTextAndAKnownLanguage) {
  SetStrings({u"IDS_1|One||Tres|", u"IDS_2|||Drei|"});
  Lang->SetActiveLanguage(2);
  struct Case {
    const char16_t* ID;
    int Defined;
    const char16_t* Text;
  };
  for (const Case& c : {Case{u"IDS_1", 3, u"Tres"}, Case{u"IDS_1", 1, u"One"}, Case{u"IDS_1", 5, u""},
                        Case{u"IDS_1", 0, u""}, Case{u"IDS_2", 1, u""}, Case{u"IDS_2", 3, u"Drei"}}) {
    EXPECT_EQ(Lang->GetTextOrDefined(c.ID, c.Defined), c.Text) << StringToUtf8(c.ID) << " " << c.Defined;
    EXPECT_EQ(Lang->GetTextOrDefinedW(c.ID, c.Defined), c.Text);
  }
  EXPECT_EQ(Lang->ActiveLanguage(), 2);
}

// The second text comes back at the same address as the first, so by then the first pointer reads
// Short. A caller has to copy a text before the next such look-up.
TEST_F(LookupTest, CTextsShareOneBufferAndAnEmptyTextIsNull) {
  SetStrings({u"IDS_1|A longer first text|||", u"IDS_2|Short|||", u"IDS_3||||"});
  EXPECT_EQ(Lang->GetTextC(u"IDS_3"), nullptr);
  EXPECT_EQ(Lang->GetTextOrDefaultC(u"IDS_9"), nullptr);
  const Char* first = Lang->GetTextC(u"IDS_1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(String(first), u"A longer first text");
  const Char* second = Lang->GetTextOrDefaultC(u"IDS_2");
  EXPECT_EQ(second, first);
  EXPECT_EQ(String(second), u"Short");
}

TEST_F(LookupTest, NumbersAreLookedUpAsDecimalIDs) {
  SetStrings({u"7|Seven|Sieben||", u"-12|Minus twelve|||"});
  Lang->SetActiveLanguage(2);
  EXPECT_EQ(Lang->GetTextbyInt(7), u"Sieben");
  EXPECT_EQ(Lang->GetTextbyInt(-12), u"");  // GetText: no fall-back under ttNoChange
  Lang->SetTranslateType(ttGetDefault);
  EXPECT_EQ(Lang->GetTextbyInt(-12), u"Minus twelve");
}

// The list has two lines, so -1 and 2 lie just outside it. They give an empty text even with
// raising switched on, unlike a missing ID.
TEST_F(LookupTest, ByIndexReadsOneLineWithoutErrors) {
  SetLines(*Lang->DlgsCaptions(), {u"Warning|Warning|Warnung||", u"Error|Error|||"});
  Lang->SetActiveLanguage(2);
  Lang->SetDoRaiseExceptions(true);
  struct Case {
    int Index;
    bool GetDefault;
    const char16_t* Text;
  };
  for (const Case& c : {Case{0, false, u"Warnung"}, Case{1, false, u""}, Case{1, true, u"Error"},
                        Case{-1, true, u""}, Case{2, true, u""}})
    EXPECT_EQ(Lang->GetTextFromByIndex(Lang->DlgsCaptions(), c.Index, c.GetDefault), c.Text)
        << c.Index << " " << c.GetDefault;
}

// The raw literals put the backslashes themselves into the list. Hex 41 and octal 101 are both 65,
// the letter A, hence AA. Switching UsedInCPP off brings the backslashes back, so decoding must
// leave the stored text alone.
TEST_F(LookupTest, AHostInCppGetsCEscapesDecoded) {
  SetStrings({uR"(IDS_1|Name:\tValue\n|||)", uR"(IDS_2||\x41\101||)"});
  Lang->UsedInCPP = true;
  EXPECT_EQ(Lang->GetText(u"IDS_1"), u"Name:\tValue\n");
  EXPECT_EQ(Lang->GetTextOrDefault(u"IDS_1"), u"Name:\tValue\n");
  EXPECT_EQ(String(Lang->GetTextC(u"IDS_1")), u"Name:\tValue\n");
  Lang->SetActiveLanguage(2);
  EXPECT_EQ(Lang->GetText(u"IDS_2"), u"AA");
  EXPECT_EQ(Lang->GetTextFrom(Lang->Strings(), u"IDS_2", false), uR"(\x41\101)");  // the core leaves them
  Lang->UsedInCPP = false;
  EXPECT_EQ(Lang->GetText(u"IDS_2"), uR"(\x41\101)");
}

// IDS_1 has no text in language 2, so test mode shows Save As from language 1 with the case of its
// letters flipped. IDS_2 has Leer there, which is shown unchanged.
TEST_F(LookupTest, TestModeShowsTheFirstLanguageTransformedForAMissingTranslation) {
  auto dispatcher = new TqkLangDispatcher(&Form);
  dispatcher->SetNumOfLanguages(Lang->NumOfLanguages());  // linking takes the dispatcher's count
  Lang->SetLangDispatcher(dispatcher);
  dispatcher->TestModeInfo()->SetKind(tmkFlipCase);
  const std::initializer_list<std::u16string_view> lines = {u"IDS_1|Save As|||", u"IDS_2||Leer||"};
  SetStrings(lines);
  Lang->SetActiveLanguage(2);
  SetLines(*Lang->Captions(), lines);
  EXPECT_EQ(Lang->GetText(u"IDS_1"), u"");  // test mode off
  dispatcher->TestModeInfo()->SetActive(true);
  for (const TStrings* list : {Lang->Strings(), Lang->Captions()}) {
    EXPECT_EQ(Lang->GetTextFrom(list, u"IDS_1", false), u"sAVE aS");
    EXPECT_EQ(Lang->GetTextFrom(list, u"IDS_2", true), u"Leer");
  }
  Lang->SetActiveLanguage(3);
  EXPECT_EQ(Lang->GetTextOrDefault(u"IDS_2"), u"");  // nothing in language 1 to show
  Lang->SetActiveLanguage(1);
  EXPECT_EQ(Lang->GetText(u"IDS_2"), u"");  // language 1 itself is never transformed
}

TEST_F(LookupTest, CollectionsFollowTheStringsList) {
  SetStrings({u"IDS_1|One|Eins||", u"IDS_2|Two|"});
  Lang->SetActiveLanguage(2);
  // This pointer is taken once and used to the end, so refills have to change the collection's
  // contents and not replace the object.
  TqkStringsCollection* byID = Lang->StringsColl();
  ASSERT_EQ(byID->Count(), 2);
  EXPECT_EQ(byID->Items(1)->Values()->Count(), 3);  // a short line still has a text per language
  EXPECT_EQ(Lang->LangStringsColl()->Count(), 0);   // built only to translate resource strings

  EXPECT_EQ(Lang->GetTextOrDefault(u"IDS_2"), u"Two");  // the look-up index is built now
  // ReplaceStringValue has to bring the collection and its index up to date itself, since no
  // UpdateStrCollections follows. The ID is found whatever its case.
  Lang->ReplaceStringValue(*Lang->Strings(), u"Zwei", u"ids_2", 2);
  EXPECT_EQ(Lang->GetText(u"IDS_2"), u"Zwei");
  // The same ID in another list must not touch the collection, which mirrors Strings alone.
  Lang->ReplaceStringValue(*Lang->Captions(), u"ignored", u"IDS_1", 2);
  EXPECT_EQ(Lang->GetText(u"IDS_1"), u"Eins");
  EXPECT_THROW(Lang->ReplaceStringValue(*Lang->Strings(), u"Vier", u"IDS_1", 4), EListError);

  Lang->SetNumOfLanguages(4);
  Lang->SetActiveLanguage(4);
  EXPECT_EQ(Lang->GetTextOrDefault(u"IDS_1"), u"One");

  Lang->ClearTranslations();
  EXPECT_EQ(byID->Count(), 0);
  EXPECT_EQ(Lang->GetTextOrDefault(u"IDS_1"), u"");
}

// The collection is sorted by the texts of the resource language. In language 1 these are b and a,
// so IDS_2 comes first; in language 2 they are a and b, so IDS_1 does.
TEST_F(LookupTest, ResourceLanguageIndexStaysAmongTheLanguagesAndResorts) {
  // Has to come before the strings are set, because the collection by text is not filled without
  // it.
  Lang->SetHandleResourceStrings(true);
  SetStrings({u"IDS_1|b|a||", u"IDS_2|a|b||"});
  TqkStringsCollection* byText = Lang->LangStringsColl();
  ASSERT_EQ(byText->Count(), 2);
  EXPECT_EQ(byText->Items(0)->ID(), u"IDS_2");
  Lang->SetResourceLanguageIndex(2);
  EXPECT_EQ(byText->SortID, 2);
  EXPECT_EQ(byText->Items(0)->ID(), u"IDS_1");
  try {
    Lang->SetResourceLanguageIndex(4);
    ADD_FAILURE() << "no error";
  } catch (const ELanguageError& e) {
    EXPECT_EQ(e.Message(), u"4 - is not a valid property value!\rValue must be within [1..3]!");
  }
  EXPECT_THROW(Lang->SetResourceLanguageIndex(0), ELanguageError);
  EXPECT_EQ(Lang->ResourceLanguageIndex(), 2);
  // In this state 9 is stored without a range check and without a new sort, so SortID is still 2
  // after the state is removed.
  Lang->IncludeComponentState({csLoading});
  Lang->SetResourceLanguageIndex(9);  // a form stream's value, checked by nobody while loading
  Lang->ExcludeComponentState({csLoading});
  EXPECT_EQ(Lang->ResourceLanguageIndex(), 9);
  EXPECT_EQ(byText->SortID, 2);
}

// Containers on three forms, linked to one dispatcher in order.
class DelegationTest : public ::testing::Test {
protected:
  // The dispatcher gets its count first, since linking passes it on to the containers. Langs[0]
  // has no strings, Langs[1] supplies two and Langs[2] has its own IDS_1, so an answer shows which
  // list it came from.
  DelegationTest() {
    Dispatcher->SetNumOfLanguages(2);
    for (int i = 0; i < 3; ++i) {
      Langs[i] = new TqkLang(&Forms[i]);
      Langs[i]->SetLangDispatcher(Dispatcher);
    }
    SetLines(*Langs[1]->Strings(), {u"IDS_1|One|Eins|", u"IDS_2|Two||"});
    SetLines(*Langs[2]->Strings(), {u"IDS_1|Own|Eigen|"});
    for (TqkLang* lang : Langs) lang->UpdateStrCollections();
  }

  // The forms come first because the dispatcher and the containers are created with them as
  // owners. An array is destroyed from its last element, so Forms[0], the dispatcher's owner, goes
  // last.
  TForm Forms[3] = {TForm(nullptr), TForm(nullptr), TForm(nullptr)};
  TqkLangDispatcher* Dispatcher = new TqkLangDispatcher(&Forms[0]);
  TqkLang* Langs[3] = {};
};

// Langs[0] has no strings and is passed over, so Langs[1] answers even though the asker has its
// own IDS_1. Langs[1] is still on language 1 here, which shows that the column is chosen by the
// asker.
TEST_F(DelegationTest, StringsComeFromTheFirstLinkedContainerThatHasAny) {
  TqkLang* asking = Langs[2];
  asking->SetOptions(TqkLangOptions{loUseExtUDStrings});
  asking->SetActiveLanguage(2);
  EXPECT_EQ(asking->GetText(u"IDS_1"), u"Eins");  // the supplier's list, the asker's language
  EXPECT_EQ(asking->GetTextOrDefault(u"IDS_2"), u"Two");
  EXPECT_EQ(asking->GetText(u"IDS_3"), u"");
  asking->SetDoRaiseExceptions(true);
  EXPECT_THROW(asking->GetText(u"IDS_3"), ELanguageError);
  asking->SetDoRaiseExceptions(false);
  // By index the Strings list is never delegated.
  EXPECT_EQ(asking->GetTextFromByIndex(asking->Strings(), 0, false), u"Eigen");

  // The supplier asking itself reads its own list.
  Langs[1]->SetOptions(TqkLangOptions{loUseExtUDStrings});
  Langs[1]->SetActiveLanguage(2);
  EXPECT_EQ(Langs[1]->GetText(u"IDS_1"), u"Eins");
  // Without the option a container answers from its own list.
  asking->SetOptions(TqkLangOptions{});
  EXPECT_EQ(asking->GetText(u"IDS_1"), u"Eigen");
}

// With these options the container's own list is no reserve: IDS_1 is there as Own, yet without a
// dispatcher the answer is empty.
TEST_F(DelegationTest, NoDispatcherNoAnswer) {
  TqkLang* asking = Langs[2];
  asking->SetOptions(TqkLangOptions{loUseExtUDStrings, loUseExtCommonStrings});
  asking->SetLangDispatcher(nullptr);
  EXPECT_EQ(asking->GetTextOrDefault(u"IDS_1"), u"");
  EXPECT_EQ(asking->GetTextFrom(asking->DlgsCaptions(), u"OK", true), u"");
  EXPECT_EQ(asking->GetTextFromByIndex(asking->DlgsCaptions(), 6, true), u"");
}

// Each list finds its supplier separately: the dialog captions come from Langs[1] and the locales
// from Langs[2].
TEST_F(DelegationTest, DialogCaptionsAndLocalesComeFromTheFirstContainerThatHasThem) {
  TqkLang* asking = Langs[0];
  asking->SetOptions(TqkLangOptions{loUseExtCommonStrings});
  asking->DlgsCaptions()->Clear();  // as the end of loading empties them
  SetLines(*Langs[1]->DlgsCaptions(), {u"Warning|Warning|Warnung|", u"OK|OK||"});
  SetLines(*Langs[2]->Locales(), {u"DecimalSeparator|.|,|"});
  asking->SetActiveLanguage(2);
  EXPECT_EQ(asking->GetTextFrom(asking->DlgsCaptions(), u"warning", false), u"Warnung");
  EXPECT_EQ(asking->GetTextFrom(asking->DlgsCaptions(), u"OK", true), u"OK");
  EXPECT_EQ(asking->GetTextFromByIndex(asking->DlgsCaptions(), 0, false), u"Warnung");
  EXPECT_EQ(asking->GetTextFromByIndex(asking->DlgsCaptions(), 2, true), u"");
  EXPECT_EQ(asking->GetTextFrom(asking->Locales(), u"DecimalSeparator", false), u",");
  // Strings are not delegated by this option.
  EXPECT_EQ(asking->GetText(u"IDS_1"), u"");
}

// A container whose collections wait for their first use against one whose
// collections were handed out, and so are refilled at once: the same
// Strings, changed by refills and by edits that ask for none, must give the
// same look-ups, also for IDs out of order and IDs spelt twice.
TEST(LookupRefillTest, AWaitingRefillAnswersAsAFilledCollection) {
  // The fixed seed repeats the same steps on each run, so a reported step can be reproduced.
  std::mt19937 random(3);
  TForm waitingForm{nullptr}, filledForm{nullptr};
  auto* waiting = new TqkLang(&waitingForm);
  auto* filled = new TqkLang(&filledForm);
  for (TqkLang* lang : {waiting, filled}) lang->SetNumOfLanguages(2);
  // This call hands the collection out and ends the waiting for this container. StringsColl of the
  // other one must not be called before the loop is over, or both would take the same path.
  ASSERT_EQ(filled->StringsColl()->Count(), 0);
  // Twelve numbers under two spellings make repeated and differently spelt IDs frequent.
  const auto randomID = [&] { return (random() % 3 ? u"IDS_" : u"ids_") + IntToStr(static_cast<int>(random() % 12)); };
  // About one line in four ends after its first text, so short lines are covered as well.
  const auto randomLine = [&] {
    return L(randomID() + u"|t" + IntToStr(static_cast<int>(random() % 100)) + (random() % 4 ? u"|u|" : u"|"));
  };
  for (int step = 0; step < 3000; ++step) {
    const int action = static_cast<int>(random() % 10);
    // Drawn once per step, outside the inner loop, so that both containers get the same edit. One
    // list's count serves for both, as they hold the same lines.
    const String line = randomLine();
    const int count = waiting->Strings()->Count();
    const int at = count ? static_cast<int>(random() % count) : 0;
    for (TqkLang* lang : {waiting, filled}) {
      TStrings& strings = *lang->Strings();
      if (action == 0) {
        // Refilled from lines in ascending order, or in any.
        strings.Clear();
        for (int id = 0; id < 8; ++id) strings.Add(L(u"IDS_" + IntToStr(id) + u"|" + IntToStr(step) + u"|x|"));
        // On odd steps the lines at 1 and 5 change places, which breaks the ascending order of
        // IDS_0 to IDS_7.
        if (step % 2) strings.Exchange(1, 5);
        lang->UpdateStrCollections();
      } else if (action == 1) {
        lang->UpdateStrCollections();
      } else if (action == 2) {
        strings.Add(line);  // no refill asked for
      } else if (action == 3 && count > 0) {
        strings.SetStrings(at, line);
      } else if (action == 4 && count > 0) {
        strings.Delete(at);
      } else if (action == 5 && count > 0) {
        lang->ReplaceStringValue(strings, u"r" + IntToStr(step), EntryKey(strings.Strings(at), test::D), 2);
      }
    }
    // Not after every step, so that edits also meet a refill still waiting.
    for (int probe = random() % 3 ? 0 : 3; probe > 0; --probe) {
      const String id = randomID();
      ASSERT_EQ(waiting->GetText(id), filled->GetText(id)) << "step " << step << " " << StringToUtf8(id);
      ASSERT_EQ(waiting->GetTextOrDefined(id, 2), filled->GetTextOrDefined(id, 2)) << "step " << step;
    }
  }
  // Handed out at last, the waiting one holds what the other holds.
  ASSERT_EQ(waiting->StringsColl()->Count(), filled->StringsColl()->Count());
  for (int i = 0; i < filled->StringsColl()->Count(); ++i)
    EXPECT_EQ(waiting->StringsColl()->Items(i)->ID(), filled->StringsColl()->Items(i)->ID());
}

// The collection is fetched before the load and read after it through the same pointer, so the
// load itself must have refilled that object. The keys start with TForm because the owner is a
// plain TForm.
TEST(LookupRefillTest, AHandedOutCollectionStaysFilledAcrossLoads) {
  TForm form{nullptr};
  auto* lang = new TqkLang(&form);
  TqkStringsCollection* collection = lang->StringsColl();
  TBytesStream file("[Strings]\r\nTForm.IDS_1=One~!@#\r\nTForm.IDS_2=Two~!@#\r\n");
  lang->LoadAllFromStream(&file, true, true);
  ASSERT_EQ(collection->Count(), 2);
  EXPECT_EQ(collection->Items(1)->ID(), u"IDS_2");
}

}  // namespace
}  // namespace qk
