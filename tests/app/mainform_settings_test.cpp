// The main window's settings across a restart of the real window in a
// temporary config folder: what the user chose comes back in its order (the
// language first, then the remembered export options), the recent files
// follow their rule, and a damaged file or a value that does not fit gives
// the defaults.
#include "app_fixture.h"

#include "app/formstorage.h"
#include "app/mrumanager.h"
#include "platform/forms/actnlist.h"
#include "runtime/langdispatcher.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace qk::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

// Copies the drop-down list from top to bottom, so that one comparison checks both the entries and
// their order, with the newest file at index 0.
std::vector<String> ItemsOf(const TComboBox& box) {
  std::vector<String> items;
  for (int i = 0; i < box.Items()->Count(); ++i) items.push_back(box.Items()->Strings(i));
  return items;
}

// Gives a run exactly one result. The export needs that, since a run without results leaves
// btCreateQKL disabled.
const std::string OneCall = "x := GetText('IDS_1' (* 'Hello' *));\n";

TEST_F(MainWindowTest, WhatTheUserChoseSurvivesARestart) {
  const String a = Source("a.pas", OneCall);
  const String b = Source("b.pas", OneCall);
  Process(a);
  Process(b);
  FillOptions(Dir.FileName("out.qkl"), u"TfrmMain", u"Deutsch", u"|", u"True");
  Form->btCreateQKL->Click();
  Form->rgPASComments->SetItemIndex(1);
  // Has to come after the runs, because naming a .pas file in the box sets the source type back to
  // 0.
  Form->rgSourceType->SetItemIndex(1);
  // Differs from the default of 3, so a value that was not restored cannot pass for a restored
  // one.
  Form->odSourceFile->SetFilterIndex(2);
  // Left, top, width and height. The rectangle checked after the restart is therefore 40, 30, 40 +
  // 520 = 560 and 30 + 590 = 620.
  Form->SetBounds(40, 30, 520, 590);
  // Russian last, the rows emptied: what comes back below was remembered by
  // the export.
  As<TBasicAction>(Form->FindComponent(u"qkLangChangeLanguage3"))->Execute();
  // Row 0 holds the column titles, so the five options are rows 1 to 5.
  for (int row = 1; row <= 5; ++row) Form->vleQKLOptions->SetCells(1, row, u"");

  Restart();
  EXPECT_EQ(Form->qkLangDispatcher1->ActiveLanguage(), 3);
  EXPECT_EQ(Form->Caption(), u"Восстановление переведенных строк из исходного кода");
  EXPECT_EQ(Form->gbResults->Caption(), u" Результаты (0): ") << "the remembered language keeps the count";
  // Rows 1 and 2 stay empty because the export does not store the file name and the owner type
  // name. The language, delimiter and UTF-8 choice return even though their rows were emptied
  // before the close.
  EXPECT_EQ(Form->vleQKLOptions->Strings()->Text(),
            u"Имя файла QKL:=\r\nИмя типа владельца:=\r\nНазвание языка:=Deutsch\r\nРазделитель:=|\r\n"
            u"Сохранить в UTF-8:=True\r\n")
      << "the remembered options fill rows 3 to 5 after the language switch";
  EXPECT_EQ(Form->rgSourceType->ItemIndex(), 1);
  EXPECT_EQ(Form->rgPASComments->ItemIndex(), 1);
  EXPECT_FALSE(Form->rgPASComments->Enabled()) << "the restored source type ran its click handler";
  EXPECT_EQ(Form->odSourceFile->FilterIndex(), 2);
  EXPECT_EQ(ItemsOf(*Form->edSourceFile), (std::vector<String>{b, a}));
  EXPECT_EQ(Form->BoundsRect(), (TRect{40, 30, 560, 620}));

  // Looks for separate lines rather than comparing the whole text, so the order of the entries and
  // other stored values do not matter here.
  const std::string settings = ReadFile(SettingsPath());
  for (const char* line : {"[RecoverStrings]", "odSourceFile_FilterIndex=2", "rgPASComments_ItemIndex=1",
                           "rgSourceType_ItemIndex=1", "qkLangDispatcher1_ActiveLanguage=3", "Language=Deutsch",
                           "Delimiter=|", "SaveAsUTF8=True", "[RecoverStrings\\TfrmRecoverStrsMain.mruSourceFiles]"})
    EXPECT_THAT(settings, HasSubstr(line));
}

TEST_F(MainWindowTest, AFirstStartShowsTheDefaultsOfTheRememberedOptions) {
  // Makes sure that the values below are real defaults and not left over from an earlier window.
  EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
  EXPECT_EQ(Form->vleQKLOptions->Strings()->Text(),
            u"QKL file name:=\r\nOwner type name:=\r\nLanguage name:=English\r\nDelimiter:=~!@#\r\n"
            u"Save as UTF-8:=False\r\n");
  EXPECT_EQ(Form->odSourceFile->FilterIndex(), 3);
  EXPECT_EQ(Form->edSourceFile->Items()->Count(), 0);
  // Options typed but not exported are not remembered.
  FillOptions(u"", u"", u"Deutsch", u"|", u"True");
  Restart();
  EXPECT_EQ(Form->vleQKLOptions->Cells(1, 3), u"English");
  EXPECT_EQ(Form->vleQKLOptions->Cells(1, 4), u"~!@#");
}

// Follows the list through four runs: a, b and A.PAS give A.PAS, b, a. Running a again moves it to
// the front without a second entry and gives a, A.PAS, b.
TEST_F(MainWindowTest, RecentFilesKeepTenARepeatedNameMovesUpAndOtherLetterCaseIsAnotherFile) {
  const String a = Source("a.pas", OneCall);
  const String b = Source("b.pas", OneCall);
  const String upperA = Source("A.PAS", OneCall);
  Process(a);
  Process(b);
  Process(upperA);
  EXPECT_EQ(ItemsOf(*Form->edSourceFile), (std::vector<String>{upperA, b, a}));
  EXPECT_EQ(Form->edSourceFile->Text(), upperA) << "the box keeps what the user chose";
  // The selection has to follow the file to the top, or the index and the text would name
  // different files.
  EXPECT_EQ(Form->edSourceFile->ItemIndex(), 0);
  Process(a);
  EXPECT_EQ(ItemsOf(*Form->edSourceFile), (std::vector<String>{a, upperA, b}));
  EXPECT_EQ(Form->edSourceFile->Text(), a);

  // One file more than the list holds. The three earlier names and unit0 must drop out.
  std::vector<String> eleven;
  for (int i = 0; i < 11; ++i) eleven.push_back(Source("unit" + std::to_string(i) + ".pas", OneCall));
  for (const String& file : eleven) Process(file);
  Restart();
  // Reads the files newest first, from unit10 down. The end of the range is not included and
  // rend() - 1 stands on unit0, so unit1 is the last of the ten.
  const std::vector<String> newestTen(eleven.rbegin(), eleven.rend() - 1);
  EXPECT_THAT(ItemsOf(*Form->edSourceFile), ElementsAreArray(newestTen));
  // Entries are numbered from 0, so ten files end at Item_9 and Item_10 would be an eleventh.
  EXPECT_THAT(ReadFile(SettingsPath()), Not(HasSubstr("Item_10")));
}

// A recent file picked after a run shows that file, also when the run moved
// the box's selected item to the top.
TEST_F(MainWindowTest, PickingARecentFileAfterARunShowsThatFile) {
  const String a = Source("a.pas", OneCall);
  const String b = Source("b.pas", OneCall);
  const String c = Source("c.pas", OneCall);
  for (const String& file : {a, b, c}) Process(file);
  ASSERT_EQ(ItemsOf(*Form->edSourceFile), (std::vector<String>{c, b, a}));
  // Index 2 is picked twice but names different files: a in the list c, b, a, and b once the run
  // has made it a, c, b. A box that kept its old selection would still show a.
  Form->edSourceFile->Select(2);
  ASSERT_EQ(Form->edSourceFile->Text(), a);
  Form->btProcess->Click();
  ASSERT_EQ(ItemsOf(*Form->edSourceFile), (std::vector<String>{a, c, b}));
  Form->edSourceFile->Select(2);
  EXPECT_EQ(Form->edSourceFile->Text(), b);
}

TEST_F(MainWindowTest, ADamagedFileOrAValueThatDoesNotFitGivesTheDefault) {
  struct Case {
    const char* Title;
    std::function<void()> Damage;
    int FilterIndex, SourceType;
    const char16_t* Language;
  };
  // The returned function keeps its own copy of the text, because it runs later, when the argument
  // is gone. It creates the folder first, since nothing may have been saved there yet.
  auto settingsText = [this](const std::string& text) {
    return [this, text] {
      std::filesystem::create_directories(SettingsPath().parent_path());
      WriteFile(SettingsPath(), text);
    };
  };
  // The first text is built with an explicit length because the zero byte after "Recover" would
  // otherwise end it. In the third case good and bad values stand side by side: the filter abc
  // gives 3, language 9 gives 1 and the broken NormPos gives the design position, while source
  // type 1 and Deutsch are kept.
  const Case cases[] = {
      {"binary garbage", settingsText(std::string("\xFF\xFE[Recover\x00Strings]\n=\x80\n\x00\x01", 20)), 3, 0,
       u"English"},
      {"a folder where the file should be", [this] { std::filesystem::create_directories(SettingsPath()); }, 3, 0,
       u"English"},
      {"values of the wrong type beside good ones",
       settingsText("[RecoverStrings]\nodSourceFile_FilterIndex=abc\nrgSourceType_ItemIndex=1\n"
                    "qkLangDispatcher1_ActiveLanguage=9\nNormPos=1,2,x,4\nLanguage=Deutsch\n"
                    "[RecoverStrings\\TfrmRecoverStrsMain.mruSourceFiles]\nItem_0=\n"),
       3, 1, u"Deutsch"},
      {"a language number below the first", settingsText("[RecoverStrings]\nqkLangDispatcher1_ActiveLanguage=0\n"),
       3, 0, u"English"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    // Removes whatever the case before left at this path, be it a file or a folder. A path that
    // does not exist is no error.
    std::filesystem::remove_all(SettingsPath());
    c.Damage();
    // This start must not save the open window's settings first, or they would replace the damage
    // just written.
    StartAgainUnsaved();
    EXPECT_EQ(Form->odSourceFile->FilterIndex(), c.FilterIndex);
    EXPECT_EQ(Form->rgSourceType->ItemIndex(), c.SourceType);
    EXPECT_EQ(Form->qkLangDispatcher1->ActiveLanguage(), 1);
    EXPECT_EQ(Form->Caption(), u"Recover TqkLang translated strings from source comments");
    EXPECT_EQ(Form->vleQKLOptions->Cells(1, 3), c.Language);
    // No case stores a delimiter, so the default is expected even where the language beside it was
    // read.
    EXPECT_EQ(Form->vleQKLOptions->Cells(1, 4), u"~!@#");
    EXPECT_EQ(Form->BoundsRect().Left, 192) << "the design position";
    // The third case stores an empty Item_0, which must not become a blank entry in the list.
    EXPECT_EQ(Form->edSourceFile->Items()->Count(), 0);
  }
}

}  // namespace
}  // namespace qk::test
