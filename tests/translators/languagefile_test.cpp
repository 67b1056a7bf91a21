// A language file's owners in containers of their own, written back as the
// containers' writers write them, and the entries they hold under their
// translators' names.
#include "translators/fileentries.h"
#include "translators/translators_fixture.h"

#include "platform/core/exceptions.h"
#include "platform/core/utf.h"
#include "runtime/qkbfilemanager.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace qk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The names are in UTF-8 so that they compare with plain literals, and in the order FileEntries
// gives them.
std::vector<std::string> Contexts(const TLanguageFile& file) {
  std::vector<std::string> contexts;
  for (const TFileEntry& entry : FileEntries(file)) contexts.push_back(StringToUtf8(entry.Context));
  return contexts;
}

// The result refers into entries, so the vector must outlive its use; the tests keep it in a local
// variable. The name has to match exactly, including case.
const TFileEntry& EntryNamed(const std::vector<TFileEntry>& entries, StringView context) {
  for (const TFileEntry& entry : entries)
    if (entry.Context == context) return entry;
  // Throwing fails the test at once with the missing name, as there is no entry to refer to.
  throw std::runtime_error("no entry " + StringToUtf8(context));
}

TEST_F(TranslatorsTest, OwnersLanguagesAndEntriesOfAFile) {
  const auto file = Open("app.qkl", kSampleFile);
  ASSERT_EQ(file->OwnerCount(), 2);
  EXPECT_EQ(file->OwnerName(0), u"TfrmAbout");
  EXPECT_EQ(file->OwnerName(1), u"TfrmMain");
  EXPECT_EQ(file->LanguageCount(), 3);
  // Languages are numbered from 1, owners from 0.
  EXPECT_EQ(file->LanguageName(3), u"Русский");
  EXPECT_EQ(file->LanguageTag(2), u"de");
  // The entries come owner by owner, and within an owner by kind: captions, hints, strings,
  // collections, extended.
  EXPECT_THAT(Contexts(*file),
              ElementsAre("Captions: TfrmAbout.Label1", "Captions: TfrmMain.TfrmMain", "Captions: TfrmMain.Button1",
                          "Hints: TfrmMain.Button1", "Strings: TfrmMain.IDS_1", "Strings: TfrmMain.IDS_2",
                          "Collections: TfrmMain.ListView1.Items[2].Caption", "Extended: TfrmMain.Button1.Width"));
  const std::vector<TFileEntry> entries = FileEntries(*file);
  EXPECT_EQ(EntryText(*file, EntryNamed(entries, u"Strings: TfrmMain.IDS_1"), 2), u"Zeile eins\r\nZeile zwei");
  EXPECT_EQ(EntryText(*file, EntryNamed(entries, u"Extended: TfrmMain.Button1.Width"), 3), u"90");
  // The count is of the texts on the line, not of the file's languages: Label1 has two although
  // the file has three languages.
  EXPECT_EQ(EntryTextCount(*file, EntryNamed(entries, u"Captions: TfrmAbout.Label1")), 2);
  EXPECT_EQ(EntryTextCount(*file, EntryNamed(entries, u"Extended: TfrmMain.Button1.Width")), 3);
}

TEST_F(TranslatorsTest, AFileSavedUnchangedKeepsItsBytes) {
  const auto file = Open("app.qkl", kSampleFile);
  file->Save(Dir.FileName("again.qkl"));
  // This also shows that saving alone does not pad a short line: Label1 of TfrmAbout keeps its two
  // texts.
  EXPECT_EQ(ReadFile(Dir.Path("again.qkl")), kSampleFile);
}

TEST_F(TranslatorsTest, ATextSetPadsItsLineAndChangesNothingElse) {
  const auto file = Open("app.qkl", kSampleFile);
  const std::vector<TFileEntry> entries = FileEntries(*file);
  // The line holds two texts, so the one for language 3 is added behind them with a delimiter of
  // its own.
  SetEntryText(*file, EntryNamed(entries, u"Captions: TfrmAbout.Label1"), 3, u"О программе");
  SetEntryText(*file, EntryNamed(entries, u"Extended: TfrmMain.Button1.Width"), 2, u"85");
  file->Save(Dir.FileName("app.qkl"));
  // The expected file is the sample with just the two edits made by hand, so a change to any other
  // byte fails the comparison.
  std::string expected = kSampleFile;
  const auto replace = [&](const std::string& from, const std::string& to) {
    // from must occur in the sample: otherwise find gives npos and replace throws
    // std::out_of_range.
    expected.replace(expected.find(from), from.size(), to);
  };
  replace("TfrmAbout.Label1=About~!@#\xC3\x9C" "ber~!@#\r\n",
          "TfrmAbout.Label1=About~!@#\xC3\x9C" "ber~!@#\xD0\x9E \xD0\xBF\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0"
          "\xD0\xBC\xD0\xBC\xD0\xB5~!@#\r\n");
  replace("Width=75~!@#80~!@#", "Width=75~!@#85~!@#");
  EXPECT_EQ(ReadFile(Dir.Path("app.qkl")), expected);
}

TEST_F(TranslatorsTest, AKeyThatAListHoldsTwiceIsOneEntry) {
  const auto file = Open("app.qkl", kSampleFile);
  // In the lists in memory U+0001 stands after the key and after each text. This adds a second
  // line for Button1 whose key differs in case only.
  file->Container(1).Hints()->Add(u"BUTTON1\x01Second\x01");
  const std::vector<std::string> contexts = Contexts(*file);
  // Keys are matched without regard to case, and the entry keeps the spelling of the line that
  // came first.
  EXPECT_EQ(std::count(contexts.begin(), contexts.end(), "Hints: TfrmMain.Button1"), 1);
  EXPECT_EQ(std::count(contexts.begin(), contexts.end(), "Hints: TfrmMain.BUTTON1"), 0);
}

TEST_F(TranslatorsTest, StorageProblemsOfAText) {
  // The file is not UTF-8, so what a text may hold depends on the character set of its language:
  // ANSI_CHARSET for 1 and RUSSIAN_CHARSET for 2. The delimiter is "##" here.
  std::string ansi = "\r\n[CharSets]\r\nTfrmA.TfrmA=ANSI_CHARSET##RUSSIAN_CHARSET##\r\n"
                     "\r\n[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=Russian\r\n"
                     "\r\n[OPTIONS]\r\nDelimiter=##\r\nIsUTF8File=0\r\n\r\n";
  const auto file = Open("ansi.qkl", ansi);
  // A line in CharSets is enough to make TfrmA an owner; no other section names it.
  ASSERT_EQ(file->OwnerCount(), 1);
  struct Case {
    const char16_t* Text;
    int Language;
    const char* Problem;  // empty: storable
  };
  // "a#" is refused because with its delimiter it becomes "a###", which read from the left ends
  // after "a". "#a" is accepted: behind a delimiter it gives "###a", where the first two
  // characters are the delimiter and "#a" is left.
  for (const Case& c : {Case{u"Открыть", 2, ""}, Case{u"Открыть", 1, "code page 1252 of language 1's character set ANSI_CHARSET lacks"},
                        Case{u"a##b", 2, "the file's delimiter \"##\""}, Case{u"a#", 2, "the file's delimiter \"##\""},
                        Case{u"#a", 2, ""}, Case{u"a\x01" u"b", 2, "U+0001"}, Case{u"a\x19", 2, "U+0019 or U+001A"},
                        Case{u"a\r\nb", 2, ""}}) {
    const std::string problem = StringToUtf8(file->StorageProblem(0, c.Language, c.Text));
    // Every string contains the empty one, so HasSubstr would accept any problem here; a storable
    // text needs the exact comparison below.
    if (*c.Problem != '\0')
      EXPECT_THAT(problem, HasSubstr(c.Problem)) << StringToUtf8(c.Text);
    else
      EXPECT_EQ(problem, "") << StringToUtf8(c.Text);
  }
}

TEST_F(TranslatorsTest, ANewLanguagesNameMustFitTheFile) {
  // With IsUTF8File=0 the name has to fit the ANSI code page: 1252 has the ç of Français but no
  // Cyrillic letters.
  const auto ansi = Open("ansi.qkl", "\r\n[Captions]\r\nTfrmA.Button1=Open~!@#\r\n\r\n[OPTIONS]\r\nIsUTF8File=0\r\n\r\n");
  EXPECT_EQ(ansi->NameProblem(u"Fran\u00E7ais"), u"");
  EXPECT_THAT(StringToUtf8(ansi->NameProblem(u"Русский")), HasSubstr("the ANSI code page 1252 lacks"));
  EXPECT_EQ(Open("app.qkl", kSampleFile)->NameProblem(u"Русский"), u"");
  // A name takes one line of the file, as in Language_1=English, and a carriage return would break
  // it. This is refused in a UTF-8 file too.
  EXPECT_THAT(StringToUtf8(Open("app.qkl", kSampleFile)->NameProblem(u"Deu\rtsch")), HasSubstr("a control character"));
}

TEST_F(TranslatorsTest, AQkbFileKeepsEveryRecordsOtherProperties) {
  const auto qkl = Open("app.qkl", kSampleFile);
  TQKBFileManager manager;
  for (int owner = 0; owner < qkl->OwnerCount(); ++owner) {
    qkl->Container(owner).SetDefaultLanguage(2);
    // The manager gets the address of a container that qkl holds. qkl is declared first and so
    // outlives the manager.
    manager.Add(&qkl->Container(owner));
  }
  manager.SaveToFile(Dir.FileName("app.qkb"));
  // These bytes, written by the manager itself, are what the file must give again after being
  // opened and saved.
  const std::string bytes = ReadFile(Dir.Path("app.qkb"));

  const auto file = TLanguageFile::Open(Dir.FileName("app.qkb"));
  ASSERT_EQ(file->OwnerCount(), 2);
  EXPECT_EQ(file->OwnerName(1), u"TfrmMain");
  EXPECT_EQ(file->Container(1).DefaultLanguage(), 2);
  EXPECT_EQ(FileEntries(*file).size(), FileEntries(*qkl).size());
  file->Save(Dir.FileName("again.qkb"));
  EXPECT_EQ(ReadFile(Dir.Path("again.qkb")), bytes);
  // The delimiter of the qkl sample is no problem in a qkb file.
  EXPECT_EQ(file->StorageProblem(0, 2, u"a~!@#b"), u"");
}

TEST_F(TranslatorsTest, ALanguageOutsideTheFilesIsNamedWithTheFilesLanguages) {
  const auto file = Open("app.qkl", kSampleFile);
  // With true the number right after the last language passes as well: 4 in a file of three.
  EXPECT_NO_THROW(file->CheckLanguage(4, true));
  try {
    file->CheckLanguage(4);
    // Without this the test would pass when nothing is thrown, as the only check of the message is
    // in the handler.
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_THAT(StringToUtf8(e.Message()),
                HasSubstr("there is no language 4 in " + Dir.Path("app.qkl").string() +
                          ", which has 3 languages (1 English, 2 Deutsch, 3 Русский)"));
  }
}

// The file is read once: what its owners hold comes from that read, however
// late they are asked for, in either format.
TEST_F(TranslatorsTest, OwnersAreLoadedFromTheOneReadWhenFirstAskedFor) {
  const auto qkl = Open("app.qkl", kSampleFile);
  TQKBFileManager manager;
  for (int owner = 0; owner < qkl->OwnerCount(); ++owner) manager.Add(&qkl->Container(owner));
  manager.SaveToFile(Dir.FileName("app.qkb"));
  for (const char* name : {"app.qkl", "app.qkb"}) {
    SCOPED_TRACE(name);
    const auto file = TLanguageFile::Open(Dir.FileName(name));
    // With the file gone, opening it again by name would fail, so the checks below depend on what
    // Open has read.
    std::filesystem::remove(Dir.Path(name));
    EXPECT_EQ(file->DistinctOwners(), (std::vector<String>{u"TfrmAbout", u"TfrmMain"}));
    TqkCustomLang& main = file->Container(1);
    // Container gives the same object each time, so the reference stays good and edits made
    // through it are seen by later calls.
    EXPECT_EQ(&file->Container(1), &main);
    EXPECT_EQ(main.GetStringValue(*main.Captions(), u"Button1", 2), u"\u00D6ffnen");
    // A fresh container each time, holding the file's texts, not the edits made to the one above.
    main.ReplaceStringValue(*main.Captions(), u"changed", u"Button1", 2);
    const auto fresh = file->LoadOwner(u"TfrmMain");
    EXPECT_NE(fresh.get(), &main);
    EXPECT_EQ(fresh->GetStringValue(*fresh->Captions(), u"Button1", 2), u"\u00D6ffnen");
    EXPECT_EQ(fresh->ExtendedTranslations()->Count(), 1);
    // An owner the file does not have gives an empty container, neither null nor an exception.
    const auto absent = file->LoadOwner(u"TfrmNone");
    EXPECT_EQ(absent->Captions()->Count(), 0);
    EXPECT_EQ(absent->ExtendedTranslations()->Count(), 0);
  }
}

// Saving writes into the one parse: the same containers saved again give the
// same bytes, and the file read afterwards is the one saved.
TEST_F(TranslatorsTest, AFileSavedTwiceGivesTheSameBytesAndReadsAsSaved) {
  const auto file = Open("app.qkl", kSampleFile);
  const std::vector<TFileEntry> entries = FileEntries(*file);
  SetEntryText(*file, EntryNamed(entries, u"Captions: TfrmAbout.Label1"), 3, u"О программе");
  file->Save(Dir.FileName("once.qkl"));
  file->Save(Dir.FileName("twice.qkl"));
  EXPECT_EQ(ReadFile(Dir.Path("twice.qkl")), ReadFile(Dir.Path("once.qkl")));
  // Had the edit been lost, both saves would still be equal; this makes sure that it was written.
  EXPECT_NE(ReadFile(Dir.Path("once.qkl")), kSampleFile);
  // LoadOwner reads from the parse, which does not see an edit to a container until Save has
  // written it there. The order of Save and LoadOwner therefore matters.
  const auto about = file->LoadOwner(u"TfrmAbout");
  EXPECT_EQ(about->GetStringValue(*about->Captions(), u"Label1", 3), u"О программе");
}

TEST_F(TranslatorsTest, AMissingFileIsAnError) {
  // The error comes from Open itself, not from the first use of an owner, and is the same for both
  // formats.
  EXPECT_THROW(TLanguageFile::Open(Dir.FileName("none.qkl")), EFOpenError);
  EXPECT_THROW(TLanguageFile::Open(Dir.FileName("none.qkb")), EFOpenError);
}

}  // namespace
}  // namespace qk::test
