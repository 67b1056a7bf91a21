/*
 * Loads strings of the program while a container holds the resource string hook, and checks which
 * text comes back. The fixture fills the module's string table and the container's Strings list; a
 * test then takes the hook, chooses a language and loads. A string is found by its text in the
 * resource language or, up to ResStringIDLimit, first by an IDS_RES_ key with its number. The hook
 * and the limit are shared by the whole process, so the fixture resets both after each test.
 */
#include "runtime/resourcetranslation.h"

#include "platform/forms/forms.h"
#include "runtime/langdispatcher.h"
#include "runtime_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace qk {
namespace {

using test::SetLines;

// The program's own strings (numbers of its string table) and one declared
// in code, written in language 1.
constexpr int SClose = 4201;
// In the string table but without a line in Strings, so it is shown untranslated.
constexpr int SUnknown = 4202;
// Has a text but no IDS_RES_4203 line, which makes its lookup by number fail.
constexpr int SMissing = 4203;
constexpr int SFilesFound = 4204;

// The static makes the declaration run once, at the first call, so all loads use the same record.
const TResStringRec& SOpenFile() {
  static const TResStringRec rec = DeclareResourceString(u"Open file");
  return rec;
}

// A main form whose container translates the program's resource strings.
class ResourceTranslationTest : public ::testing::Test {
protected:
  // Close is listed twice with different German texts, so the result tells how it was found:
  // "Schließen" by text, "Fenster schließen" by number. The empty third texts cover a match
  // without a translation.
  ResourceTranslationTest() {
    MainInstance().AddString(SClose, u"Close");
    MainInstance().AddString(SUnknown, u"Nobody translated me");
    MainInstance().AddString(SMissing, u"Missing");
    MainInstance().AddString(SFilesFound, u"%d files found");
    Lang->SetNumOfLanguages(3);
    SetLines(*Lang->Strings(), {u"IDS_1|Open file|Datei öffnen|Открыть файл|", u"IDS_2|Close|Schließen||",
                                u"IDS_3|%d files found|%d Dateien gefunden||", u"IDS_RES_4201|Close window|Fenster schließen||",
                                u"IDS_4|Save As|||"});
    Lang->UpdateStrCollections();  // as the end of loading does
    Lang->SetHandleResourceStrings(true);
  }
  // This runs before the members are destroyed, so no load can reach the container while it is
  // being taken down.
  ~ResourceTranslationTest() override {
    SetResStringLoader(nullptr);
    ResStringIDLimit = 0;
  }

  // Must be declared before Lang, whose initializer uses it. The form owns the container and
  // deletes it, so Lang is a plain pointer that is no longer valid once Form is reset.
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TqkLang* Lang = new TqkLang(Form.get());
};

TEST_F(ResourceTranslationTest, TheResourceLanguageIsShownAsItIs) {
  Lang->TakeResourceStringHook();
  EXPECT_EQ(ResourceStringsHookHolder(), Lang);
  EXPECT_EQ(LoadResString(SOpenFile()), u"Open file");
  Lang->SetResourceLanguageIndex(2);
  Lang->SetActiveLanguage(2);
  EXPECT_EQ(LoadResString(SOpenFile()), u"Open file");  // no lookup: taken as written in language 2
}

TEST_F(ResourceTranslationTest, EveryLoadIsTranslatedByItsText) {
  Lang->TakeResourceStringHook();
  Lang->SetActiveLanguage(2);
  EXPECT_EQ(LoadResString(SOpenFile()), u"Datei öffnen");
  EXPECT_EQ(LoadStr(SClose), u"Schließen");
  // The format is translated before the number is filled in; "3 files found" would match no line.
  EXPECT_EQ(FmtLoadStr(SFilesFound, {3}), u"3 Dateien gefunden");
  EXPECT_EQ(LoadStr(SUnknown), u"Nobody translated me");
  Lang->SetActiveLanguage(3);
  EXPECT_EQ(LoadResString(SOpenFile()), u"Открыть файл");
  EXPECT_EQ(LoadStr(SClose), u"Close");  // matched, but not translated into language 3
}

TEST_F(ResourceTranslationTest, LowIdentifiersAreLookedUpByIDFirst) {
  Lang->TakeResourceStringHook();
  Lang->SetActiveLanguage(2);
  // The limit is inclusive: 4201 itself is still looked up by number.
  ResStringIDLimit = SClose;
  EXPECT_EQ(LoadStr(SClose), u"Fenster schließen");
  EXPECT_EQ(LoadResString(SOpenFile()), u"Datei öffnen");  // above the limit: by text
  Lang->SetActiveLanguage(3);
  EXPECT_EQ(LoadStr(SClose), u"Close");  // no IDS_RES text, no text match in language 3
}

TEST_F(ResourceTranslationTest, AMissingIDOfTheHolderRaisesFromTheLoadWithoutLoopingOnItsMessage) {
  Lang->TakeResourceStringHook();
  Lang->SetActiveLanguage(2);
  Lang->SetDoRaiseExceptions(true);
  ResStringIDLimit = 65535;  // covers the not-found message's own identifier too
  // Caught by hand because the message matters too: it must name the key that was looked up.
  try {
    LoadStr(SMissing);
    ADD_FAILURE() << "no error";
  } catch (const ELanguageError& e) {
    EXPECT_EQ(e.Message(), u"String identifier \"IDS_RES_4203\" not found!");
  }
  EXPECT_EQ(LoadStr(SClose), u"Fenster schließen");  // the next load translates again
}

// The list holds a backslash and a "t", the program a real tab. With UsedInCPP they match, and the
// translation comes back with a real tab. Test mode flips the case only of what has no
// translation: "Save As" becomes "sAVE aS", while "Wert" stays.
TEST_F(ResourceTranslationTest, TestModeAndCEscapesApplyToTranslatedResourceStrings) {
  SetLines(*Lang->Strings(), {uR"(IDS_1|Name:\tValue|Name:\tWert||)", u"IDS_4|Save As|||"});
  // The lines were replaced after the fixture's own call, so the lookup has to be built again.
  Lang->UpdateStrCollections();
  Lang->UsedInCPP = true;
  auto dispatcher = new TqkLangDispatcher(Form.get());
  dispatcher->SetNumOfLanguages(Lang->NumOfLanguages());  // linking takes the dispatcher's count
  Lang->SetLangDispatcher(dispatcher);
  dispatcher->TestModeInfo()->SetKind(tmkFlipCase);
  dispatcher->TestModeInfo()->SetActive(true);
  Lang->TakeResourceStringHook();
  Lang->SetActiveLanguage(2);
  MainInstance().AddString(4205, u"Name:\tValue");
  MainInstance().AddString(4206, u"Save As");
  EXPECT_EQ(LoadStr(4205), u"Name:\tWert");
  EXPECT_EQ(LoadStr(4206), u"sAVE aS");
}

// A container without an owner can't take the hook, and a second one can't take it from the
// holder. It becomes free only when the holder is destroyed, whether with its form or by a direct
// delete, and the next one must then ask for it again.
TEST_F(ResourceTranslationTest, OneHolderAtATimeAndOnlyAContainerWithAnOwner) {
  TqkLang ownerless(nullptr);
  ownerless.SetHandleResourceStrings(true);
  ownerless.TakeResourceStringHook();
  EXPECT_EQ(ResourceStringsHookHolder(), nullptr);

  TForm secondForm(nullptr);
  auto second = new TqkLang(&secondForm);
  second->SetHandleResourceStrings(true);
  Lang->TakeResourceStringHook();
  second->TakeResourceStringHook();
  EXPECT_EQ(ResourceStringsHookHolder(), Lang);

  Form.reset();  // the holder goes: loads show the module's text
  EXPECT_EQ(ResourceStringsHookHolder(), nullptr);
  EXPECT_EQ(LoadResString(SOpenFile()), u"Open file");
  second->TakeResourceStringHook();
  EXPECT_EQ(ResourceStringsHookHolder(), second);
  delete second;
  EXPECT_EQ(ResourceStringsHookHolder(), nullptr);
}

}  // namespace
}  // namespace qk
