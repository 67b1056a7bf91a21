/*
 * Checks the operations that edit a language container in place: adding, deleting and finding
 * single strings, and moving, deleting or inserting whole languages. Entries are written with "|"
 * for the real delimiter, and each test compares complete lists, so a line changed by mistake
 * shows up as well. Tests that fill Strings directly call UpdateStrCollections before they look
 * texts up, while the editing methods are expected to keep the lookup current themselves. Language
 * numbers count from 1, line positions from 0.
 */
#include "platform/core/utf.h"
#include "platform/forms/forms.h"
#include "runtime/qklnglnk.h"
#include "runtime_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace qk {
namespace {

using test::L;
using test::SetLines;
using test::Shown;

std::vector<String> Lines(std::initializer_list<const char16_t*> lines) { return {lines.begin(), lines.end()}; }

// Starts with three languages and lines picked to trip up matching: IDS_1 is a prefix of IDS_10,
// and the last line has no delimiter and so no key.
class StringEntries : public ::testing::Test {
protected:
  StringEntries() {
    Lang->SetNumOfLanguages(3);
    SetLines(*Lang->Strings(), {u"IDS_1|One|Eins||", u"IDS_10|Ten|Zehn||", u"IDS_2|Two|Zwei||", u"NoDelimiter"});
    // Strings was filled directly, so the lookup behind GetText has to be brought up to date by
    // hand.
    Lang->UpdateStrCollections();
  }
  TForm Form{nullptr};
  // The form is the owner, so no test deletes the container. Form is declared first because this
  // initializer needs it.
  TqkLang* Lang = new TqkLang(&Form);
};

TEST_F(StringEntries, AddStringPadsToTheLanguagesAndReplacesItsOwnLineOnly) {
  EXPECT_TRUE(Lang->AddString(u"IDS_3", {u"Three"}));
  // One text for three languages gives the key, the text and two empty values, four delimiters in
  // all.
  EXPECT_EQ(Shown(*Lang->Strings()).back(), u"IDS_3|Three|||");
  EXPECT_EQ(Lang->GetText(u"IDS_3"), u"Three");

  // The second call replaces that line (at the end) and ignores the surplus text.
  EXPECT_TRUE(Lang->AddString(u"IDS_3", {u"Three", u"Drei", u"Tri", u"Surplus"}));
  EXPECT_EQ(Shown(*Lang->Strings()),
            Lines({u"IDS_1|One|Eins||", u"IDS_10|Ten|Zehn||", u"IDS_2|Two|Zwei||", u"NoDelimiter", u"IDS_3|Three|Drei|Tri|"}));
  Lang->SetActiveLanguage(3);
  EXPECT_EQ(Lang->GetText(u"IDS_3"), u"Tri");  // the lookup sees the new values at once

  // IDS_1 is a prefix of IDS_10: only its own line goes; a differently cased key is another ID.
  EXPECT_TRUE(Lang->AddString(u"IDS_1", {u"Uno"}));
  EXPECT_TRUE(Lang->AddString(u"ids_2", {u"zwei"}));
  // Replacing means removing the old line and appending a new one, so IDS_1 moves behind IDS_3.
  // The old values are not merged in: Eins is gone and its place is empty.
  EXPECT_EQ(Shown(*Lang->Strings()), Lines({u"IDS_10|Ten|Zehn||", u"IDS_2|Two|Zwei||", u"NoDelimiter",
                                           u"IDS_3|Three|Drei|Tri|", u"IDS_1|Uno|||", u"ids_2|zwei|||"}));
}

// Only a line that begins with the identifier and then the delimiter is deleted. "IDS_" therefore
// matches nothing although three lines start with it, and "ids_2" fails on letter case.
TEST_F(StringEntries, DeleteStringNeedsTheDelimiterAfterTheIdentifier) {
  struct TCase {
    const char16_t* id;
    bool deleted;
    std::vector<String> left;
  };
  const TCase cases[] = {
      {u"IDS_1", true, Lines({u"IDS_10|Ten|Zehn||", u"IDS_2|Two|Zwei||", u"NoDelimiter"})},
      {u"IDS_", false, Lines({u"IDS_1|One|Eins||", u"IDS_10|Ten|Zehn||", u"IDS_2|Two|Zwei||", u"NoDelimiter"})},
      {u"ids_2", false, Lines({u"IDS_1|One|Eins||", u"IDS_10|Ten|Zehn||", u"IDS_2|Two|Zwei||", u"NoDelimiter"})},
      {u"NoDelimiter", false, Lines({u"IDS_1|One|Eins||", u"IDS_10|Ten|Zehn||", u"IDS_2|Two|Zwei||", u"NoDelimiter"})},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.id));
    // Refilled for each case, since a successful deletion would otherwise carry over into the next
    // one.
    SetLines(*Lang->Strings(), {u"IDS_1|One|Eins||", u"IDS_10|Ten|Zehn||", u"IDS_2|Two|Zwei||", u"NoDelimiter"});
    Lang->UpdateStrCollections();
    EXPECT_EQ(Lang->DeleteString(c.id), c.deleted);
    EXPECT_EQ(Shown(*Lang->Strings()), c.left);
    // A deleted string is no longer found by the lookup.
    EXPECT_EQ(Lang->GetText(u"IDS_1"), c.deleted ? u"" : u"One");
    // IDS_10 must survive the deletion of IDS_1, in the lookup as well as in the list.
    EXPECT_EQ(Lang->GetText(u"IDS_10"), u"Ten");
  }
}

TEST_F(StringEntries, IdentifiersAndPositions) {
  // This search ignores letter case, unlike AddString and DeleteString, for which ids_2 and IDS_2
  // are different identifiers.
  EXPECT_EQ(Lang->GetIDIndex(u"ids_2"), 2);
  EXPECT_EQ(Lang->GetIDIndex(u"IDS_1"), 0);
  EXPECT_EQ(Lang->GetIDIndex(u"IDS_3"), -1);
  EXPECT_EQ(Lang->GetStringID(1), u"IDS_10");
  EXPECT_EQ(Lang->GetStringID(3), u"");  // a line without delimiter has no key
  for (int index : {-1, 4}) {
    try {
      Lang->GetStringID(index);
      ADD_FAILURE() << index;
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), u"List index is out of bounds!");
    }
  }
}

// A container of three languages A, B, C with entries in several kinds of
// list (one line short of values), Strings and an extended translation.
struct TThreeLanguages {
  TThreeLanguages() {
    // The language count is set before the lists are filled, so names and values have three
    // positions to refer to.
    Lang->SetNumOfLanguages(3);
    TStringList names;
    for (const char16_t* name : {u"A", u"B", u"C"}) names.Add(name);
    Lang->SetLangNames(&names);
    // Short has one value of three; the operations must treat the missing ones as empty rather
    // than shift the wrong text.
    SetLines(*Lang->Captions(), {u"Label1|a|b|c|", u"Short|a|"});
    SetLines(*Lang->Hints(), {u"Button1|ha|hb|hc|"});
    SetLines(*Lang->Strings(), {u"IDS_1|sa|sb|sc|"});
    Lang->UpdateStrCollections();
    TqkExtendedItem* item = Lang->ExtendedTranslations()->Add();
    item->SetIdentifier(u"TfrmMain.Width");
    item->SetValues(L(u"100|200|300|"));
  }
  // The extended item's values with "|" for the delimiter.
  String Extended() const {
    String values = Lang->ExtendedTranslations()->Items(0)->Values();
    std::replace(values.begin(), values.end(), test::D, u'|');
    return values;
  }
  // Must stay ahead of Lang, whose initializer takes this form as owner; members are initialized
  // in declaration order.
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TqkLang* Lang = new TqkLang(Form.get());
};

// One operation has to reach the names, each kind of entry list, the extended values and the
// string lookup alike. If one of them were missed, its texts would belong to a different language
// from the rest.
TEST(LanguageEditing, EveryListExtendedTranslationAndNameFollowsTheOperation) {
  struct TCase {
    const char* name;
    std::function<void(TqkCustomLang&)> edit;
    std::vector<String> names, captions, hints;
    String strings, extended, lookup;  // lookup: IDS_1 in the active language 2
  };
  // The moved value ends up at the target position and the ones between close the gap: moving 1 to
  // 3 turns a, b, c into b, c, a. Short lines come out padded to the language count, even for the
  // move from 2 to 2, where Short|a| becomes Short|a|||. Inserting accepts one position more than
  // there are languages, here 4, which appends.
  const TCase cases[] = {
      {"move 1 to 3", [](TqkCustomLang& l) { l.MoveLanguage(1, 3); }, Lines({u"B", u"C", u"A"}),
       Lines({u"Label1|b|c|a|", u"Short|||a|"}), Lines({u"Button1|hb|hc|ha|"}), u"IDS_1|sb|sc|sa|",
       u"200|300|100|", u"sc"},
      {"move 3 to 2", [](TqkCustomLang& l) { l.MoveLanguage(3, 2); }, Lines({u"A", u"C", u"B"}),
       Lines({u"Label1|a|c|b|", u"Short|a|||"}), Lines({u"Button1|ha|hc|hb|"}), u"IDS_1|sa|sc|sb|",
       u"100|300|200|", u"sc"},
      {"move 2 to 2", [](TqkCustomLang& l) { l.MoveLanguage(2, 2); }, Lines({u"A", u"B", u"C"}),
       Lines({u"Label1|a|b|c|", u"Short|a|||"}), Lines({u"Button1|ha|hb|hc|"}), u"IDS_1|sa|sb|sc|",
       u"100|200|300|", u"sb"},
      {"delete 2", [](TqkCustomLang& l) { l.DeleteLanguage(2); }, Lines({u"A", u"C"}),
       Lines({u"Label1|a|c|", u"Short|a||"}), Lines({u"Button1|ha|hc|"}), u"IDS_1|sa|sc|", u"100|300|", u"sc"},
      {"delete 1", [](TqkCustomLang& l) { l.DeleteLanguage(1); }, Lines({u"B", u"C"}),
       Lines({u"Label1|b|c|", u"Short|||"}), Lines({u"Button1|hb|hc|"}), u"IDS_1|sb|sc|", u"200|300|", u"sc"},
      {"insert at 1", [](TqkCustomLang& l) { l.InsertLanguage(1, u"Deutsch"); },
       Lines({u"Deutsch", u"A", u"B", u"C"}), Lines({u"Label1||a|b|c|", u"Short||a|||"}),
       Lines({u"Button1||ha|hb|hc|"}), u"IDS_1||sa|sb|sc|", u"|100|200|300|", u"sa"},
      {"insert at the end", [](TqkCustomLang& l) { l.InsertLanguage(4, u"Deutsch"); },
       Lines({u"A", u"B", u"C", u"Deutsch"}), Lines({u"Label1|a|b|c||", u"Short|a||||"}),
       Lines({u"Button1|ha|hb|hc||"}), u"IDS_1|sa|sb|sc||", u"100|200|300||", u"sb"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new container for each case, because every edit starts from the same three languages.
    TThreeLanguages f;
    // Language 2 is active before the edit, so the later checks can tell the kept number from the
    // text that now stands at that position.
    f.Lang->SetActiveLanguage(2);
    c.edit(*f.Lang);
    EXPECT_EQ(Shown(*f.Lang->LangNames()), c.names);
    EXPECT_EQ(f.Lang->NumOfLanguages(), static_cast<int>(c.names.size()));
    EXPECT_EQ(Shown(*f.Lang->Captions()), c.captions);
    EXPECT_EQ(Shown(*f.Lang->Hints()), c.hints);
    EXPECT_EQ(Shown(*f.Lang->Strings()), std::vector<String>{c.strings});
    EXPECT_EQ(f.Extended(), c.extended);
    // Neither the active language nor its name is touched.
    EXPECT_EQ(f.Lang->ActiveLanguage(), 2);
    // The name stays B even where position 2 now holds another language, as after moving 1 to 3,
    // when the names read B, C, A.
    EXPECT_EQ(f.Lang->Language(), u"B");
    // The lookup follows the position, not the former language: once language 2 is deleted,
    // position 2 holds the old third value, sc.
    EXPECT_EQ(f.Lang->GetText(u"IDS_1"), c.lookup);
  }
}

// A position outside the languages is refused before any list changes, and
// the last language cannot be deleted.
TEST(LanguageEditing, BadPositionsChangeNothing) {
  struct TCase {
    const char* name;
    std::function<void(TqkCustomLang&)> edit;
  };
  // With three languages, moves and deletions take positions 1 to 3 and insertions 1 to 4. The
  // cases lie just outside those limits.
  const TCase cases[] = {
      {"move from 0", [](TqkCustomLang& l) { l.MoveLanguage(0, 2); }},
      {"move to 4", [](TqkCustomLang& l) { l.MoveLanguage(1, 4); }},
      {"delete 4", [](TqkCustomLang& l) { l.DeleteLanguage(4); }},
      {"insert at 5", [](TqkCustomLang& l) { l.InsertLanguage(5, u"X"); }},
      {"insert at 0", [](TqkCustomLang& l) { l.InsertLanguage(0, u"X"); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TThreeLanguages f;
    EXPECT_THROW(c.edit(*f.Lang), EListError);
    EXPECT_EQ(Shown(*f.Lang->LangNames()), Lines({u"A", u"B", u"C"}));
    // Short is still unpadded, so the refusal came before the lists were even normalized.
    EXPECT_EQ(Shown(*f.Lang->Captions()), Lines({u"Label1|a|b|c|", u"Short|a|"}));
    EXPECT_EQ(f.Extended(), u"100|200|300|");
  }

  // A container with a single language. Position 1 is valid here, so the refusal has its own
  // exception type, ELanguageError instead of EListError.
  TForm form(nullptr);
  auto* single = new TqkLang(&form);
  SetLines(*single->Captions(), {u"Label1|a|"});
  EXPECT_THROW(single->DeleteLanguage(1), ELanguageError);
  EXPECT_EQ(single->NumOfLanguages(), 1);
  EXPECT_EQ(Shown(*single->Captions()), Lines({u"Label1|a|"}));
}

// A linked container has no lists of dialog captions and locales to edit:
// its copies keep their values.
TEST(LanguageEditing, ALinkedContainerSkipsTheListsItDoesNotPublish) {
  TForm form(nullptr);
  auto* linked = new TqkLangLinked(&form);
  linked->SetNumOfLanguages(2);
  SetLines(*linked->Captions(), {u"Label1|a|b|"});
  SetLines(*linked->Locales(), {u"CurrencyString|$|€|"});
  // Captions swap their values, while the locale line keeps $ before €.
  linked->MoveLanguage(1, 2);
  EXPECT_EQ(Shown(*linked->Captions()), Lines({u"Label1|b|a|"}));
  EXPECT_EQ(Shown(*linked->Locales()), Lines({u"CurrencyString|$|€|"}));
}

}  // namespace
}  // namespace qk
