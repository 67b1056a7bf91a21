// The settings components: the recent-files rule, and a window's settings
// surviving a restart in a temporary config folder, restored in their
// order, with damaged or unreadable files giving the defaults.
#include "app/formstorage.h"
#include "app/mrumanager.h"
#include "app/settingsfile.h"
#include "app/shellforms.h"
#include "platform/core/classregistry.h"
#include "platform/core/published.h"
#include "platform/core/utf.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/forms.h"
#include "platform/streams/formresources.h"
#include "runtime/langdispatcher.h"
#include "support/environment.h"
#include "support/tempdir.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace qk::test {
namespace {

using ::testing::HasSubstr;
using Lines = std::vector<String>;

// Tries the recent-files list on its own, then a small form, built from a text resource, whose
// storage component keeps its values in an ini file under a temporary folder. The form tests work
// in a cycle: put a file in place or change a running form, call Start, which shows a fresh form
// and so restores it, compare the outcome, then Close and read the file back. The form's event
// handlers write to Log, so the order of restoring can be compared as a plain list of lines.
// Errors gathers the exceptions that reach the application's handler.
Lines LinesOf(const TStrings& list) {
  Lines lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}

// The list runs from newest to oldest, and names are compared with their letter case. The four
// additions give a, then b a, then A b a; the last one finds /src/a.pas at the end and moves it to
// the front, giving a A b. That move takes a removal and an insertion inside the list but must
// raise just one change event, hence 4.
TEST(RecentFiles, ANameAlreadyThereMovesUpAndOneInOtherLetterCaseIsAnotherFile) {
  TMRUManager mru(nullptr);
  int changes = 0;
  mru.OnChange = [&](TObject*) { ++changes; };
  for (const char16_t* name : {u"/src/a.pas", u"/src/b.pas", u"/src/A.PAS", u"/src/a.pas"}) mru.Strings()->Add(name);
  EXPECT_EQ(LinesOf(*mru.Strings()), Lines({u"/src/a.pas", u"/src/A.PAS", u"/src/b.pas"}));
  EXPECT_EQ(changes, 4) << "one change event per addition";
}

// The manager is used with the capacity it is created with, which is 10. The names run from unit0
// to unit10, so adding unit10 pushes out unit0 and leaves unit1 at index 9.
TEST(RecentFiles, TheEleventhFileDropsTheOldest) {
  TMRUManager mru(nullptr);
  for (int i = 0; i < 11; ++i) mru.Strings()->Add(u"/src/unit" + Utf8ToString(std::to_string(i)) + u".pas");
  ASSERT_EQ(mru.Strings()->Count(), 10);
  EXPECT_EQ(mru.Strings()->Strings(0), u"/src/unit10.pas");
  EXPECT_EQ(mru.Strings()->Strings(9), u"/src/unit1.pas");
  // Lowering the capacity trims a list that is already too long at once, from the old end: of ten
  // names the newest three stay.
  mru.SetCapacity(3);
  EXPECT_EQ(LinesOf(*mru.Strings()), Lines({u"/src/unit10.pas", u"/src/unit9.pas", u"/src/unit8.pas"}));
}

// A window with what the utility's main window stores, read from a text
// resource as the program reads its windows, logging what restoring does.
class TfrmStored : public TForm {
  QK_CLASS(TfrmStored, TForm)
public:
  using TForm::TForm;
  // Logs the stored values as they are when the event fires. Values read from the file show up
  // here only if they were put in before the event, which is what the restart test relies on.
  void FormStorage1RestorePlacement(TObject* Sender) {
    auto storage = As<TFormStorage>(FindComponent(u"FormStorage1"));
    Log.push_back(u"restored values: " + storage->GetStoredValue(u"Language") + u" " +
                  storage->GetStoredValue(u"Delimiter") + u" " + storage->GetStoredValue(u"SaveAsUTF8"));
  }
  // Also runs when the list is restored: once for the whole list, not once per file, and even when
  // there is nothing to restore, as the "recent files: 0" of a first start shows.
  void mruSourceFilesChange(TObject* Sender) {
    Log.push_back(u"recent files: " + Utf8ToString(std::to_string(Mru()->Strings()->Count())));
  }
  // Runs when the index is set from code too, so a stored ItemIndex that is restored through its
  // setter leaves a line in the log.
  void rgSourceTypeClick(TObject* Sender) {
    Log.push_back(u"source type " + Utf8ToString(std::to_string(SourceType()->ItemIndex())));
  }
  // The components come from the text resource, so the form has no fields for them and these
  // accessors look them up by name. The names must match the objects in StoredFormText.
  TFormStorage* Storage() { return As<TFormStorage>(FindComponent(u"FormStorage1")); }
  TMRUManager* Mru() { return As<TMRUManager>(FindComponent(u"mruSourceFiles")); }
  TRadioGroup* SourceType() { return As<TRadioGroup>(FindComponent(u"rgSourceType")); }
  TOpenDialog* OpenDialog() { return As<TOpenDialog>(FindComponent(u"odSourceFile")); }
  TqkLangDispatcher* Dispatcher() { return As<TqkLangDispatcher>(FindComponent(u"qkLangDispatcher1")); }
  // Events in the order they happened since Start cleared the list, just before the form was
  // shown.
  Lines Log;
};

// Publishes the handlers under the names the resource text uses for its events, such as OnClick =
// rgSourceTypeClick. A handler renamed here must be renamed in StoredFormText as well.
QK_IMPLEMENT_CLASS(TfrmStored, Method(u"FormStorage1RestorePlacement", &TfrmStored::FormStorage1RestorePlacement),
                   Method(u"mruSourceFilesChange", &TfrmStored::mruSourceFilesChange),
                   Method(u"rgSourceTypeClick", &TfrmStored::rgSourceTypeClick))

const char* const StoredFormText = R"(object frmStored: TfrmStored
  Left = 100
  Top = 80
  Width = 528
  Height = 600
  object rgSourceType: TRadioGroup
    Items.Strings = (
      '&Pascal'
      '&C++')
    ItemIndex = 0
    OnClick = rgSourceTypeClick
  end
  object rgPASComments: TRadioGroup
    Items.Strings = (
      '(*...*)'
      '{...}')
    ItemIndex = 0
  end
  object odSourceFile: TOpenDialog
    FilterIndex = 3
  end
  object qkLangDispatcher1: TqkLangDispatcher
    NumOfLanguages = 3
  end
  object qkLang1: TqkLang
    NumOfLanguages = 3
    LangDispatcher = qkLangDispatcher1
  end
  object FormStorage1: TFormStorage
    IniSection = 'RecoverStrings'
    Options = [fpPosition]
    StoredProps.Strings = (
      'odSourceFile.FilterIndex'
      'rgPASComments.ItemIndex'
      'rgSourceType.ItemIndex'
      'qkLangDispatcher1.ActiveLanguage')
    StoredValues = <
      item
        Name = 'Delimiter'
        Value = '~!@#'
      end
      item
        Name = 'Language'
        Value = 'English'
      end
      item
        Name = 'SaveAsUTF8'
        Value = 'False'
      end>
    OnRestorePlacement = FormStorage1RestorePlacement
  end
  object mruSourceFiles: TMRUManager
    IniStorage = FormStorage1
    OnChange = mruSourceFilesChange
  end
end
)";

// Gives each test its own empty config folder and points XDG_CONFIG_HOME at it, so no test reads
// or changes the settings of the user who runs it.
class Settings : public ::testing::Test {
protected:
  void SetUp() override {
    // The classes and the form's resource have to be registered before the first Start, because
    // creating a TfrmStored looks up its design by class name.
    RegisterShellForms();
    RegisterClass<TfrmStored>();
    RegisterFormResource(u"TfrmStored", StoredFormText);
    Application()->OnException = [this](TObject*, const Exception& e) { Errors.push_back(e.Message()); };
  }
  void TearDown() override {
    // The handler captures this fixture, so it has to be taken off the application, which outlives
    // the test.
    Application()->OnException = nullptr;
    UnregisterFormResource(u"TfrmStored");
  }

  // A new window, shown (which restores its settings).
  static std::unique_ptr<TfrmStored> Start() {
    // make_unique runs only the constructor, so AfterConstruction is called by hand. The log is
    // cleared after it and before Show, so that it holds what restoring does and not what loading
    // the design may have triggered.
    auto form = std::make_unique<TfrmStored>(nullptr);
    form->AfterConstruction();
    form->Log.clear();
    form->Show();
    return form;
  }

  std::filesystem::path IniPath() const { return FConfig.Path() / "Brelmark" / "TqkLang.ini"; }
  Lines Errors;

private:
  // Declared before the environment variable, whose initialiser needs the folder's path. Members
  // are destroyed in reverse order, so the variable object goes while the folder is still there.
  TempDir FConfig;
  TEnvironment FConfigVariable{"XDG_CONFIG_HOME", FConfig.Path().string()};
};

TEST_F(Settings, TheFileLivesInTheConfigFolder) {
  EXPECT_EQ(StringToUtf8(SettingsFileName()), IniPath().string());
  // The second call must give another path than the first, so the variable has to be read on each
  // call and not remembered. Without it the folder is .config in HOME, which must be set for this
  // test.
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(StringToUtf8(SettingsFileName()), std::string(std::getenv("HOME")) + "/.config/Brelmark/TqkLang.ini");
}

TEST_F(Settings, AFirstStartHasTheDefaultsAndClosingCreatesTheFolderAndFile) {
  auto form = Start();
  // With no file there is no stored source type to set, so no click is logged; the list and the
  // event still report.
  EXPECT_EQ(form->Log, Lines({u"recent files: 0", u"restored values: English ~!@# False"}));
  EXPECT_EQ(form->OpenDialog()->FilterIndex(), 3);
  EXPECT_EQ(form->Dispatcher()->ActiveLanguage(), 1);
  EXPECT_EQ(form->Left(), 100);
  // Starting alone must leave no trace on disk; the folder appears only when closing saves.
  ASSERT_FALSE(std::filesystem::exists(IniPath().parent_path()));
  form->Close();
  EXPECT_TRUE(Errors.empty());
  const std::string text = ReadFile(IniPath());
  // A property is stored under its path with the dot turned into an underscore. NormPos holds
  // left, top, right and bottom, not the size: 100 + 528 = 628 and 80 + 600 = 680. The lines are
  // looked for one by one, so their order in the file does not matter.
  for (const char* line : {"[RecoverStrings]", "odSourceFile_FilterIndex=3", "rgPASComments_ItemIndex=0",
                           "rgSourceType_ItemIndex=0", "qkLangDispatcher1_ActiveLanguage=1", "Delimiter=~!@#",
                           "Language=English", "SaveAsUTF8=False", "NormPos=100,80,628,680"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

TEST_F(Settings, EverythingSurvivesARestartAndIsRestoredInOrder) {
  {
    // The inner block destroys the first form, so the second one can know these values only from
    // the file.
    auto form = Start();
    // The names are picked to be hard to store: one begins with a space that trimming would lose,
    // two differ only in letter case, and one needs UTF-8.
    for (const char16_t* name :
         {u" /src/spaced.pas", u"/src/a.pas", u"/src/b.pas", u"/src/A.PAS", u"/src/Привет.cpp"})
      form->Mru()->Strings()->Add(name);
    form->SourceType()->SetItemIndex(1);
    form->OpenDialog()->SetFilterIndex(2);
    form->Dispatcher()->SetActiveLanguage(3);
    form->Storage()->SetStoredValue(u"Language", u"Deutsch");
    form->Storage()->SetStoredValue(u"Delimiter", u"'|'");  // quotes the reader would take away
    form->Storage()->SetStoredValue(u"SaveAsUTF8", u"True");
    // Width and height are given here, while the file and BoundsRect hold edges: 40 + 500 = 540
    // and 30 + 560 = 590.
    form->SetBounds(40, 30, 500, 560);
    form->Close();
  }
  auto form = Start();
  EXPECT_EQ(form->Log, Lines({u"recent files: 5", u"source type 1", u"restored values: Deutsch '|' True"}))
      << "position, recent files, stored properties (their setters run), stored values, then the event";
  EXPECT_EQ(LinesOf(*form->Mru()->Strings()),
            Lines({u"/src/Привет.cpp", u"/src/A.PAS", u"/src/b.pas", u"/src/a.pas", u" /src/spaced.pas"}));
  EXPECT_EQ(form->OpenDialog()->FilterIndex(), 2);
  EXPECT_EQ(form->Dispatcher()->ActiveLanguage(), 3);
  EXPECT_EQ(form->BoundsRect(), (TRect{40, 30, 540, 590}));
  EXPECT_TRUE(Errors.empty());
  const std::string text = ReadFile(IniPath());
  EXPECT_NE(text.find("[RecoverStrings\\TfrmStored.mruSourceFiles]"), std::string::npos) << text;
  // Item_0 is the newest file, so the name added last comes first in the section.
  EXPECT_NE(text.find("Item_0=/src/Привет.cpp"), std::string::npos) << "written in UTF-8:\n" << text;
}

// Without a widget set the screen is one 1920 x 1080 monitor.
TEST_F(Settings, AWindowStoredOutOfReachComesBackOntoTheScreen) {
  struct Case {
    const char* stored;
    TRect restored;
  };
  // A stored window keeps its size and is moved just far enough. In the first case it is 500 wide,
  // so its left edge goes to 1920 - 500 = 1420; in the third it is 600 high and its top goes to 0.
  // The second would be 4294967294 wide, which does not fit a 32-bit int, so the size cannot be
  // found by plain int subtraction.
  const Case cases[] = {
      {"2500,100,3000,700", {1420, 100, 1920, 700}},            // on a monitor now gone
      {"-2147483647,0,2147483647,10", {100, 80, 628, 680}},    // no window is that wide: the designed place
      {"300,-2147483000,800,-2147482400", {300, 0, 800, 600}},  // far above
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    std::filesystem::create_directories(IniPath().parent_path());
    // Written anew in each round, because Close at the end of the round before saved the corrected
    // position over it.
    WriteFile(IniPath(), std::string("[RecoverStrings]\nNormPos=") + c.stored + "\n");
    auto form = Start();
    EXPECT_EQ(form->BoundsRect(), c.restored);
    form->Close();
  }
  EXPECT_TRUE(Errors.empty());
}

TEST_F(Settings, RestoringHappensOnTheFirstShowingOnly) {
  // The comma expression creates the folder first and then yields the path, so the folder exists
  // by the time WriteFile opens the file.
  WriteFile((std::filesystem::create_directories(IniPath().parent_path()), IniPath()),
            "[RecoverStrings]\nrgSourceType_ItemIndex=1\n");
  auto form = Start();
  // Now differs from the 1 in the file. If the second Show restored again, the index would jump
  // back to 1 and the user's change would be lost.
  form->SourceType()->SetItemIndex(0);
  form->Hide();
  form->Show();
  EXPECT_EQ(form->SourceType()->ItemIndex(), 0);
}

TEST_F(Settings, WrongValuesAreSkippedOneByOneAndDamageGivesDefaults) {
  struct Case {
    const char* title;
    std::string content;
    int filterIndex, sourceType, language, left;
    Lines recent;
  };
  // In the first case only the good source type is taken. Language 9 is beyond the three there
  // are, so 1 stays; one bad number in NormPos discards the whole position, so Left is 100 and not
  // 1; the unknown component is passed over; and Item_2 repeats Item_0, so two names remain. The
  // garbage is built with an explicit length, since a C string would end at its leading zero byte.
  const Case cases[] = {
      {"values of the wrong type",
       "[RecoverStrings]\nodSourceFile_FilterIndex=abc\nrgSourceType_ItemIndex=1\n"
       "qkLangDispatcher1_ActiveLanguage=9\nNormPos=1,2,x,4\n"
       "noSuchButton_Caption=x\n[RecoverStrings\\TfrmStored.mruSourceFiles]\nItem_0=/x.pas\nItem_1=/X.PAS\nItem_2=/x.pas\n",
       3, 1, 1, 100, {u"/x.pas", u"/X.PAS"}},
      {"binary garbage", std::string("\x00\xFF\xFE[Recover\x01Strings\n=\x80\x81\n\x00", 20), 3, 0, 1, 100, {}},
      {"an empty file", "", 3, 0, 1, 100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::filesystem::create_directories(IniPath().parent_path());
    WriteFile(IniPath(), c.content);
    auto form = Start();
    EXPECT_EQ(form->OpenDialog()->FilterIndex(), c.filterIndex);
    EXPECT_EQ(form->SourceType()->ItemIndex(), c.sourceType);
    EXPECT_EQ(form->Dispatcher()->ActiveLanguage(), c.language);
    EXPECT_EQ(form->Left(), c.left);
    EXPECT_EQ(LinesOf(*form->Mru()->Strings()), c.recent);
    // No case stores a delimiter, so the value from the design must hold whatever else the file
    // contains.
    EXPECT_EQ(form->Storage()->GetStoredValue(u"Delimiter"), u"~!@#");
  }
}

TEST_F(Settings, OtherToolsSectionsStayAndAttachedNumbersGo) {
  std::filesystem::create_directories(IniPath().parent_path());
  WriteFile(IniPath(),
            "[OtherTool]\nKeep=me\n[RecoverStrings\\TfrmStored.mruSourceFiles]\nItem_0=/a.pas\nUser_0=7\n");
  // The temporary form lives until the end of this statement, so it is restored, saved and
  // destroyed here. Saving rewrites the form's own sections, which drops User_0, and must carry
  // over sections it knows nothing about.
  Start()->Close();
  const std::string text = ReadFile(IniPath());
  EXPECT_NE(text.find("[OtherTool]"), std::string::npos);
  EXPECT_NE(text.find("Keep=me"), std::string::npos);
  EXPECT_NE(text.find("Item_0=/a.pas"), std::string::npos);
  EXPECT_EQ(text.find("User_0"), std::string::npos) << text;
}

TEST_F(Settings, AnUnreadableFileGivesDefaultsAndASaveThatFailsIsSaidOnStandardError) {
  // A folder where the file should be: it can be neither read nor replaced.
  std::filesystem::create_directories(IniPath());
  auto form = Start();
  EXPECT_EQ(form->OpenDialog()->FilterIndex(), 3);
  // The capture begins after Start, so the text compared below comes from closing alone. Errors,
  // checked after it, covers the failed read at the start as well.
  testing::internal::CaptureStderr();
  form->Close();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(Errors.empty()) << "no box that would hold the closing window";
  // The last line is the system's own text for the error, which tells the user why the path cannot
  // be written.
  EXPECT_THAT(said, HasSubstr(": the settings were not saved: Unable to write to " + IniPath().string() +
                                  "\nIs a directory\n"));
  EXPECT_FALSE(form->Visible()) << "the window closes all the same";
  EXPECT_TRUE(std::filesystem::is_directory(IniPath())) << "nothing was written over it";
}

}  // namespace
}  // namespace qk::test
