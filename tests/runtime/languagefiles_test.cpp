// Loading, merging and saving language files, and picking one language.
#include "form_fixture.h"
#include "runtime_fixture.h"

#include "platform/streams/stream.h"
#include "support/ansi_codepage_guard.h"
#include "support/tempdir.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qk {
namespace {

using test::SetLines;
using test::Shown;

// The list lives only for this call, so later checks of LangNames() also depend on the container
// holding the names itself. The first name given becomes language 1.
void SetNames(TqkCustomLang& lang, std::initializer_list<std::u16string_view> names) {
  TStringList list;
  for (auto name : names) list.Add(String(name));
  lang.SetLangNames(&list);
}

const std::string kThreeLanguages =
    "\xEF\xBB\xBF\r\n"
    "[Language names - for internal use only!]\r\n"
    "Language_1=English\r\nLanguage_2=German\r\nLanguage_3=Russian\r\n"
    "[OPTIONS]\r\nIsUTF8File=1\r\n"
    "[Captions]\r\n"
    "TfrmOrders.Button1=OK~!@#Jawohl~!@#\xD0\x94\xD0\xB0~!@#\r\n"
    "TfrmOrders.Label1=Name~!@#Name-de~!@#\xD0\x98\xD0\xBC\xD1\x8F~!@#\r\n"
    "TfrmOther.Label1=x~!@#y~!@#z~!@#\r\n"
    "[Extended]\r\n"
    "TfrmOrders.Button1.Width=75~!@#80~!@#90~!@#\r\nTfrmOrders.Button1.Width_TypeKind=tkInteger\r\n";

class LanguageFilesTest : public testing::Test {
protected:
  String File(const std::string& name, const std::string& bytes) {
    test::WriteFile(Dir.Path(name), bytes);
    return Dir.FileName(name);
  }
  test::TempDir Dir;
  test::TOrdersForm Form;
};

// Button1 is in both lists and takes the file's OK in place of mine, Button10 is new, and Label1,
// which the file lacks, moves behind them. The form's prefix is taken off the keys on the way in.
TEST_F(LanguageFilesTest, MergeFromStreamPutsTheFilesEntriesFirstAndKeepsTheOthers) {
  SetLines(*Form.Lang->Captions(), {u"Button1|mine|", u"Label1|Name|"});
  TBytesStream file("[Captions]\r\nTfrmOrders.Button1=OK~!@#\r\nTfrmOrders.Button10=Cancel~!@#\r\n");
  EXPECT_TRUE(Form.Lang->MergeFromStream(stCaptions, file));
  EXPECT_EQ(Shown(*Form.Lang->Captions()), (std::vector<String>{u"Button1|OK|", u"Button10|Cancel|", u"Label1|Name|"}));
  EXPECT_FALSE(Form.Lang->FDontChange);
}

TEST_F(LanguageFilesTest, MergeAllFromStreamMergesEveryListTheClassHas) {
  SetLines(*Form.Lang->Hints(), {u"Label1|hint|"});
  TBytesStream file("[Hints]\r\nTfrmOrders.Button1=press~!@#\r\n");
  EXPECT_TRUE(Form.Lang->MergeAllFromStreamDNC(file));
  EXPECT_EQ(Shown(*Form.Lang->Hints()), (std::vector<String>{u"Button1|press|", u"Label1|hint|"}));
}

// Texts move by language name, not by position. The file's order is German, French, english, so
// Jawohl goes to column 2, Oui is dropped since the container has no French, and OK goes to column
// 1 because english matches English here whatever its case.
TEST_F(LanguageFilesTest, MergeFromFilePutsTheFilesLanguagesInTheContainersOrder) {
  SetNames(*Form.Lang, {u"English", u"German"});
  SetLines(*Form.Lang->Captions(), {u"Label1|Name|Name|"});
  const String file = File("order.qkl",
                           "[Language names - for internal use only!]\r\n"
                           "Language_1=German\r\nLanguage_2=French\r\nLanguage_3=english\r\n"
                           "[Captions]\r\nTfrmOrders.Button1=Jawohl~!@#Oui~!@#OK~!@#\r\n");
  EXPECT_TRUE(Form.Lang->MergeFromFile(stCaptions, file));
  EXPECT_EQ(Shown(*Form.Lang->Captions()), (std::vector<String>{u"Button1|OK|Jawohl|", u"Label1|Name|Name|"}));
  EXPECT_EQ(Form.Lang->LangNames()->CommaText(), u"English,German");
}

// The file's text 1 goes to language 2 and its text 2 to language 1. Moving them one after the
// other within the same line would overwrite one before it was read.
TEST_F(LanguageFilesTest, MergeFromFileSwapsTwoLanguages) {
  SetNames(*Form.Lang, {u"English", u"German"});
  const String file = File("swap.qkl",
                           "[Language names - for internal use only!]\r\nLanguage_1=German\r\nLanguage_2=English\r\n"
                           "[Captions]\r\nTfrmOrders.Button1=Jawohl~!@#OK~!@#\r\n");
  EXPECT_TRUE(Form.Lang->MergeFromFile(stCaptions, file));
  EXPECT_EQ(Shown(*Form.Lang->Captions()), std::vector<String>{u"Button1|OK|Jawohl|"});
}

// A merge reports a file it can't find with false and a load with -1; the captions already held
// survive both.
TEST_F(LanguageFilesTest, MergingAMissingFileFailsAndLeavesTheContainerSwitchingAsBefore) {
  SetLines(*Form.Lang->Captions(), {u"Button1|OK|"});
  EXPECT_FALSE(Form.Lang->MergeAllFromFile(Dir.FileName("missing.qkl")));
  EXPECT_FALSE(Form.Lang->FDontChange);
  EXPECT_EQ(Form.Lang->LoadFromFile(stCaptions, Dir.FileName("missing.qkl"), true), -1);
  EXPECT_EQ(Shown(*Form.Lang->Captions()), std::vector<String>{u"Button1|OK|"});
}

TEST_F(LanguageFilesTest, LoadingKeepsTheFlagOfAnOuterBulkLoad) {
  const String file = File("all.qkl", kThreeLanguages);
  // Plays an outer load still running. Each of the three calls must put the flag back to what it
  // found; clearing it would end the outer load's hold on it early.
  Form.Lang->FDontChange = true;
  Form.Lang->LoadAllFromFile(file, true);
  Form.Lang->LoadLanguage(file, u"German");
  Form.Lang->MergeAllFromFile(file);
  EXPECT_TRUE(Form.Lang->FDontChange);
}

// Button10 is missing from the file and so must be gone, unlike after a merge. The file's three
// names raise the language count to 3.
TEST_F(LanguageFilesTest, LoadAllFromFileReplacesEveryListAndTheExtendedTranslations) {
  SetLines(*Form.Lang->Captions(), {u"Button10|Cancel|"});
  Form.Lang->LoadAllFromFile(File("all.qkl", kThreeLanguages), true);
  EXPECT_EQ(Shown(*Form.Lang->Captions()), (std::vector<String>{u"Button1|OK|Jawohl|Да|", u"Label1|Name|Name-de|Имя|"}));
  EXPECT_EQ(Form.Lang->NumOfLanguages(), 3);
  ASSERT_EQ(Form.Lang->ExtendedTranslations()->Count(), 1);
  EXPECT_EQ(Form.Lang->ExtendedTranslations()->Items(0)->Identifier(), u"Button1.Width");
}

// An ANSI file: German in the Western code page, Russian in the Cyrillic
// one, as its CharSets section says. CharSets sorts after Captions, so a
// load that took the lists in their order would decode both before knowing.
const std::string kAnsiGermanRussian =
    "\r\n"
    "[Captions]\r\nTfrmOrders.Button1=Open~!@#\xD6" "ffnen~!@#\xCE\xF2\xEA\xF0\xFB\xF2\xFC~!@#\r\n\r\n"
    "[CharSets]\r\nTfrmOrders.TfrmOrders=DEFAULT_CHARSET~!@#ANSI_CHARSET~!@#RUSSIAN_CHARSET~!@#\r\n\r\n"
    "[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=German\r\nLanguage_3=Russian\r\n\r\n"
    "[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File=0\r\n\r\n"
    "[Strings]\r\nTfrmOrders.IDS_1=Size~!@#Gr\xF6\xDF" "e~!@#\xD0\xE0\xE7\xEC\xE5\xF0~!@#\r\n\r\n";

// One way to read a whole file into a container. Load is a plain function pointer, so the lambdas
// given for it below can't capture anything.
struct WholeFileCase {
  const char* Name;
  void (*Load)(TqkCustomLang& lang, const String& fileName);
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const WholeFileCase& c, std::ostream* out) { *out << c.Name; }

class WholeFileLoadTest : public LanguageFilesTest, public testing::WithParamInterface<WholeFileCase> {};

TEST_P(WholeFileLoadTest, DecodesEveryLanguageOfAFreshContainerWithTheFilesCharacterSets) {
  // Fixes the ANSI code page for the test, so that the result does not hang on the machine's own
  // setting.
  test::AnsiCodePageGuard codePage(1252);
  GetParam().Load(*Form.Lang, File("ansi.qkl", kAnsiGermanRussian));
  // The byte D6 is Ö in the Western code page and CE is the first letter of the Russian text in
  // the Cyrillic one, so each column has to be decoded with its own language's character set.
  EXPECT_EQ(Shown(*Form.Lang->Captions()), std::vector<String>{u"Button1|Open|Öffnen|Открыть|"});
  EXPECT_EQ(Shown(*Form.Lang->Strings()), std::vector<String>{u"IDS_1|Size|Größe|Размер|"});
  // 204 is the Windows value of RUSSIAN_CHARSET.
  EXPECT_EQ(Form.Lang->GetCharsetForLanguage(3), 204);
}

// Loading and merging, by file name or by stream, have to end with the same texts: Captions and
// Strings start out empty, so a merge has nothing to keep in them.
INSTANTIATE_TEST_SUITE_P(
    Files, WholeFileLoadTest,
    testing::Values(
        WholeFileCase{"LoadAllFromFile", [](TqkCustomLang& lang, const String& file) { lang.LoadAllFromFile(file, true); }},
        WholeFileCase{"LoadAllFromFileDNC",
                      [](TqkCustomLang& lang, const String& file) { lang.LoadAllFromFileDNC(file, true); }},
        WholeFileCase{"LoadAllFromStream",
                      [](TqkCustomLang& lang, const String& file) {
                        TFileStream stream(file, fmOpenRead);
                        lang.LoadAllFromStream(&stream, true, false);
                      }},
        WholeFileCase{"MergeAllFromStream",
                      [](TqkCustomLang& lang, const String& file) {
                        TFileStream stream(file, fmOpenRead);
                        lang.MergeAllFromStream(stream);
                      }}),
    [](const auto& info) { return std::string(info.param.Name); });

// Language is what gets asked for; Names and Captions are what the container must hold afterwards.
struct LoadLanguageCase {
  const char* Name;
  String Language;
  std::vector<String> Names;
  std::vector<String> Captions;
};

class LoadLanguageTest : public LanguageFilesTest, public testing::WithParamInterface<LoadLanguageCase> {};

TEST_P(LoadLanguageTest, TakesTheNamedLanguagesTexts) {
  const LoadLanguageCase& c = GetParam();
  SetNames(*Form.Lang, {u"English", u"German"});
  SetLines(*Form.Lang->Captions(), {u"Button1|OK|Okay|"});
  Form.Lang->LoadLanguage(File("three.qkl", kThreeLanguages), c.Language);
  EXPECT_EQ(Shown(*Form.Lang->LangNames()), c.Names);
  EXPECT_EQ(Form.Lang->NumOfLanguages(), static_cast<int>(c.Names.size()));
  EXPECT_EQ(Shown(*Form.Lang->Captions()), c.Captions);
  EXPECT_FALSE(Form.Lang->FDontChange);
}

// German replaces Okay by Jawohl and leaves OK alone; Label1 is new, and its English column stays
// empty although the file has a text for it. Russian is unknown to the container and becomes
// language 3, so Label1 gets two empty columns before its text. With german nothing is found and
// the container stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadLanguageTest,
    testing::Values(LoadLanguageCase{"KnownLanguage", u"German", {u"English", u"German"},
                                     {u"Button1|OK|Jawohl|", u"Label1||Name-de|"}},
                    LoadLanguageCase{"NewLanguage", u"Russian", {u"English", u"German", u"Russian"},
                                     {u"Button1|OK|Okay|Да|", u"Label1|||Имя|"}},
                    // The file's names are compared with regard to case.
                    LoadLanguageCase{"OtherCase", u"german", {u"English", u"German"}, {u"Button1|OK|Okay|"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The file lists Button1 first, yet the form's own entry must end up before it. Its English column
// is empty since only German was asked for.
TEST_F(LanguageFilesTest, LoadLanguageKeepsAFormsOwnNewEntryAtTheTopOfItsList) {
  SetNames(*Form.Lang, {u"English", u"German"});
  SetLines(*Form.Lang->Captions(), {u"Button1|OK|Okay|"});
  Form.Lang->LoadLanguage(File("own.qkl",
                               "[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=German\r\n"
                               "[OPTIONS]\r\nIsUTF8File=1\r\n"
                               "[Captions]\r\nTfrmOrders.Button1=OK~!@#Jawohl~!@#\r\n"
                               "TfrmOrders.TfrmOrders=Orders~!@#Bestellungen~!@#\r\n"),
                          u"German");
  // Anywhere else the cleanup after the load would take it for a component's.
  EXPECT_EQ(Shown(*Form.Lang->Captions()), (std::vector<String>{u"TfrmOrders||Bestellungen|", u"Button1|OK|Jawohl|"}));
}

// With raising left off, the same kind of miss passes silently, as the OtherCase row shows. The
// flag has to be put back on the way out by exception too.
TEST_F(LanguageFilesTest, LoadLanguageRaisesForAMissingLanguageWhenAskedTo) {
  const String file = File("three.qkl", kThreeLanguages);
  Form.Lang->SetDoRaiseExceptions(true);
  EXPECT_EQ(test::MessageRaisedBy([&] { Form.Lang->LoadLanguage(file, u"french"); }), u"french not found in " + file);
  EXPECT_FALSE(Form.Lang->FDontChange);
}

// Only column 2 changes, from 71 to 80; the English 70 stays although the file has 75. The item is
// read through a pointer taken before the load, so the load has to update it in place.
TEST_F(LanguageFilesTest, LoadLanguageByExtFillsOneLanguageOfTheExtendedItems) {
  SetNames(*Form.Lang, {u"English", u"German"});
  TqkExtendedItem* item = Form.Lang->ExtendedTranslations()->Add();
  item->SetIdentifier(u"Button1.Width");
  item->SetValues(test::L(u"70|71|"));
  Form.Lang->LoadLanguageByExt(File("three.qkl", kThreeLanguages), u"German");
  EXPECT_EQ(item->Values(), test::L(u"70|80|"));
}

// The names go to the caller's list alone: the container's own language count stays at 1.
TEST_F(LanguageFilesTest, GetLanguageNamesFromFileGivesTheFilesNames) {
  TStringList names;
  Form.Lang->GetLanguageNamesFromFile(File("three.qkl", kThreeLanguages), names);
  EXPECT_EQ(names.CommaText(), u"English,German,Russian");
  EXPECT_EQ(Form.Lang->NumOfLanguages(), 1);
}

// The file is shared, so another form's key in the same section and a whole foreign section must
// survive the save. The texts with line breaks have to be stored in a way that a load can turn
// back.
TEST_F(LanguageFilesTest, SaveAllToFileKeepsOtherFormsAndReadsBackTheSame) {
  const String file = File("shared.qkl", "[Captions]\r\nTfrmOther.Label1=x~!@#\r\n[Other form]\r\nk=v\r\n");
  SetNames(*Form.Lang, {u"English", u"Russian"});
  Form.Lang->SetStoreAsUTF8(true);
  SetLines(*Form.Lang->Captions(), {u"Button1|OK|Да|"});
  SetLines(*Form.Lang->Strings(), {u"IDS_1|Two\r\nlines|Две\r\nстроки|"});
  Form.Lang->SaveAllToFile(file, u"~!@#");
  const std::string saved = test::ReadFile(Dir.Path("shared.qkl"));
  EXPECT_NE(saved.find("TfrmOther.Label1=x~!@#\r\n"), std::string::npos);
  EXPECT_NE(saved.find("[Other form]\r\nk=v\r\n"), std::string::npos);
  // A single entry means that the save left no helper file behind.
  EXPECT_EQ(test::EntriesIn(Dir.Path()), 1u);

  test::TOrdersForm reader;
  reader.Lang->LoadAllFromFile(file, true);
  EXPECT_EQ(Shown(*reader.Lang->Captions()), Shown(*Form.Lang->Captions()));
  EXPECT_EQ(Shown(*reader.Lang->Strings()), Shown(*Form.Lang->Strings()));
  // A file holds its keys sorted, and is read in that order.
  TStringList dialogs;
  dialogs.Assign(Form.Lang->DlgsCaptions());
  dialogs.Sort();
  EXPECT_EQ(Shown(*reader.Lang->DlgsCaptions()), Shown(dialogs));
}

TEST_F(LanguageFilesTest, AFailedSaveKeepsTheOldFile) {
  const std::string old = "[Captions]\r\nTfrmOrders.Button1=old~!@#\r\n";
  const String file = File("kept.qkl", old);
  // Others may list and enter the directory but not create anything in it, which is what makes the
  // save fail.
  std::filesystem::permissions(Dir.Path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_read |
                                                 std::filesystem::perms::others_exec);
  SetLines(*Form.Lang->Captions(), {u"Button1|new|"});
  // Permission bits would not stop a superuser, so the save runs as an ordinary user.
  const String message = test::AsUnprivilegedUser(
      [&] { return test::MessageRaisedBy([&] { Form.Lang->SaveAllToFile(file, u"~!@#"); }); });
  EXPECT_TRUE(message.starts_with(u"Cannot create file \"" + file + u"\"")) << StringToUtf8(message);
  // The old bytes must be untouched, which rules out emptying the target before the new text can
  // be written.
  EXPECT_EQ(test::ReadFile(Dir.Path("kept.qkl")), old);
  EXPECT_TRUE(test::MessageRaisedBy([&] { Form.Lang->SaveToFile(stCaptions, Dir.FileName("no/such/dir.qkl"), u"~"); })
                  .starts_with(u"Cannot create file"));
}

}  // namespace
}  // namespace qk
