#include "runtime/langdispatcher.h"

#include "platform/core/classregistry.h"
#include "platform/core/rtti.h"
#include "platform/core/utf.h"
#include "platform/forms/forms.h"
#include "platform/streams/componentstreams.h"
#include "runtime_fixture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qk {
namespace {

using test::L;
using test::SetLines;
using test::Shown;

// What happened, in order, across the dispatcher and its containers.
using TLog = std::vector<std::string>;

// A container that logs its switches and the state it sees then.
class TLoggingLang : public TqkLang {
public:
  TLoggingLang(TComponent* owner, std::string name, TLog& log) : TqkLang(owner), FName(std::move(name)), FLog(log) {
    OnLanguageChanging = [this](TObject*, int language, bool& allow) {
      FLog.push_back(FName + " asked " + std::to_string(language));
      allow = !Veto;
    };
  }
  void ChangeLanguage() override {
    FLog.push_back(FName + " switched to " + std::to_string(ActiveLanguage()) +
                   (FDontFireChanging ? " quietly" : ""));
  }
  bool Veto = false;

private:
  std::string FName;
  TLog& FLog;
};

std::vector<String> Names(std::initializer_list<const char16_t*> names) { return {names.begin(), names.end()}; }

void SetNames(TStrings& list, std::initializer_list<const char16_t*> names) {
  list.Clear();
  for (auto name : names) list.Add(name);
}

// A main form with the dispatcher (English, Deutsch, Russian) and its
// container, and a second form whose container links later or at once.
class DispatcherTest : public ::testing::Test {
protected:
  DispatcherTest() {
    Dispatcher = new TqkLangDispatcher(&MainForm);
    TStringList names;
    SetNames(names, {u"English", u"Deutsch", u"Russian"});
    Dispatcher->SetLangNames(&names);
    Dispatcher->OnLanguageChanging = [this](TObject* sender, int language, bool& allow) {
      EXPECT_EQ(sender, Dispatcher);
      Log.push_back("dispatcher asked " + std::to_string(language));
      allow = !DispatcherVeto;
    };
    Dispatcher->OnLanguageChanged = [this](TObject*) { Log.push_back("changed"); };
    Main = new TLoggingLang(&MainForm, "main", Log);
    Main->SetLangDispatcher(Dispatcher);
    About = new TLoggingLang(AboutForm.get(), "about", Log);
    About->SetLangDispatcher(Dispatcher);
    Log.clear();
  }

  void ExpectAllAt(int language, const String& name) {
    EXPECT_EQ(Dispatcher->ActiveLanguage(), language);
    EXPECT_EQ(Dispatcher->Language(), name);
    for (TqkCustomLang* lang : {static_cast<TqkCustomLang*>(Main), static_cast<TqkCustomLang*>(About)}) {
      EXPECT_EQ(lang->ActiveLanguage(), language);
      EXPECT_EQ(lang->Language(), name);
      EXPECT_FALSE(lang->FDontFireChanging);
    }
  }

  TForm MainForm{nullptr};
  std::unique_ptr<TForm> AboutForm = std::make_unique<TForm>(nullptr);
  TqkLangDispatcher* Dispatcher;
  TLoggingLang* Main;
  TLoggingLang* About;
  TLog Log;
  bool DispatcherVeto = false;
};

TEST_F(DispatcherTest, LinkingBringsEachContainerToTheDispatchersLanguages) {
  EXPECT_EQ(Dispatcher->QkLangsCount(), 2);
  EXPECT_EQ(Dispatcher->QkLangs(0), Main);
  EXPECT_EQ(Dispatcher->QkLangs(1), About);
  EXPECT_THROW(Dispatcher->QkLangs(2), EListError);
  for (TqkCustomLang* lang : {static_cast<TqkCustomLang*>(Main), static_cast<TqkCustomLang*>(About)}) {
    EXPECT_EQ(lang->NumOfLanguages(), 3);
    EXPECT_EQ(Shown(*lang->LangNames()), Names({u"English", u"Deutsch", u"Russian"}));
    // Strings, DlgsCaptions and Locales were padded to the three languages.
    EXPECT_EQ(Shown(*lang->DlgsCaptions()).front(), u"Warning|Warning|||");
  }
  ExpectAllAt(1, u"English");
}

TEST_F(DispatcherTest, SwitchingAsksEveryoneOnceThenSwitchesInLinkingOrder) {
  Dispatcher->SetActiveLanguage(2);
  EXPECT_EQ(Log, (TLog{"dispatcher asked 2", "main asked 2", "about asked 2", "main switched to 2 quietly",
                       "about switched to 2 quietly", "changed"}));
  ExpectAllAt(2, u"Deutsch");

  Log.clear();
  Dispatcher->SetActiveLanguage(2);  // the current language: nothing at all
  EXPECT_TRUE(Log.empty());
}

// A veto at either level leaves every language and name as it was; the
// handlers before the vetoing one have run.
TEST_F(DispatcherTest, AVetoAtAnyLevelLeavesEverythingUnchanged) {
  struct TCase {
    const char* vetoer;
    TLog asked;
  };
  const TCase cases[] = {
      {"dispatcher", {"dispatcher asked 3"}},
      {"main", {"dispatcher asked 3", "main asked 3"}},
      {"about", {"dispatcher asked 3", "main asked 3", "about asked 3"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.vetoer);
    Log.clear();
    DispatcherVeto = std::string(c.vetoer) == "dispatcher";
    Main->Veto = std::string(c.vetoer) == "main";
    About->Veto = std::string(c.vetoer) == "about";
    Dispatcher->SetActiveLanguage(3);
    EXPECT_EQ(Log, c.asked);
    ExpectAllAt(1, u"English");
    // The same veto through the language's name.
    Log.clear();
    Dispatcher->SetLanguage(u"Russian");
    EXPECT_EQ(Log, c.asked);
    ExpectAllAt(1, u"English");
  }
}

// A container that refuses the number stops the switch: the dispatcher
// holds the number, the containers before have switched, the name and the
// changed event stay behind, and the quiet flag is cleared all the same.
TEST_F(DispatcherTest, AContainerOutOfRangeStopsTheSwitchHalfWay) {
  auto* third = new TLoggingLang(new TForm(&MainForm), "third", Log);
  third->SetLangDispatcher(Dispatcher);
  // Only About is cut to two languages: the dispatcher pushes counts alone.
  About->SetNumOfLanguages(2);
  Log.clear();
  EXPECT_THROW(Dispatcher->SetLanguage(u"Russian"), ELanguageError);
  EXPECT_EQ(Log, (TLog{"dispatcher asked 3", "main asked 3", "about asked 3", "third asked 3",
                       "main switched to 3 quietly"}));
  EXPECT_EQ(Dispatcher->ActiveLanguage(), 3);
  EXPECT_EQ(Dispatcher->Language(), u"English");
  EXPECT_EQ(Main->ActiveLanguage(), 3);
  EXPECT_EQ(About->ActiveLanguage(), 1);
  EXPECT_EQ(third->ActiveLanguage(), 1);
  EXPECT_FALSE(About->FDontFireChanging);
}

TEST_F(DispatcherTest, AContainerLinkedLateSwitchesAtOnce) {
  Dispatcher->SetDefaultLanguage(3);
  Dispatcher->SetUseDefaultLanguage(true);
  Dispatcher->SetActiveLanguage(2);
  std::vector<TqkCustomLang*> linked;
  Dispatcher->OnLinkToDispatcher = [&](TObject* sender, TqkCustomLang* lang) {
    EXPECT_EQ(sender, Dispatcher);
    EXPECT_EQ(lang->NumOfLanguages(), 3);  // the counts come first
    linked.push_back(lang);
  };
  Log.clear();
  TForm progressForm(nullptr);
  auto* progress = new TLoggingLang(&progressForm, "progress", Log);
  progress->SetLangDispatcher(Dispatcher);
  EXPECT_EQ(linked, std::vector<TqkCustomLang*>{progress});
  EXPECT_EQ(Log, (TLog{"progress asked 2", "progress switched to 2"}));
  EXPECT_EQ(progress->ActiveLanguage(), 2);
  EXPECT_EQ(progress->Language(), u"Deutsch");
  EXPECT_EQ(Shown(*progress->LangNames()), Names({u"English", u"Deutsch", u"Russian"}));
  EXPECT_EQ(progress->DefaultLanguage(), 3);
  EXPECT_TRUE(progress->UseDefaultLanguage());
  EXPECT_EQ(Dispatcher->QkLangs(2), progress);

  // Linking again changes nothing.
  Log.clear();
  Dispatcher->RegisterContainer(progress);
  EXPECT_EQ(Dispatcher->QkLangsCount(), 3);
  EXPECT_TRUE(Log.empty());
}

TEST_F(DispatcherTest, WhileLoadingAContainerTakesTheCountsAndLinksLater) {
  TForm form(nullptr);
  auto* lang = new test::TCountingLang(&form);
  lang->SetNumOfLanguages(2);
  SetLines(*lang->Captions(), {u"Label1|a|b|"});
  Dispatcher->SetDefaultLanguage(2);
  lang->IncludeComponentState(TComponentState{csLoading});
  lang->SetLangDispatcher(Dispatcher);
  EXPECT_EQ(Dispatcher->QkLangsCount(), 2);
  EXPECT_EQ(lang->NumOfLanguages(), 3);  // the field alone: no line was touched
  EXPECT_EQ(lang->DefaultLanguage(), 2);
  EXPECT_EQ(Shown(*lang->Captions()), (std::vector<String>{u"Label1|a|b|"}));
  lang->ExcludeComponentState(TComponentState{csLoading});
}

TEST_F(DispatcherTest, SwitchingChangesWhereTheSettingsWereChanged) {
  // Another way of switching the same languages: the name.
  Dispatcher->SetLanguage(u"rUSSIAN");
  ExpectAllAt(3, u"Russian");
  EXPECT_THROW(Dispatcher->SetLanguage(u"Français"), ELanguageError);
  EXPECT_EQ(Dispatcher->Language(), u"Russian");

  // Default-language settings reach every container; out of range is ignored.
  Dispatcher->SetDefaultLanguage(2);
  Dispatcher->SetDefaultLanguage(4);
  Dispatcher->SetUseDefaultLanguage(true);
  for (TqkCustomLang* lang : {static_cast<TqkCustomLang*>(Main), static_cast<TqkCustomLang*>(About)}) {
    EXPECT_EQ(lang->DefaultLanguage(), 2);
    EXPECT_TRUE(lang->UseDefaultLanguage());
  }
  EXPECT_EQ(Dispatcher->DefaultLanguage(), 2);
}

TEST_F(DispatcherTest, NewNamesRenameEveryContainerOnItsLanguageNumber) {
  Dispatcher->SetActiveLanguage(2);
  Log.clear();
  TStringList names;
  SetNames(names, {u"Englisch", u"Deutsch (Schweiz)", u"Russisch"});
  Dispatcher->SetLangNames(&names);
  EXPECT_TRUE(Log.empty());  // no switch
  ExpectAllAt(2, u"Deutsch (Schweiz)");
  EXPECT_EQ(Shown(*About->LangNames()), Names({u"Englisch", u"Deutsch (Schweiz)", u"Russisch"}));

  // No names at all: one language, named as a new one.
  names.Clear();
  Dispatcher->SetActiveLanguage(1);
  Dispatcher->SetLangNames(&names);
  EXPECT_EQ(Dispatcher->NumOfLanguages(), 1);
  for (TStrings* list : {Dispatcher->LangNames(), Main->LangNames(), About->LangNames()})
    EXPECT_EQ(Shown(*list), Names({u"Language N1"}));
  EXPECT_EQ(About->NumOfLanguages(), 1);
}

TEST_F(DispatcherTest, TheLanguageCountReachesEveryContainer) {
  SetLines(*About->Captions(), {u"Label1|a|b|c|"});
  Dispatcher->SetNumOfLanguages(4);
  EXPECT_EQ(Shown(*Dispatcher->LangNames()), Names({u"English", u"Deutsch", u"Russian", u"Language N4"}));
  EXPECT_EQ(Shown(*Main->LangNames()), Shown(*Dispatcher->LangNames()));
  Dispatcher->SetNumOfLanguages(2);
  EXPECT_EQ(Shown(*About->Captions()), (std::vector<String>{u"Label1|a|b|"}));
  EXPECT_EQ(Main->NumOfLanguages(), 2);
  // Below 1: the dispatcher stores it, its first container refuses it.
  EXPECT_THROW(Dispatcher->SetNumOfLanguages(0), ELanguageError);
  EXPECT_EQ(Dispatcher->NumOfLanguages(), 0);
  EXPECT_EQ(Main->NumOfLanguages(), 2);
}

// However the dispatcher goes, its containers are left without one, and a
// container that goes leaves the dispatcher's list.
TEST(DispatcherLifetime, DestroyingEitherSideUnlinks) {
  enum TDispatcherOwner { SameForm, OtherForm, NoOwner };
  for (TDispatcherOwner where : {SameForm, OtherForm, NoOwner}) {
    SCOPED_TRACE(where);
    auto mainForm = std::make_unique<TForm>(nullptr);
    auto otherForm = std::make_unique<TForm>(nullptr);
    auto* same = new TqkLang(mainForm.get());
    auto* other = new TqkLang(otherForm.get());
    TComponent* owner = where == SameForm ? mainForm.get() : where == OtherForm ? otherForm.get() : nullptr;
    auto* dispatcher = new TqkLangDispatcher(owner);
    same->SetLangDispatcher(dispatcher);
    other->SetLangDispatcher(dispatcher);
    ASSERT_EQ(dispatcher->QkLangsCount(), 2);

    delete other;
    otherForm.reset();  // takes the dispatcher along when it owns it
    if (where == OtherForm) {
      EXPECT_EQ(same->LangDispatcher(), nullptr);
      continue;
    }
    EXPECT_EQ(dispatcher->QkLangsCount(), 1);
    EXPECT_EQ(dispatcher->QkLangs(0), same);
    delete dispatcher;
    EXPECT_EQ(same->LangDispatcher(), nullptr);
  }
}

TEST(DispatcherLifetime, ADispatcherDestroyedAsAMemberDetachesItsContainers) {
  TForm form(nullptr);
  auto* lang = new TqkLang(&form);
  {
    TqkLangDispatcher dispatcher(nullptr);
    lang->SetLangDispatcher(&dispatcher);
    EXPECT_EQ(dispatcher.QkLangsCount(), 1);
  }
  EXPECT_EQ(lang->LangDispatcher(), nullptr);
  // Changing the dispatcher unlinks from the old one.
  TqkLangDispatcher first(nullptr);
  TqkLangDispatcher second(nullptr);
  lang->SetLangDispatcher(&first);
  lang->SetLangDispatcher(&second);
  EXPECT_EQ(first.QkLangsCount(), 0);
  EXPECT_EQ(second.QkLangsCount(), 1);
  lang->SetLangDispatcher(nullptr);
  EXPECT_EQ(second.QkLangsCount(), 0);
}

// A linking container is loaded from FileName when the file exists;
// otherwise it only takes the language.
TEST(DispatcherFileName, ALinkingContainerIsLoadedFromAnExistingFile) {
  test::TempDir folder;
  test::WriteFile(folder.Path("app.qkl"),
                  "[Language names - for internal use only!]\nLanguage_1=One\nLanguage_2=Two\n"
                  "[Captions]\nTForm.TForm=one~!@#two~!@#\n");
  const String existing = folder.FileName("app.qkl");
  struct TCase {
    String fileName;
    bool loaded;
  };
  const TCase cases[] = {{existing, true}, {folder.FileName("missing.qkl"), false}, {String(), false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.fileName));
    TqkLangDispatcher dispatcher(nullptr);
    dispatcher.SetNumOfLanguages(2);
    dispatcher.SetActiveLanguage(2);
    dispatcher.SetFileName(c.fileName);
    TForm form(nullptr);
    auto* lang = new test::TCountingLang(&form);
    lang->SetLangDispatcher(&dispatcher);
    EXPECT_EQ(Shown(*lang->Captions()), c.loaded ? Names({u"TForm|one|two|"}) : Names({}));
    EXPECT_EQ(Shown(*dispatcher.LangNames()), c.loaded ? Names({u"One", u"Two"}) : Names({u"Language N1", u"Language N2"}));
    // Either way the container shows the dispatcher's language once.
    EXPECT_EQ(lang->ActiveLanguage(), 2);
    EXPECT_EQ(lang->Switches, 1);
  }
}

TEST(DispatcherClass, IsRegisteredWithItsPublishedSettings) {
  EXPECT_EQ(GetClass(u"TqkLangDispatcher"), TqkLangDispatcher::StaticClass());
  EXPECT_TRUE(DeclaresOwnClassInfo<TqkLangDispatcher>);
  TqkLangDispatcher dispatcher(nullptr);
  EXPECT_EQ(dispatcher.Language(), u"");
  EXPECT_EQ(Shown(*dispatcher.LangNames()), Names({u"Language N1"}));
  std::vector<String> published;
  for (const TPropInfo* prop : GetPropList(&dispatcher)) published.push_back(prop->Name());
  EXPECT_EQ(published, Names({u"Name", u"Tag", u"ActiveLanguage", u"NumOfLanguages", u"LangNames", u"Language",
                              u"FileName", u"OnLinkToDispatcher", u"TestModeInfo", u"UseDefaultLanguage",
                              u"DefaultLanguage", u"OnLanguageChanging", u"OnLanguageChanged"}));
}

// Read from a form, the values are stored in resource order: the language
// number before the count, without range check or switch.
TEST(DispatcherClass, AFormStreamGivesBackItsSettings) {
  TqkLangDispatcher written(nullptr);
  const String defaults = WriteComponentToText(&written);
  EXPECT_NE(defaults.find(u"ActiveLanguage = 1"), String::npos) << StringToUtf8(defaults);
  EXPECT_NE(defaults.find(u"NumOfLanguages = 1"), String::npos);
  EXPECT_EQ(defaults.find(u"DefaultLanguage"), String::npos);

  TqkLangDispatcher read(nullptr);
  ReadComponentFromText(u"object qkLangDispatcher1: TqkLangDispatcher\n"
                        u"  ActiveLanguage = 2\n"
                        u"  NumOfLanguages = 3\n"
                        u"  LangNames.Strings = (\n    'English'\n    'Deutsch'\n    'Russian')\n"
                        u"  Language = 'Deutsch'\n"
                        u"  UseDefaultLanguage = True\n"
                        u"  DefaultLanguage = 3\n"
                        u"end\n",
                        &read);
  EXPECT_EQ(read.ActiveLanguage(), 2);
  EXPECT_EQ(read.NumOfLanguages(), 3);
  EXPECT_EQ(Shown(*read.LangNames()), Names({u"English", u"Deutsch", u"Russian"}));
  EXPECT_EQ(read.Language(), u"Deutsch");
  EXPECT_TRUE(read.UseDefaultLanguage());
  EXPECT_EQ(read.DefaultLanguage(), 3);
  const String again = WriteComponentToText(&read);
  TqkLangDispatcher copy(nullptr);
  ReadComponentFromText(again, &copy);
  EXPECT_EQ(WriteComponentToText(&copy), again);

  // A name missing from the names is refused while loading too.
  TqkLangDispatcher refused(nullptr);
  EXPECT_THROW(ReadComponentFromText(u"object qkLangDispatcher1: TqkLangDispatcher\n"
                                     u"  LangNames.Strings = (\n    'English')\n"
                                     u"  Language = 'Deutsch'\n"
                                     u"end\n",
                                     &refused),
               Exception);
}

// A count no container takes, read from a form, is refused when the
// container links at the end of the form's loading, as it is at run time;
// nothing is made to its size meanwhile.
TEST(DispatcherClass, AFormWhoseDispatcherCountIsNoCountIsRefusedWhenTheContainerLinks) {
  for (const char16_t* count : {u"0", u"-5", u"70000"}) {
    SCOPED_TRACE(StringToUtf8(count));
    TForm form(nullptr);
    const String text = u"object Form1: TForm\n"
                        u"  object qkLangDispatcher1: TqkLangDispatcher\n"
                        u"    NumOfLanguages = " + String(count) + u"\n"
                        u"  end\n"
                        u"  object qkLang1: TqkLang\n"
                        u"    LangDispatcher = qkLangDispatcher1\n"
                        u"  end\n"
                        u"end\n";
    EXPECT_THROW(ReadComponentFromText(text, &form), ELanguageError);
  }
}

}  // namespace
}  // namespace qk
