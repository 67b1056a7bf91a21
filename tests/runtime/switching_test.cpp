// Switching a form between its languages: what reaches every kind of
// target, which lists a restricted switch walks, the fall-backs of an empty
// text, fonts, string lists, collection items, locales and the errors that
// stop a switch or do not.
#include "platform/core/formatsettings.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "runtime/langdispatcher.h"
#include "runtime/testmode.h"
#include "runtime_fixture.h"
#include "switch_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace qk::test {
namespace {

using Lines = std::vector<String>;

// What the form shows, in a fixed order.
Lines Shows(const TSwitchForm& f) {
  // The order must match the three expectations below entry by entry. Lists are shown as comma
  // text, so each takes a single entry, and the sorted words appear in sorted order rather than in
  // the order of their translation.
  return {f.Form->Caption(),
          f.Form->Hint(),
          f.Form->Font()->Name(),
          f.lblName->Caption(),
          f.btOK->Caption(),
          f.btOK->Hint(),
          f.btOK->Font()->Name(),
          IntToStr(f.btOK->Font()->Charset()),
          f.memNotes->Lines()->CommaText(),
          f.lbItems->Items()->CommaText(),
          f.words->Words()->CommaText(),
          f.words->Settings()->Lines()->CommaText(),
          f.words->Folder,
          f.words->Settings()->Title,
          f.words->DisplayLabel,
          f.words->Column(0)->Caption,
          f.words->Column(1)->Font()->Name(),
          static_cast<TSwitchColumn*>(f.words->Settings()->Columns()->Items(0))->Caption};
}

// What the form shows in language 1. The eighth entry is the button font's charset as a number: 1
// is DEFAULT_CHARSET, and the other two languages have 0 for ANSI_CHARSET and 204 for
// RUSSIAN_CHARSET.
const Lines English{u"Switching", u"Form hint", u"Segoe UI", u"&Name:", u"Save", u"Saves the file", u"Arial",
                    u"1", u"First,Second", u"Red,Green,Blue", u"apple,pear", u"a,b", u"Documents", u"Options",
                    u"Words", u"Name", u"Arial", u"Title"};
// The label, the first column's caption and two of the font names read as in English, so a switch
// between the two has nothing visible to change there.
const Lines German{u"Umschalten", u"Formularhinweis", u"Segoe UI", u"&Name:", u"Speichern",
                   u"Speichert die Datei", u"Arial", u"0", u"Erste,Zweite", u"Rot,Grün,Blau", u"Apfel,Birne",
                   u"c,d", u"Dokumente", u"Optionen", u"Wörter", u"Name", u"Courier New", u"Titel"};
const Lines Russian{u"Переключение", u"Подсказка формы", u"Segoe UI", u"&Имя:", u"Сохранить",
                    u"Сохраняет файл", u"Verdana", u"204", u"Первая,Вторая", u"Красный,Зелёный,Синий",
                    u"груша,яблоко", u"e,f", u"Документы", u"Настройки", u"Слова", u"Имя", u"Verdana",
                    u"Заголовок"};

// The distinct "Target.Property" a container wrote, sorted.
std::set<String> Written(const TWriteLog& log) {
  // Cuts each record at its first "=", so the text written is dropped. The set also folds repeats:
  // a list that writes three lines, one record for each, counts as one target.
  std::set<String> targets;
  for (const String& write : log.Writes) targets.insert(write.substr(0, write.find(u'=')));
  return targets;
}

// Sets the active language without switching, so that a test can switch
// by hand (the form keeps showing what it showed).
void SetLanguageQuietly(TqkCustomLang& lang, int language) {
  // The number changes while the block holds, so the form's texts stay put until the test calls
  // ChangeLanguage itself. The block is cleared at the end, not restored, so a caller that wants
  // it on must set it afterwards.
  lang.BlockLanguageChanging = true;
  lang.SetActiveLanguage(language);
  lang.BlockLanguageChanging = false;
}

TEST(Switching, AFormSwitchesBetweenThreeLanguagesBothWays) {
  TSwitchForm f;
  int changes = 0;
  f.Lang->OnChangeLanguage = [&](TObject*) { ++changes; };
  // Starting in English, the six steps make every ordered pair of the three languages once: 1-2,
  // 2-3, 3-1, 1-3, 3-2 and 2-1. A text that only switches properly in one direction is caught this
  // way.
  const std::pair<int, const Lines*> steps[] = {{2, &German},  {3, &Russian}, {1, &English},
                                                 {3, &Russian}, {2, &German},  {1, &English}};
  for (auto [language, expected] : steps) {
    f.Lang->SetActiveLanguage(language);
    EXPECT_EQ(Shows(f), *expected) << "language " << language;
  }
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(f.Lang->Captions()->Count(), 3);  // resolved lines all stay
  EXPECT_EQ(f.Lang->Collections()->Count(), 3);
}

// Lines of Latin-1 texts beyond ASCII, which a list packs one byte a
// character, switch as the wide lines do, their fall-backs included.
TEST(Switching, LinesPackedOneByteACharacterSwitchBothWays) {
  TSwitchForm f;
  // The letters stay within one byte, up to U+00FF itself at the end of the French label, the
  // highest character such a line can hold.
  SetLines(*f.Lang->Captions(), {u"lblName|Name of the entry:|Gr\u00F6\u00DFe des Eintrags:|Taille de l'entr\u00E9e \u00FF:|",
                                  u"btOK|Save the whole file|Speichert die ganze Datei \u00C4|Enregistre tout \u00E7a \u00D7|"});
  SetLines(*f.Lang->Hints(), {u"btOK|Saves every single change||Enregistre chaque \u00E9l\u00E9ment|"});
  const struct {
    int Language;
    const char16_t* Name;
    const char16_t* OK;
    const char16_t* Hint;
  } steps[] = {
      {2, u"Gr\u00F6\u00DFe des Eintrags:", u"Speichert die ganze Datei \u00C4", u""},  // no German hint: stays
      {3, u"Taille de l'entr\u00E9e \u00FF:", u"Enregistre tout \u00E7a \u00D7", u"Enregistre chaque \u00E9l\u00E9ment"},
      {1, u"Name of the entry:", u"Save the whole file", u"Saves every single change"},
  };
  for (const auto& step : steps) {
    f.Lang->SetActiveLanguage(step.Language);
    EXPECT_EQ(f.lblName->Caption(), step.Name) << step.Language;
    EXPECT_EQ(f.btOK->Caption(), step.OK) << step.Language;
    EXPECT_EQ(f.btOK->Hint(), step.Hint) << step.Language;
  }
  // The loop has ended in English, so the last call below is a fresh switch to German, now with
  // French, language 3, to step in for a missing text.
  f.Lang->SetUseDefaultLanguage(true);  // an empty German hint falls back to French
  f.Lang->SetDefaultLanguage(3);
  f.Lang->SetActiveLanguage(2);
  EXPECT_EQ(f.btOK->Hint(), u"Enregistre chaque \u00E9l\u00E9ment");
}

// FPropForChange picks the list to walk, and -1 walks them all. The owner's caption and hint are
// written for each kind in the table, even where nothing else is. Targets that are not components
// are logged under their class name, hence TWordSettings.Title and TFont.Name.
TEST(Switching, ARestrictedSwitchWalksOneListButAlwaysTheOwnersTexts) {
  const std::set<String> owner{u"frmSwitch.Caption", u"frmSwitch.Hint"};
  // Works on a copy of the owner's targets, so one case cannot add to the next.
  const auto with = [&](std::initializer_list<const char16_t*> more) {
    std::set<String> targets = owner;
    targets.insert(more.begin(), more.end());
    return targets;
  };
  // FontsApplied is kept apart from Written because a charset is no text and does not show in the
  // log; the button's charset is checked instead.
  struct Case {
    int Kind;
    std::set<String> Written;
    bool FontsApplied;
  };
  const Case cases[] = {
      {0, with({u"btOK.Caption"}), false},
      {1, with({u"btOK.Hint"}), false},
      {2, with({u"words.DisplayLabel"}), false},
      {3, owner, true},
      {4, with({u"memNotes.Lines", u"lbItems.Items", u"words.Words", u"TWordSettings.Lines"}), false},
      {6, owner, false},
      {7, with({u"words.Folder", u"TWordSettings.Title"}), false},
      {8, owner, false},
      {9, with({u"TSwitchColumn.Caption", u"TFont.Name"}), false},
      {10, owner, true},
      {-1,
       with({u"btOK.Caption", u"btOK.Hint", u"words.DisplayLabel", u"memNotes.Lines", u"lbItems.Items",
             u"words.Words", u"TWordSettings.Lines", u"words.Folder", u"TWordSettings.Title",
             u"TSwitchColumn.Caption", u"TFont.Name"}),
       true},
  };
  for (const Case& c : cases) {
    TSwitchForm f;
    // The language is changed quietly so that the form still shows English. With German already on
    // show, equal texts would be skipped and the log would miss them.
    SetLanguageQuietly(*f.Lang, 2);
    bool changed = false;
    f.Lang->OnChangeLanguage = [&](TObject*) { changed = true; };
    // Made after the set-up, so it holds only what the one restricted switch writes.
    TWriteLog log;
    f.Lang->FPropForChange = c.Kind;
    f.Lang->ChangeLanguage();
    EXPECT_EQ(Written(log), c.Written) << "kind " << c.Kind;
    EXPECT_EQ(f.btOK->Font()->Charset(), c.FontsApplied ? ANSI_CHARSET : DEFAULT_CHARSET) << "kind " << c.Kind;
    EXPECT_TRUE(changed) << "kind " << c.Kind;
  }
}

TEST(Switching, OnlyTextsThatDifferAreWrittenExceptTheOwnersOwn) {
  TSwitchForm f;
  f.Lang->SetActiveLanguage(2);
  TWriteLog log;
  // Set anew before the direct call, so that it walks all lists whatever the setter left there.
  f.Lang->FPropForChange = -1;
  // The German entry for the words reads Birne, Apfel, while the sorted list shows Apfel, Birne.
  // The two never compare equal, so both lines are written again, in the entry's order.
  f.Lang->ChangeLanguage();  // everything shows German already
  // A sorted list never shows its comma text in the entry's order, so it
  // takes its lines again.
  EXPECT_EQ(log.Writes, (Lines{u"frmSwitch.Caption=Umschalten", u"frmSwitch.Hint=Formularhinweis",
                               u"words.Words=Birne", u"words.Words=Apfel"}));
}

// The rules apply in this order. The text of the default language comes first, if that is on and
// not empty, and is used as it stands even in test mode. Next, test mode shows the first
// language's text transformed. Last, ttGetDefault takes the first language's text plainly, while
// ttNoChange leaves the control alone. So "One||Drei" gives Drei with default 3 under either type,
// and "One|||" gives One only with ttGetDefault. If the first text is the empty one, test mode has
// nothing to transform and the label keeps "&Name:".
TEST(Switching, AnEmptyTextFallsBackByTheContainersRules) {
  struct Case {
    const char16_t* Line;
    TTranslateType Type;
    int DefaultLanguage;  // 0: UseDefaultLanguage off
    bool TestMode;
    int Active;
    const char16_t* Expected;  // nullptr: the test-mode form of "One"
  };
  const Case cases[] = {
      {u"lblName|One|||", ttNoChange, 0, false, 2, u"&Name:"},
      {u"lblName|One|||", ttGetDefault, 0, false, 2, u"One"},
      {u"lblName|One||Drei|", ttNoChange, 3, false, 2, u"Drei"},
      {u"lblName|One||Drei|", ttGetDefault, 3, false, 2, u"Drei"},
      {u"lblName|One|||", ttNoChange, 3, false, 2, u"&Name:"},
      {u"lblName|One|||", ttNoChange, 0, true, 2, nullptr},
      {u"lblName|One|||", ttGetDefault, 0, true, 2, nullptr},
      {u"lblName|One||Drei|", ttNoChange, 3, true, 2, u"Drei"},
      {u"lblName||Zwei|Drei|", ttNoChange, 0, true, 1, u"&Name:"},
  };
  for (const Case& c : cases) {
    TSwitchForm f;
    TqkLangDispatcher dispatcher(nullptr);
    // Brought to the container's three languages before the two are linked.
    dispatcher.SetNumOfLanguages(3);
    dispatcher.TestModeInfo()->SetActive(c.TestMode);
    f.Lang->SetLangDispatcher(&dispatcher);
    SetLanguageQuietly(*f.Lang, c.Active);
    SetLines(*f.Lang->Captions(), {c.Line});
    f.Lang->SetTranslateType(c.Type);
    f.Lang->SetUseDefaultLanguage(c.DefaultLanguage > 0);
    if (c.DefaultLanguage > 0) f.Lang->SetDefaultLanguage(c.DefaultLanguage);
    f.Lang->FPropForChange = -1;
    f.Lang->ChangeLanguage();
    // The transformed text is asked of the container itself, so the table does not depend on how
    // test mode alters a text.
    const String expected = c.Expected ? String(c.Expected) : f.Lang->ApplyTestMode(u"One");
    EXPECT_EQ(f.lblName->Caption(), expected) << StringToUtf8(c.Line) << " type " << int(c.Type)
                                               << " default " << c.DefaultLanguage << " test " << c.TestMode;
  }
}

TEST(Switching, TestModeTransformsTextsButNeverFontNames) {
  TSwitchForm f;
  TqkLangDispatcher dispatcher(nullptr);
  dispatcher.SetNumOfLanguages(3);
  dispatcher.TestModeInfo()->SetActive(true);
  f.Lang->SetLangDispatcher(&dispatcher);
  SetLines(*f.Lang->Captions(), {u"btOK|Save|||"});
  SetLines(*f.Lang->Fonts(), {u"btOK|Arial|||"});
  // Tahoma is neither the entry's Arial nor a transformed form of it, so a font name written by
  // the switch would show.
  f.btOK->Font()->SetName(u"Tahoma");
  f.Lang->SetActiveLanguage(2);
  EXPECT_EQ(f.btOK->Caption(), f.Lang->ApplyTestMode(u"Save"));
  // Makes sure that ApplyTestMode alters the text at all; otherwise the line before would also
  // hold for a plain "Save".
  EXPECT_NE(f.btOK->Caption(), u"Save");
  EXPECT_EQ(f.btOK->Font()->Name(), u"Tahoma");
}

TEST(Switching, FontsFollowTheirCharsetsAndAControlWithItsParentsFontKeepsIt) {
  struct Case {
    const char16_t* OwnerCharset;
    TFontCharset OwnerExpected;
  };
  // The owner's name must be spelt exactly; a component's may be any case.
  const Case cases[] = {{u"RUSSIAN_CHARSET", RUSSIAN_CHARSET}, {u"russian_charset", DEFAULT_CHARSET}};
  for (const Case& c : cases) {
    TSwitchForm f;
    // Replaces the form's own charset line, the first in the list, with one whose third field is
    // the spelling under test. The delimiter at the end closes that field.
    f.Lang->CharSets()->SetStrings(0, L(u"TfrmSwitch|DEFAULT_CHARSET|ANSI_CHARSET|") + c.OwnerCharset + D);
    f.Lang->SetActiveLanguage(3);
    // With "russian_charset" the form stays at DEFAULT_CHARSET, while the button takes the same
    // spelling.
    EXPECT_EQ(f.Form->Font()->Charset(), c.OwnerExpected) << StringToUtf8(c.OwnerCharset);
    EXPECT_EQ(f.Form->Font()->Name(), u"Segoe UI");
    EXPECT_EQ(f.btOK->Font()->Charset(), RUSSIAN_CHARSET);  // "russian_charset"
    EXPECT_EQ(f.btOK->Font()->Name(), u"Verdana");
    // btPlain's own entry (Courier, GREEK_CHARSET) is passed over: it shows
    // the form's font, which it follows.
    EXPECT_TRUE(f.btPlain->ParentFont());
    EXPECT_EQ(f.btPlain->Font()->Name(), u"Segoe UI");
    EXPECT_EQ(f.btPlain->Font()->Charset(), c.OwnerExpected);
  }
  // A control without a parent to follow keeps the font it has.
  TSwitchForm f;
  f.btPlain->SetParent(nullptr);
  // Read after the button has left its parent, so that the comparison covers the switch alone.
  const String plainFont = f.btPlain->Font()->Name();
  f.Lang->SetActiveLanguage(3);
  EXPECT_TRUE(f.btPlain->ParentFont());
  EXPECT_EQ(f.btPlain->Font()->Name(), plainFont);
  EXPECT_EQ(f.btPlain->Font()->Charset(), DEFAULT_CHARSET);
}

TEST(Switching, StringListsTakeTheirNewLinesInPlace) {
  TSwitchForm f;
  f.memNotes->SetWordWrap(true);
  // Five lines against the entry's three: the switch has to remove the surplus as well as replace
  // texts. Index 1 exists in both, so the selection can be kept.
  SetLines(*f.lbItems->Items(), {u"1", u"2", u"3", u"4", u"5"});
  f.lbItems->SetItemIndex(1);
  TStrings* items = f.lbItems->Items();
  TWriteLog log;
  f.Lang->SetActiveLanguage(2);
  EXPECT_EQ(Shown(*f.lbItems->Items()), (Lines{u"Rot", u"Grün", u"Blau"}));  // five lines become three
  // The list object must remain the same one, with its contents changed in place, so that a
  // pointer taken before the switch stays good.
  EXPECT_EQ(f.lbItems->Items(), items);
  EXPECT_EQ(f.lbItems->ItemIndex(), 1);
  EXPECT_TRUE(f.memNotes->WordWrap());
  EXPECT_EQ(Shown(*f.memNotes->Lines()), (Lines{u"Erste", u"Zweite"}));
  EXPECT_TRUE(f.words->WordList()->Sorted());
  EXPECT_EQ(Shown(*f.words->Words()), (Lines{u"Apfel", u"Birne"}));
  // Every line passes the value hook.
  EXPECT_NE(std::find(log.Writes.begin(), log.Writes.end(), u"lbItems.Items=Grün"), log.Writes.end());

  // The second switch runs with word wrap off, so that a switch forcing it either way fails in one
  // of the two rounds.
  f.memNotes->SetWordWrap(false);
  f.Lang->SetActiveLanguage(3);
  EXPECT_FALSE(f.memNotes->WordWrap());
  EXPECT_EQ(f.lbItems->ItemIndex(), 1);
  EXPECT_EQ(Shown(*f.words->Words()), (Lines{u"груша", u"яблоко"}));
}

// Unlike the other lists, this one is tidied during the switch. When a line goes, the next moves
// into its index and must be looked at there, which is why a good line follows a bad one here. Of
// the ten lines four stay: three that resolve and one that is excluded.
TEST(Switching, TheCollectionsPassRemovesTheLinesThatDoNotResolve) {
  TSwitchForm f;
  // The component has no Columns, so its line would go if it were looked up; exclusion is decided
  // first and keeps it.
  f.Lang->DoNotTranslate()->Add(u"failing");
  SetLines(*f.Lang->Collections(),
           {u"words.Nothing[0].Caption|x|y|z|",            // no such collection: goes
            u"words.Columns[0].Caption|Name|Name|Имя|",     // applied at the index of the removed line
            u"words.Columns[0].Missing|x|y|z|",             // no such item property: goes
            u"words.Columns[1].Missing.Name|x|y|z|",        // no such item object: goes
            u"words.Columns[1].Caption.Name|x|y|z|",        // not an object: goes
            u"words.Columns[1].Font.Missing|x|y|z|",        // no such property of the object: goes
            u"words.Settings.Missing[0].Caption|x|y|z|",    // no such collection of the object: goes
            u"words.Columns[1].Notes|one\r\ntwo|eins\r\nzwei|один\r\nдва|",
            u"words.Settings.Columns[0].Caption|Title|Titel|Заголовок|",
            u"failing.Columns[0].Caption|x|y|z|"});         // not translated: stays
  f.Lang->SetActiveLanguage(2);
  EXPECT_EQ(Shown(*f.Lang->Collections()),
            (Lines{u"words.Columns[0].Caption|Name|Name|Имя|",
                   u"words.Columns[1].Notes|one\r\ntwo|eins\r\nzwei|один\r\nдва|",
                   u"words.Settings.Columns[0].Caption|Title|Titel|Заголовок|",
                   u"failing.Columns[0].Caption|x|y|z|"}));
  EXPECT_EQ(f.words->Column(0)->Caption, u"Name");
  // The break inside the German text parts it into two lines of the target list.
  EXPECT_EQ(Shown(*f.words->Column(1)->Notes()), (Lines{u"eins", u"zwei"}));
  EXPECT_EQ(static_cast<TSwitchColumn*>(f.words->Settings()->Columns()->Items(0))->Caption, u"Titel");
}

// The process-wide formats, put back after each test.
class SwitchingLocales : public ::testing::Test {
protected:
  // FormatSettings is shared by the whole process. The copy in FSaved is taken when the fixture is
  // built, before the test body runs, and is put back even when a check has failed.
  void TearDown() override { FormatSettings = FSaved; }
  TFormatSettings FSaved = FormatSettings;
};

TEST_F(SwitchingLocales, AreAppliedOnlyWithChangeLocales) {
  for (bool changeLocales : {false, true}) {
    // The second round starts from the saved formats again, so nothing carries over from the
    // first.
    FormatSettings = FSaved;
    TSwitchForm f;
    f.Lang->SetChangeLocales(changeLocales);
    SetLines(*f.Lang->Locales(), {u"Short Month Names|Jan,Feb,Mar|Jän,Feb,Mär|Янв,Фев,Мар|",
                                  u"Decimal Separator|.|,|,|", u"Unknown Item|a|b|c|"});
    f.Lang->SetActiveLanguage(2);
    const bool applied = changeLocales;
    // The names are split at the commas and fill the array from its start: Jän goes to index 0 and
    // Mär to index 2. The separator's text is itself a comma and is taken as that character.
    EXPECT_EQ(FormatSettings.ShortMonthNames[0], applied ? u"Jän" : FSaved.ShortMonthNames[0]);
    EXPECT_EQ(FormatSettings.ShortMonthNames[2], applied ? u"Mär" : FSaved.ShortMonthNames[2]);
    EXPECT_EQ(FormatSettings.ShortMonthNames[3], FSaved.ShortMonthNames[3]);  // beyond the names given
    EXPECT_EQ(FormatSettings.DecimalSeparator, applied ? u',' : FSaved.DecimalSeparator);
    // An item name that is not known changes nothing, and its line stays in the list.
    EXPECT_EQ(f.Lang->Locales()->Count(), 3);
  }
}

// A failing text setter does not stop the switch, whichever error it raises. A failing font setter
// stops it unless the error is an EListError. A bad item index in a collection path stops it too,
// where a path that merely leads nowhere just loses its line.
TEST(Switching, ErrorsOfPlainTextsAreSwallowedAndOthersStopTheSwitch) {
  struct Case {
    const char* Name;
    std::function<void(TSwitchForm&)> Arrange;
    const char16_t* Propagated;  // nullptr: the switch completes and OnChangeLanguage fires
  };
  // Builds the arranging step for a given error, which is copied into the setter's hook and so
  // outlives this call. The entry for "failing" stands before that of btOK, so btOK gets its
  // German caption only if the first error was passed over.
  const auto failWith = [](auto error) {
    return [error](TSwitchForm& f) {
      SetLines(*f.Lang->Captions(), {u"failing|a|b|c|", u"btOK|Save|Speichern|Сохранить|"});
      SetLines(*f.Lang->Fonts(), {u"failing|Arial|Tahoma|Verdana|"});
      f.failing->Fail = [error] { throw error; };
    };
  };
  const Case cases[] = {
      {"caption and font setters raising a list error", failWith(EListError(u"list")), nullptr},
      {"caption and font setters raising a conversion error", failWith(EConvertError(u"convert")),
       u"convert"},
      {"an item index that is no number",
       [](TSwitchForm& f) { f.Lang->Collections()->Add(L(u"words.Columns[x].Caption|a|b|c|")); },
       u"'x' is not a valid integer value"},
      {"an item index past a collection behind an object",
       [](TSwitchForm& f) { f.Lang->Collections()->Add(L(u"words.Settings.Columns[5].Caption|a|b|c|")); },
       u"List index out of bounds (5)"},
  };
  for (const Case& c : cases) {
    TSwitchForm f;
    bool changed = false;
    f.Lang->OnChangeLanguage = [&](TObject*) { changed = true; };
    c.Arrange(f);
    String message;
    try {
      f.Lang->SetActiveLanguage(2);
    } catch (const Exception& e) {
      message = e.Message();
    }
    // The message stays empty when nothing was thrown, which is what a case with a null Propagated
    // expects.
    EXPECT_EQ(message, c.Propagated ? String(c.Propagated) : String()) << c.Name;
    EXPECT_EQ(changed, c.Propagated == nullptr) << c.Name;
    EXPECT_EQ(f.btOK->Caption(), u"Speichern") << c.Name;  // applied before the error: stays
    // The number is changed before the texts are, and a switch that breaks off does not take it
    // back.
    EXPECT_EQ(f.Lang->ActiveLanguage(), 2) << c.Name;
  }

  TSwitchForm f;
  // The handler runs last: its error reaches the caller, yet the form already shows Russian
  // throughout.
  f.Lang->OnChangeLanguage = [](TObject*) { throw Exception(u"handler"); };
  try {
    f.Lang->SetActiveLanguage(3);
    ADD_FAILURE() << "the handler's error was swallowed";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"handler");
  }
  EXPECT_EQ(Shows(f), Russian);
}

// OnChangeLanguage is the sign of a switch that ran, so its silence is checked for each guard,
// along with the caption and charset the form started with.
TEST(Switching, NothingHappensWithoutAnOwnerWhileAFileIsReadOrWhileBlocked) {
  const std::function<void(TqkLang&)> guards[] = {
      [](TqkLang& lang) { lang.FQKBLoading = true; },
      [](TqkLang& lang) { lang.BlockLanguageChanging = true; },
  };
  for (const auto& guard : guards) {
    TSwitchForm f;
    bool changed = false;
    f.Lang->OnChangeLanguage = [&](TObject*) { changed = true; };
    guard(*f.Lang);
    f.Lang->ChangeLanguage();
    EXPECT_EQ(Shows(f)[0], u"Switching");
    EXPECT_EQ(f.btOK->Font()->Charset(), DEFAULT_CHARSET);
    EXPECT_FALSE(changed);
  }
  // A container without an owner has no form to walk, and it does not fire the event either.
  TqkLang alone(nullptr);
  bool changed = false;
  alone.OnChangeLanguage = [&](TObject*) { changed = true; };
  alone.ChangeLanguage();
  EXPECT_FALSE(changed);
}

TEST(Switching, ExcludedComponentsAndPathsAlreadyHeldExpandedAreLeftAlone) {
  TSwitchForm f;
  // Spelt in capitals on purpose: the excluded name matches lblName in any case.
  f.Lang->DoNotTranslate()->Add(u"LBLNAME");
  SetLines(*f.Lang->Captions(), {u"lblName|a|b|c|", u"btOK|Save|Speichern|Сохранить|"});
  SetLines(*f.Lang->OtherStrings(), {u"words.Folder|../data|../daten|../данные|"});
  // The folder holds the full path that "../daten" stands for. The entry is expanded before it is
  // compared, so the two are equal and the relative text does not replace the full one.
  f.words->Folder = ExpandFileName(u"../daten");
  TWriteLog log;
  f.Lang->SetActiveLanguage(2);
  EXPECT_EQ(f.lblName->Caption(), u"&Name:");
  EXPECT_EQ(f.words->Folder, ExpandFileName(u"../daten"));
  // Shows that the log was recording during this switch, so the absence of words.Folder below
  // means something.
  EXPECT_TRUE(Written(log).count(u"btOK.Caption"));
  EXPECT_FALSE(Written(log).count(u"words.Folder"));
  f.Lang->SetActiveLanguage(3);
  // The Russian path expands to another folder, so it is written, and in the relative form the
  // entry has.
  EXPECT_EQ(f.words->Folder, u"../данные");
}

}  // namespace
}  // namespace qk::test
