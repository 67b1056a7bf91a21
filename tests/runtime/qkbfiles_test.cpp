// QKB files: the manager's records, the containers' and the dispatcher's
// binary operations, and files that are broken or hostile.
#include "form_fixture.h"
#include "runtime_fixture.h"

#include "langfiles/qkbfile.h"
#include "langfiles/sharedqkbfile.h"
#include "platform/core/classregistry.h"
#include "platform/core/published.h"
#include "platform/streams/componentstreams.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkbfilemanager.h"
#include "runtime/qklnglnk.h"
#include "support/tempdir.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace qk {
namespace test {

// Records are filed under the class name of the container's owner, so a second form class is
// needed to get a second record into a file.
class TfrmQkbSecond : public TForm {
  QK_CLASS(TfrmQkbSecond, TForm)
public:
  using TForm::TForm;
};
QK_IMPLEMENT_CLASS(TfrmQkbSecond)

}  // namespace test

// A container class whose name another registered class already has.
namespace test::clash {
class TqkLangLinked : public TqkLang {
  QK_CLASS(TqkLangLinked, TqkLang)
public:
  using TqkLang::TqkLang;
};
QK_IMPLEMENT_CLASS(TqkLangLinked)
}  // namespace test::clash

namespace {

using namespace std::string_literals;
using test::L;
using test::SetLines;
using test::Shown;

using Lines = std::vector<String>;

class QKBFilesTest : public testing::Test {
protected:
  // Each line holds a name and then one text per language, so Bestellungen is the German caption
  // of the form itself, whose line goes by its class name. Setting two language names also brings
  // the number of languages to 2.
  QKBFilesTest() {
    TStringList names;
    names.SetCommaText(u"English,German");
    Orders.Lang->SetLangNames(&names);
    SetLines(*Orders.Lang->Captions(), {u"TfrmOrders|Orders|Bestellungen|", u"Button1|OK|Jawohl|"});
    SetLines(*Orders.Lang->Hints(), {u"Label1|name|Name|"});
    SetLines(*Orders.Lang->Strings(), {u"IDS_1|Hello|Hallo|"});
    TqkExtendedItem* item = Orders.Lang->ExtendedTranslations()->Add();
    item->SetIdentifier(u"Button1.Width");
    item->SetValues(L(u"75|90|"));
    Second = std::make_unique<test::TfrmQkbSecond>(nullptr);
    Second->SetName(u"frmQkbSecond");
    SecondLang = test::Make<TqkLang>(Second.get(), u"qkLang2");
    SetLines(*SecondLang->Captions(), {u"Label9|Second|Zweite|"});
  }
  String File() const { return Dir.FileName("app.qkb"); }
  // The raw file, for checks of the byte layout and of whether a save changed anything.
  std::string Bytes() const { return test::ReadFile(Dir.Path("app.qkb")); }

  test::TempDir Dir;
  test::TOrdersForm Orders;
  std::unique_ptr<test::TfrmQkbSecond> Second;
  // Owned by Second and destroyed with it.
  TqkLang* SecondLang;
};

// The second form is another object of the same class, so its container finds the record under
// TfrmOrders. StoreAsUTF8 is switched on before saving because it differs from a new container's
// setting and so shows that settings travel along with the lists.
TEST_F(QKBFilesTest, AContainerComesBackWholeIntoAnotherForm) {
  Orders.Lang->SetStoreAsUTF8(true);
  Orders.Lang->SaveAllToBinaryFile(File());

  test::TOrdersForm again;
  again.Lang->LoadAllFromBinaryFile(File());
  EXPECT_EQ(Shown(*again.Lang->Captions()), (Lines{u"TfrmOrders|Orders|Bestellungen|", u"Button1|OK|Jawohl|"}));
  EXPECT_EQ(Shown(*again.Lang->Hints()), Lines{u"Label1|name|Name|"});
  EXPECT_EQ(again.Lang->LangNames()->CommaText(), u"English,German");
  EXPECT_EQ(again.Lang->NumOfLanguages(), 2);
  EXPECT_TRUE(again.Lang->StoreAsUTF8());
  EXPECT_EQ(again.Lang->GetTextOrDefault(u"IDS_1"), u"Hello");  // the lookup copy is rebuilt
  ASSERT_EQ(again.Lang->ExtendedTranslations()->Count(), 1);
  const TqkExtendedItem* item = again.Lang->ExtendedTranslations()->Items(0);
  EXPECT_EQ(item->Identifier(), u"Button1.Width");
  EXPECT_EQ(item->Values(), L(u"75|90|"));
  // The property type is known again after loading, although the test never set it: Button1.Width
  // is an integer property.
  EXPECT_EQ(item->PropertyType(), tkInteger);
  // The form is switched to what it loaded.
  again.Lang->SetActiveLanguage(2);
  EXPECT_EQ(again.Button1->Caption(), u"Jawohl");
}

// A new container has one language. If the 2 were checked against that count when it is read,
// before the count itself arrives, it would be lost.
TEST_F(QKBFilesTest, ARecordsDefaultLanguageBeyondTheFirstComesBack) {
  // The stream holds DefaultLanguage before NumOfLanguages.
  Orders.Lang->SetDefaultLanguage(2);
  Orders.Lang->SaveAllToBinaryFile(File());
  const auto manager = TQKBFileManager::CreateByName(File());
  ASSERT_EQ(manager->CompCount(), 1);
  EXPECT_EQ(manager->qkComponents(0)->DefaultLanguage(), 2);
}

TEST_F(QKBFilesTest, TheRecordIsTheContainerInTheBinaryFormFormatWithoutItsDispatcher) {
  TqkLangDispatcher dispatcher(Orders.Form.get());
  dispatcher.SetName(u"Dispatcher1");
  dispatcher.SetLangNames(Orders.Lang->LangNames());
  Orders.Lang->SetLangDispatcher(&dispatcher);
  Orders.Lang->SaveAllToBinaryFile(File());
  // Saving leaves the dispatcher out of the record, but the live container must still be linked to
  // it afterwards.
  EXPECT_EQ(Orders.Lang->LangDispatcher(), &dispatcher);

  const std::string bytes = Bytes();
  const auto manager = TQKBFileManager::CreateByName(File());
  ASSERT_EQ(manager->CompCount(), 1);
  EXPECT_EQ(manager->OwnerNames(0), u"TfrmOrders");
  // The record starts at byte 62: 42 bytes of signature, two 16-bit numbers, the 16-bit length 10,
  // the ten characters of TfrmOrders and a 4-byte position.
  const std::size_t record = 42 + 2 + 2 + 2 + 10 + 4;
  // The s suffix matters here: without it the literal would end at its first zero byte.
  EXPECT_EQ(bytes.substr(42, 2 + 2 + 2 + 10), "\x01\0\0\0\x0A\0TfrmOrders"s);
  // TPF0 is the signature of the binary form format. After it come the class name and the
  // component name, each of 7 characters behind a length byte.
  EXPECT_EQ(bytes.substr(record, 4 + 1 + 7 + 1 + 7), "TPF0\x07TqkLang\x07qkLang1");
  EXPECT_EQ(bytes.find("Dispatcher1"), std::string::npos);
  EXPECT_NE(bytes.find("TranslationData"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\0\0"s);  // no comments file name
  // The manager creates this container itself and gives it no owner; the owner's class name is
  // kept beside it, in OwnerNames.
  EXPECT_EQ(manager->qkComponents(0)->Owner(), nullptr);
  EXPECT_EQ(Shown(*manager->qkComponents(0)->Captions()),
            (Lines{u"TfrmOrders|Orders|Bestellungen|", u"Button1|OK|Jawohl|"}));
}

// A save into an existing file replaces the record of its own owner class where it stands and
// carries the others over. The third save therefore changes record 0, and TfrmQkbSecond stays at
// 1.
TEST_F(QKBFilesTest, SavingTheFirstFormAgainKeepsTheSecondsRecordAndTheOrder) {
  Orders.Lang->SaveAllToBinaryFile(File());
  SecondLang->SaveAllToBinaryFile(File());
  SetLines(*Orders.Lang->Captions(), {u"Button1|Fine|Gut|"});
  Orders.Lang->SaveAllToBinaryFile(File());

  const auto manager = TQKBFileManager::CreateByName(File());
  EXPECT_EQ(manager->Owners()->CommaText(), u"TfrmOrders,TfrmQkbSecond");
  EXPECT_EQ(Shown(*manager->qkComponents(0)->Captions()), Lines{u"Button1|Fine|Gut|"});
  EXPECT_EQ(Shown(*manager->qkComponents(1)->Captions()), Lines{u"Label9|Second|Zweite|"});
}

// The file holds just the record of TfrmQkbSecond. A missing record is no error: the load leaves
// the container's texts and language names alone.
TEST_F(QKBFilesTest, AContainerWhoseOwnerHasNoRecordStaysAsItWas) {
  SecondLang->SaveAllToBinaryFile(File());
  const Lines before = Shown(*Orders.Lang->Captions());
  Orders.Lang->LoadAllFromBinaryFile(File());
  EXPECT_EQ(Shown(*Orders.Lang->Captions()), before);
  EXPECT_EQ(Orders.Lang->LangNames()->CommaText(), u"English,German");
}

// LangDelim is a character code: 9 is the tab, and 1 is what a new container uses. The loading
// container keeps its own delimiter, so the lines and the values of the extended items must be
// rewritten to it; otherwise they would no longer split into languages.
TEST_F(QKBFilesTest, ARecordInAnotherDelimiterArrivesInTheContainersOwn) {
  Orders.Lang->SetLangDelim(9);
  Orders.Lang->SaveAllToBinaryFile(File());
  test::TOrdersForm again;
  again.Lang->LoadAllFromBinaryFile(File());
  EXPECT_EQ(again.Lang->LangDelim(), 1);
  EXPECT_EQ(Shown(*again.Lang->Captions()), (Lines{u"TfrmOrders|Orders|Bestellungen|", u"Button1|OK|Jawohl|"}));
  EXPECT_EQ(again.Lang->ExtendedTranslations()->Items(0)->Values(), L(u"75|90|"));
}

// The owner's own line is the one named after its class, TfrmOrders. It is put last in five lists
// before saving, and loading moves it to the front of captions, hints, fonts and character sets
// while the rest keep their order.
TEST_F(QKBFilesTest, TheOwnersOwnLineComesFirstInTheListsThatKeepItThere) {
  for (TStrings* list : {Orders.Lang->Captions(), Orders.Lang->Hints(), Orders.Lang->Fonts(),
                         Orders.Lang->CharSets(), Orders.Lang->OtherStrings()})
    SetLines(*list, {u"Label1|a|b|", u"Button1|c|d|", u"TfrmOrders|e|f|"});
  Orders.Lang->SaveAllToBinaryFile(File());
  test::TOrdersForm again;
  again.Lang->LoadAllFromBinaryFile(File());
  const Lines ownerFirst{u"TfrmOrders|e|f|", u"Label1|a|b|", u"Button1|c|d|"};
  EXPECT_EQ(Shown(*again.Lang->Captions()), ownerFirst);
  EXPECT_EQ(Shown(*again.Lang->Hints()), ownerFirst);
  EXPECT_EQ(Shown(*again.Lang->Fonts()), ownerFirst);
  EXPECT_EQ(Shown(*again.Lang->CharSets()), ownerFirst);
  // Other lists keep the record's order.
  EXPECT_EQ(Shown(*again.Lang->OtherStrings()), (Lines{u"Label1|a|b|", u"Button1|c|d|", u"TfrmOrders|e|f|"}));
}

TEST_F(QKBFilesTest, CommentsFileNameAndFixedLanguagesTravelInTheHeader) {
  TQKBFileManager manager;
  manager.Add(Orders.Lang);
  TStringList fixed;
  // German is given twice and before English. The names come back once each, with English first.
  fixed.SetCommaText(u"German,English,German");
  manager.SetFixedLanguages(&fixed);
  manager.SetCommentsFileName(u"Übersetzer.txt");
  manager.SaveToFile(File());
  const auto read = TQKBFileManager::CreateByName(File());
  EXPECT_EQ(read->FixedLanguages()->CommaText(), u"English,German");
  EXPECT_EQ(read->CommentsFileName(), u"Übersetzer.txt");
  EXPECT_EQ(read->QKBHeader(), QKBMagic);
}

// Add returns the index of the record. An owner class that is already present gets its record
// replaced in place, while a container without an owner is filed under an empty name at the end.
TEST_F(QKBFilesTest, AddRemoveAndMoveKeepNamesAndContainersTogether) {
  TQKBFileManager manager;
  EXPECT_EQ(manager.Add(Orders.Lang), 0);
  EXPECT_EQ(manager.Add(SecondLang), 1);
  TqkLang unowned(nullptr);
  EXPECT_EQ(manager.Add(&unowned), 2);
  test::TOrdersForm other;
  EXPECT_EQ(manager.Add(other.Lang), 0);  // same owner class: replaced
  EXPECT_EQ(manager.qkComponents(0), other.Lang);
  // The comma at the end stands for the empty name of the unowned container.
  EXPECT_EQ(manager.Owners()->CommaText(), u"TfrmOrders,TfrmQkbSecond,");
  manager.Move(2, 0);
  EXPECT_EQ(manager.Owners()->CommaText(), u",TfrmOrders,TfrmQkbSecond");
  EXPECT_EQ(manager.qkComponents(0), &unowned);
  // After the move, index 1 is TfrmOrders. Removing it takes out the name and the container
  // together, so SecondLang slides down from 2 to 1.
  manager.Remove(1);
  EXPECT_EQ(manager.CompCount(), 2);
  EXPECT_EQ(manager.qkComponents(1), SecondLang);
  // With two records left, index 2 is the first one out of range.
  EXPECT_THROW(manager.qkComponents(2), EListError);
  EXPECT_THROW(manager.Remove(5), EListError);
}

// AddAll looks the owners up in an index: it must find what Add's walk finds.
TEST_F(QKBFilesTest, AddingSeveralAtOnceIsAddingEachInTurn) {
  // Names that differ in letter case alone count as the same owner, also beyond ASCII: TFRMä meets
  // TfrmÄ, and TFRMK meets the name with the Kelvin sign, whose lower case is a plain k. Empty
  // names are never merged with each other.
  const char16_t* const owners[] = {u"TfrmA", u"TfrmB", u"tfrma", u"", u"TfrmÄ", u"TFRMä", u"Tfrm\u212A" /* Kelvin */,
                                    u"TFRMK", u"TfrmB", u"", u"TfrmC"};
  std::vector<std::unique_ptr<TqkLang>> langs;
  std::vector<TqkCustomLang*> added;
  for (const char16_t* owner : owners) {
    langs.push_back(std::make_unique<TqkLang>(nullptr));
    // A container without an owner is filed under this name, which spares a form class for each
    // case.
    langs.back()->OwnerClassName4Loading = owner;
    added.push_back(langs.back().get());
  }
  TQKBFileManager oneByOne, atOnce;
  for (TQKBFileManager* manager : {&oneByOne, &atOnce}) manager->Add(Orders.Lang);  // a record there before
  for (TqkCustomLang* lang : added) oneByOne.Add(lang);
  atOnce.AddAll(added);
  // Eleven containers leave seven new records: tfrma, TFRMä, TFRMK and the second TfrmB replace
  // earlier ones. The record keeps the spelling it was first added with, so TfrmA stays.
  EXPECT_EQ(atOnce.Owners()->CommaText(), u"TfrmOrders,TfrmA,TfrmB,,TfrmÄ,Tfrm\u212A,,TfrmC");
  // Stops here if the names differ, since the loop below compares the containers index by index.
  ASSERT_EQ(atOnce.Owners()->CommaText(), oneByOne.Owners()->CommaText());
  for (int i = 0; i < atOnce.CompCount(); ++i) EXPECT_EQ(atOnce.qkComponents(i), oneByOne.qkComponents(i)) << i;
}

// Records are found by their exact owner name, the first of repeated ones,
// from a read of their own as from the one read of a whole-file load.
TEST_F(QKBFilesTest, ARecordIsTheFirstOfItsExactOwnerName) {
  TqkLang upper(nullptr), repeated(nullptr);
  upper.OwnerClassName4Loading = u"TfrmUpper";
  SetLines(*upper.Strings(), {u"IDS_1|upper|"});
  repeated.OwnerClassName4Loading = u"TfrmRepeated";
  SetLines(*repeated.Strings(), {u"IDS_1|repeated|"});
  {
    TQKBFileManager manager;
    manager.Add(Orders.Lang);
    // Add takes names in any letter case for one: they are put in by hand.
    manager.Add(&upper);
    // Naming the record after adding it gets round the replacement that Add would do. The file
    // ends up with TfrmOrders, TFRMORDERS and TfrmOrders again, in that order.
    manager.Owners()->SetStrings(1, u"TFRMORDERS");
    manager.Add(&repeated);
    manager.Owners()->SetStrings(2, u"TfrmOrders");
    manager.SaveToFile(File());
  }
  // Loads the record of one owner name into a fresh container, so an empty result means that no
  // record was found.
  const auto stringsOf = [&](const String& owner) {
    TqkLang lang(nullptr);
    lang.OwnerClassName4Loading = owner;
    TQKBFileManager().LoadFromFile(lang, owner, File());
    return Shown(*lang.Strings());
  };
  for (const bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "one read for all" : "a read each");
    std::optional<TSharedQKBFileScope> scope;
    // While the scope lives, loads take the file from one shared read; without it each call reads
    // the file anew. Both ways must pick the same record.
    if (shared) scope.emplace([&] { return ReadSharedQKBFile(File()); });
    EXPECT_EQ(stringsOf(u"TfrmOrders"), Lines{u"IDS_1|Hello|Hallo|"});
    EXPECT_EQ(stringsOf(u"TFRMORDERS"), Lines{u"IDS_1|upper|"});
    // Unlike Add, a load tells letter cases apart, so this spelling finds nothing although two
    // others are in the file.
    EXPECT_EQ(stringsOf(u"tfrmorders"), Lines{});
  }
}

// The manager does not own the containers handed to Add. It has to hear of their end and drop each
// of their records, or it would keep dangling pointers.
TEST_F(QKBFilesTest, AContainerDestroyedBeforeTheManagerTakesItsRecordAlong) {
  TQKBFileManager manager;
  manager.Add(Orders.Lang);
  {
    test::TOrdersForm other;
    manager.Add(SecondLang);
    auto unowned = std::make_unique<TqkLang>(nullptr);
    manager.Add(unowned.get());
    manager.Add(unowned.get());  // no owner: a second record of the same container
    manager.Add(other.Lang);     // replaces Orders.Lang's record
    // The four are the replaced record of TfrmOrders, that of SecondLang, and two of the unowned
    // container, since empty names do not replace each other.
    ASSERT_EQ(manager.CompCount(), 4);
    // One destruction must remove both records of this container, not just the first that is
    // found.
    unowned.reset();
    EXPECT_EQ(manager.Owners()->CommaText(), u"TfrmOrders,TfrmQkbSecond");
  }
  // The form of the first record went with its container.
  EXPECT_EQ(manager.Owners()->CommaText(), u"TfrmQkbSecond");
  EXPECT_EQ(manager.qkComponents(0), SecondLang);
  manager.SaveToFile(File());
  EXPECT_EQ(TQKBFileManager::CreateByName(File())->Owners()->CommaText(), u"TfrmQkbSecond");

  // A replaced record's container, and every container once the manager is
  // gone, may go without reaching the manager.
  Orders.Form.reset();
  {
    TQKBFileManager shortLived;
    shortLived.Add(SecondLang);
  }
  // SecondLang was in both managers. The shorter-lived one is gone and must not be called, while
  // the other still has to lose its last record.
  Second.reset();
  EXPECT_EQ(manager.CompCount(), 0);
}

// The source made its containers itself from the file. The copy must not share them, or the end of
// one manager would take away what the other still uses.
TEST_F(QKBFilesTest, AssigningGivesTheOtherManagerItsOwnCopies) {
  Orders.Lang->SaveAllToBinaryFile(File());
  SecondLang->SaveAllToBinaryFile(File());
  const auto source = TQKBFileManager::CreateByName(File());
  source->SetCommentsFileName(u"notes");
  TQKBFileManager copy;
  // Gives the copy a record to lose: Assign replaces what was there, and the borrowed container
  // must come out of it unharmed.
  copy.Add(Orders.Lang);
  copy.Assign(source.get());
  ASSERT_EQ(copy.CompCount(), 2);
  EXPECT_EQ(copy.Owners()->CommaText(), u"TfrmOrders,TfrmQkbSecond");
  EXPECT_EQ(copy.CommentsFileName(), u"notes");
  EXPECT_NE(copy.qkComponents(1), source->qkComponents(1));
  EXPECT_EQ(Shown(*copy.qkComponents(1)->Captions()), Lines{u"Label9|Second|Zweite|"});
  // The container handed to Add before stays its owner's.
  EXPECT_EQ(Orders.Lang->Owner(), Orders.Form.get());
}

TEST_F(QKBFilesTest, OneListOrTheNamesOutOfTheOwnersRecord) {
  Orders.Lang->SaveAllToBinaryFile(File());
  test::TOrdersForm again;
  SetLines(*again.Lang->Captions(), {u"Label1|x|"});
  // Takes over the one list asked for. The lookup behind GetTextOrDefault has to be rebuilt for it
  // as well, while the captions and the language count, still 1, stay as they were.
  again.Lang->LoadPropFromBinaryFile(stStrings, File());
  EXPECT_EQ(Shown(*again.Lang->Strings()), Lines{u"IDS_1|Hello|Hallo|"});
  EXPECT_EQ(again.Lang->GetTextOrDefault(u"IDS_1"), u"Hello");
  EXPECT_EQ(Shown(*again.Lang->Captions()), Lines{u"Label1|x|"});
  EXPECT_EQ(again.Lang->NumOfLanguages(), 1);

  TStringList names;
  again.Lang->GetLanguageNamesFromFile(File(), names);
  EXPECT_EQ(names.CommaText(), u"English,German");
}

// Languages are matched by name, not by position. The file has English first and the container
// German first, so OK|Jawohl turns into Jawohl, OK. Label1, which the file does not have, is kept
// after the lines that came from it.
TEST_F(QKBFilesTest, MergingAQKBFilePutsItsLanguagesInTheContainersOrder) {
  Orders.Lang->SaveAllToBinaryFile(File());
  test::TOrdersForm again;
  again.Lang->SetLangDelim(9);
  TStringList names;
  names.SetCommaText(u"German,English");
  again.Lang->SetLangNames(&names);
  again.Lang->Captions()->Add(u"Label1\tNamen\tName\t");
  ASSERT_TRUE(again.Lang->MergeFromFile(stCaptions, File()));
  // CommaText shows the raw tabs and puts quotes around each line that holds them.
  EXPECT_EQ(again.Lang->Captions()->CommaText(),
            u"\"TfrmOrders\tBestellungen\tOrders\t\",\"Button1\tJawohl\tOK\t\",\"Label1\tNamen\tName\t\"");
}

// The records follow the order in which the containers were linked. A dispatcher without language
// names of its own takes them from what it loads, both from a file and from a stream.
TEST_F(QKBFilesTest, TheDispatcherSavesAndLoadsEveryContainer) {
  TqkLangDispatcher dispatcher(nullptr);
  dispatcher.SetLangNames(Orders.Lang->LangNames());
  Orders.Lang->SetLangDispatcher(&dispatcher);
  SecondLang->SetLangDispatcher(&dispatcher);
  dispatcher.SaveAllToBinaryFile(File());
  EXPECT_EQ(TQKBFileManager::CreateByName(File())->Owners()->CommaText(), u"TfrmOrders,TfrmQkbSecond");

  test::TOrdersForm again;
  TqkLangDispatcher loader(nullptr);
  again.Lang->SetLangDispatcher(&loader);
  loader.LoadAllFromFile(File());
  EXPECT_EQ(Shown(*again.Lang->Strings()), Lines{u"IDS_1|Hello|Hallo|"});
  EXPECT_EQ(loader.LangNames()->CommaText(), u"English,German");
  EXPECT_EQ(loader.NumOfLanguages(), 2);

  test::TOrdersForm fromStream;
  TqkLangDispatcher streamLoader(nullptr);
  fromStream.Lang->SetLangDispatcher(&streamLoader);
  TBytesStream stream(Bytes());
  streamLoader.LoadAllFromBinaryStream(stream);
  EXPECT_EQ(Shown(*fromStream.Lang->Hints()), Lines{u"Label1|name|Name|"});
  EXPECT_EQ(streamLoader.LangNames()->CommaText(), u"English,German");
}

TEST_F(QKBFilesTest, TheDispatcherReadsTheFileOnceForEveryContainer) {
  SecondLang->SetLangNames(Orders.Lang->LangNames());
  Orders.Lang->SaveAllToBinaryFile(File());
  SecondLang->SaveAllToBinaryFile(File());
  test::TOrdersForm orders;
  test::TfrmQkbSecond second(nullptr);
  TqkLang* secondLang = test::Make<TqkLang>(&second, u"qkLang2");
  TqkLangDispatcher dispatcher(nullptr);
  orders.Lang->SetLangDispatcher(&dispatcher);
  secondLang->SetLangDispatcher(&dispatcher);
  // Once the first container is loaded the file changes: the second still
  // gets its record from what was read before.
  orders.Lang->OnChangeLanguage = [&](TObject*) { test::WriteFile(Dir.Path("app.qkb"), "changed"); };
  dispatcher.LoadAllFromFile(File());
  EXPECT_EQ(Shown(*orders.Lang->Captions()), (Lines{u"TfrmOrders|Orders|Bestellungen|", u"Button1|OK|Jawohl|"}));
  EXPECT_EQ(Shown(*secondLang->Captions()), Lines{u"Label9|Second|Zweite|"});
  // The shared copy lasts for one load. If it stayed, later loads would get old content after the
  // file had changed.
  EXPECT_EQ(SharedQKBFile(File()), nullptr);

  // Read on its own again, the file is what it now holds; a load that fails
  // leaves no file behind in the slot.
  EXPECT_EQ(test::MessageRaisedBy([&] { dispatcher.LoadAllFromFile(File()); }), u"Unrecognized stream format!");
  EXPECT_EQ(SharedQKBFile(File()), nullptr);
}

// Linking alone starts the load, because the dispatcher already has a file name; no load method is
// called here. The dispatcher creates its manager on the way and takes over the file's language
// names.
TEST_F(QKBFilesTest, AContainerLinkingToADispatcherWithAQKBFileNameIsLoadedFromIt) {
  Orders.Lang->SaveAllToBinaryFile(File());
  TqkLangDispatcher dispatcher(nullptr);
  dispatcher.SetFileName(File());
  test::TOrdersForm again;
  again.Lang->SetLangDispatcher(&dispatcher);
  ASSERT_NE(dispatcher.QKBManager(), nullptr);
  EXPECT_EQ(Shown(*again.Lang->Hints()), Lines{u"Label1|name|Name|"});
  EXPECT_EQ(dispatcher.LangNames()->CommaText(), u"English,German");
}

TEST_F(QKBFilesTest, ANameThatDiffersInCaseIsAnotherFileThanTheDispatchers) {
  // Two files here: the dispatcher's, whose manager knows its fixed
  // languages, and another one whose name differs in letter case alone.
  for (auto [name, languages] : {std::pair{"app.qkb", u"English"}, {"APP.QKB", u"German"}}) {
    // The fixed languages serve as a mark: English in app.qkb, German in APP.QKB. The test needs a
    // file system that tells letter cases apart.
    TQKBFileManager manager;
    manager.Add(Orders.Lang);
    TStringList fixed;
    fixed.SetCommaText(languages);
    manager.SetFixedLanguages(&fixed);
    manager.SaveToFile(Dir.FileName(name));
  }
  TqkLangDispatcher dispatcher(nullptr);
  dispatcher.SetFileName(File());
  test::TOrdersForm again;
  again.Lang->SetLangDispatcher(&dispatcher);
  ASSERT_NE(dispatcher.QKBManager(), nullptr);
  // If the two names were taken for one file, the dispatcher's manager would do this load and its
  // mark would turn into German.
  again.Lang->LoadAllFromBinaryFile(Dir.FileName("APP.QKB"));
  EXPECT_EQ(dispatcher.QKBManager()->FixedLanguages()->CommaText(), u"English")
      << "the dispatcher's manager read the other file";
}

TEST_F(QKBFilesTest, AFailedSaveKeepsTheOldFile) {
  Orders.Lang->SaveAllToBinaryFile(File());
  const std::string old = Bytes();
  // Others may list and enter the directory but not create files in it.
  std::filesystem::permissions(Dir.Path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_read |
                                                 std::filesystem::perms::others_exec);
  SetLines(*Orders.Lang->Captions(), {u"Button1|new|"});
  // The save runs as another user because root is not held back by directory permissions.
  const String message =
      test::AsUnprivilegedUser([&] { return test::MessageRaisedBy([&] { Orders.Lang->SaveAllToBinaryFile(File()); }); });
  EXPECT_TRUE(message.starts_with(u"Cannot create file \"" + File() + u"\"")) << StringToUtf8(message);
  // The old file must stay complete, so a save may not empty or overwrite it before the new
  // content can be written.
  EXPECT_EQ(Bytes(), old);
}

// A file with one record of owner TfrmOrders whose bytes are record.
std::string FileWithRecord(const std::string& record) {
  // The same layout as a real file with one record. The s suffix keeps the zero bytes inside the
  // literal.
  const std::string header = std::string(QKBMagic) + "\x01\0\0\0\x0A\0TfrmOrders"s;
  // The record follows directly on its own 4-byte position: 58 + 4 is 62. The value has to fit in
  // the single char that is written below, the other three bytes being zero.
  const std::size_t position = header.size() + 4;
  // The two zero bytes at the end are an empty comments file name.
  return header + std::string{char(position), 0, 0, 0} + record + "\0\0"s;
}

// The bytes of one component in the binary form format, without the frame of a QKB file.
std::string RecordOf(TComponent* component) {
  TMemoryStream stream;
  WriteComponentToStream(stream, component);
  return std::string(stream.Bytes());
}

TEST_F(QKBFilesTest, ABrokenOrForeignRecordChangesNothing) {
  const std::string good = RecordOf(Orders.Lang);
  // A language count no program could mean, where the record holds 2.
  std::string huge = good;
  // The first byte after the name marks an 8-bit integer, the second is its value 2.
  const std::size_t count = huge.find("NumOfLanguages\x02\x02");
  ASSERT_NE(count, std::string::npos);
  // NumOfLanguages has 14 characters, so the two bytes behind it are replaced. The new type byte 4
  // announces a 32-bit integer, and the four bytes after it are 2147483647, lowest byte first. The
  // record grows by three bytes, which its start position does not notice.
  huge.replace(count + 14, 2, "\x04\xFF\xFF\xFF\x7F");
  test::TOrdersForm target;
  SetLines(*target.Lang->Captions(), {u"Label1|kept|"});
  struct Case {
    const char* name;
    std::string bytes;
    String message;  // empty: any error
  };
  // The messages count records from 1, while the manager's indexes count from 0. The label is a
  // readable component of a known class and is refused for its kind alone; the unknown class fails
  // because no class has that name.
  const Case cases[] = {
      {"garbage", FileWithRecord("this is not a record at all"), u""},
      {"record cut short", FileWithRecord(good.substr(0, good.size() / 2)), u""},
      {"a label, not a container", FileWithRecord(RecordOf(Orders.Label1)),
       u"Corrupt QKB file: record 1 holds a TLabel, not a translation container"},
      {"an unknown class", FileWithRecord("TPF0\x08TUnknown\x01x\0\0"s),
       u"Corrupt QKB file: record 1 holds a TUnknown, not a translation container"},
      {"header only", std::string(QKBMagic).substr(0, 40), u"Unrecognized stream format!"},
      {"two billion languages", FileWithRecord(huge), u""},
  };
  // Each file must raise an error on both ways in, through the container and through a manager of
  // its own. The one target serves all cases, so any change left by a failed load would show up in
  // the captions.
  for (const Case& c : cases) {
    test::WriteFile(Dir.Path("bad.qkb"), c.bytes);
    const String message = test::MessageRaisedBy([&] { target.Lang->LoadAllFromBinaryFile(Dir.FileName("bad.qkb")); });
    EXPECT_FALSE(message.empty()) << c.name;
    if (!c.message.empty()) EXPECT_EQ(message, c.message) << c.name;
    EXPECT_EQ(Shown(*target.Lang->Captions()), Lines{u"Label1|kept|"}) << c.name;
    // The flag marks a load in progress and has to be cleared on the way out of an exception too.
    EXPECT_FALSE(target.Lang->FQKBLoading) << c.name;
    EXPECT_FALSE(test::MessageRaisedBy([&] { TQKBFileManager::CreateByName(Dir.FileName("bad.qkb")); }).empty())
        << c.name;
  }
  // The good record in the same frame loads.
  test::WriteFile(Dir.Path("bad.qkb"), FileWithRecord(good));
  target.Lang->LoadAllFromBinaryFile(Dir.FileName("bad.qkb"));
  EXPECT_EQ(Shown(*target.Lang->Hints()), Lines{u"Label1|name|Name|"});
}

// The manager has to read the new file in full before it lets go of its old records. The bad
// record starts with the right signature, so it fails later than one without it would.
TEST_F(QKBFilesTest, AManagerThatFailsToReadKeepsWhatItHeld) {
  Orders.Lang->SaveAllToBinaryFile(File());
  const auto manager = TQKBFileManager::CreateByName(File());
  test::WriteFile(Dir.Path("bad.qkb"), FileWithRecord("TPF0 garbage"));
  EXPECT_THROW(manager->LoadAllFromFile(Dir.FileName("bad.qkb")), Exception);
  EXPECT_EQ(manager->CompCount(), 1);
  EXPECT_EQ(manager->OwnerNames(0), u"TfrmOrders");
}

TEST_F(QKBFilesTest, AClassThatCannotBeRegisteredUnderItsNameIsRefused) {
  Orders.Lang->SaveAllToBinaryFile(File());
  // Makes sure that the name is taken, without which the refusal below would prove nothing.
  ASSERT_NE(GetClass(u"TqkLangLinked"), nullptr);  // the run time's own
  test::TOrdersForm target;
  // Takes the form's own container away, so that the one of the clashing class stands alone on it.
  delete target.Lang;
  auto* clash = test::Make<test::clash::TqkLangLinked>(target.Form.get(), u"qkLang9");
  TQKBFileManager manager;
  // The class is of the right kind and the file is good; the load is refused because the
  // registered name leads to a different class than that of the container.
  const String message = test::MessageRaisedBy([&] { manager.LoadFromFile(*clash, u"TfrmOrders", File()); });
  EXPECT_EQ(message,
            u"Unable to obtain TqkLangLinked class reference for TfrmOrders.qkLang9! Please be sure you don't use the "
            u"VCL and CLX units in the same application.");
  EXPECT_FALSE(clash->FQKBLoading);
}

TEST_F(QKBFilesTest, MissingFiles) {
  // For a manager a missing file is an empty one, which lets a first save start from nothing. A
  // container that is told to load from it raises an error instead.
  EXPECT_EQ(TQKBFileManager::CreateByName(File())->CompCount(), 0);
  EXPECT_TRUE(test::MessageRaisedBy([&] { Orders.Lang->LoadAllFromBinaryFile(File()); }).starts_with(u"Cannot open file"));
}

}  // namespace
}  // namespace qk
