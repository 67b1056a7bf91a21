// qklang run as a program: what it prints, the files it writes, its exit status.
#include "support/run_program.h"
#include "support/tempdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

namespace qk::test {
namespace {

using ::testing::HasSubstr;

// The arguments go through as one command line, so a value with special characters has to be
// quoted by the caller, as '|' is in the convert test.
TRun QkLang(const std::string& arguments) { return RunProgram(QKLANG_PATH, arguments); }

// Two forms in an ANSI file: German in 1252, Russian in 1251.
const std::string kTwoForms =
    "\r\n[Captions]\r\n"
    "TfrmMain.Button1=Open~!@#\xD6" "ffnen~!@#\xCE\xF2\xEA\xF0\xFB\xF2\xFC~!@#\r\n"
    "TfrmMain.TfrmMain=Main\x19\x1Awindow~!@#Haupt\tfenster~!@#~!@#\r\n"
    "TfrmAbout.Label1=About~!@#\xDC" "ber~!@#~!@#\r\n"
    "\r\n[CharSets]\r\nTfrmMain.TfrmMain=ANSI_CHARSET~!@#ANSI_CHARSET~!@#RUSSIAN_CHARSET~!@#\r\n"
    "\r\n[Extended]\r\nTfrmMain.Button1.Width=75~!@#80~!@#90~!@#\r\nTfrmMain.Button1.Width_TypeKind=tkInteger\r\n"
    "\r\n[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=German\r\nLanguage_3=Russian\r\n"
    "\r\n[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File=0\r\n\r\n";

// The expected rows hold the list, the key without its owner, then one text per language, parted
// by tabs. The bytes 19 1A of the file stand for a line break and are printed as \r\n, a tab
// inside a text as \t, so a text can break neither the row nor its columns. Texts come out in
// UTF-8: D6 of code page 1252 becomes C3 96. The missing Russian caption leaves an empty last
// field, and Width_TypeKind gives no row of its own.
const std::string kMainDump =
    "Captions\tTfrmMain\tMain\\r\\nwindow\tHaupt\\tfenster\t\n"
    "Captions\tButton1\tOpen\t\xC3\x96" "ffnen\t\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C\n"
    "CharSets\tTfrmMain\tANSI_CHARSET\tANSI_CHARSET\tRUSSIAN_CHARSET\n"
    "Extended\tButton1.Width\t75\t80\t90\n";

class QkLangTest : public testing::Test {
protected:
  // Returns a string rather than a path so that it can be joined into the command line.
  std::string Path(const std::string& name) { return Dir.Path(name).string(); }
  // GoogleTest builds a new fixture for each test, so a file written by one test is not seen by
  // another.
  TempDir Dir;
};

TEST_F(QkLangTest, ListsOwnersAndNamesAndDumpsAnOwnersEntries) {
  WriteFile(Dir.Path("app.qkl"), kTwoForms);
  // Keys are read in the store's order, sorted by name.
  EXPECT_EQ(QkLang("owners " + Path("app.qkl")).Output, "TfrmAbout\nTfrmMain\n");
  EXPECT_EQ(QkLang("names " + Path("app.qkl")).Output, "English\nGerman\nRussian\n");
  const TRun dump = QkLang("dump " + Path("app.qkl") + " --owner TfrmMain");
  EXPECT_EQ(dump.Status, 0);
  EXPECT_EQ(dump.Output, kMainDump);
  // Lists without an entry for the owner still appear, as empty arrays, and so does the text
  // missing in Russian, as "". Position in "texts" therefore matches position in "languages".
  EXPECT_EQ(QkLang("dump " + Path("app.qkl") + " --owner TfrmAbout --json").Output,
            "{\"languages\":[\"English\",\"German\",\"Russian\"],\"lists\":{\"Captions\":[{\"key\":\"Label1\","
            "\"texts\":[\"About\",\"\xC3\x9C" "ber\",\"\"]}],\"Hints\":[],\"DisplayLabels\":[],\"Fonts\":[],"
            "\"MultiLines\":[],\"DlgsCaptions\":[],\"Strings\":[],\"OtherStrings\":[],\"Locales\":[],"
            "\"Collections\":[],\"CharSets\":[]},\"extended\":[]}\n");
}

TEST_F(QkLangTest, ConvertKeepsEveryOwnersTexts) {
  WriteFile(Dir.Path("app.qkl"), kTwoForms);
  EXPECT_EQ(QkLang("convert " + Path("app.qkl") + " " + Path("utf8.qkl") + " --utf8").Status, 0);
  EXPECT_TRUE(ReadFile(Dir.Path("utf8.qkl")).starts_with("\xEF\xBB\xBF\r\n"));
  EXPECT_EQ(QkLang("convert " + Path("utf8.qkl") + " " + Path("back.qkl") + " --ansi --delimiter '|'").Status, 0);
  for (const char* file : {"utf8.qkl", "back.qkl"}) {
    EXPECT_EQ(QkLang("dump " + Path(file) + " --owner TfrmMain").Output, kMainDump) << file;
    EXPECT_EQ(QkLang("owners " + Path(file)).Output, "TfrmAbout\nTfrmMain\n") << file;
  }
  EXPECT_THAT(ReadFile(Dir.Path("back.qkl")), HasSubstr("TfrmMain.Button1=Open|\xD6" "ffnen|\xCE\xF2\xEA\xF0\xFB\xF2\xFC|\r\n"));
  // An extended item's kind comes from the file, the form not being there to ask.
  EXPECT_THAT(ReadFile(Dir.Path("back.qkl")), HasSubstr("TfrmMain.Button1.Width_TypeKind=tkInteger\r\n"));
}

// A file of many owners, each with one caption.
std::string ManyOwners(int count) {
  std::string file = "\r\n[Captions]\r\n";
  for (int i = 0; i < count; ++i) file += "TfrmForm" + std::to_string(i) + ".Button1=Open~!@#\xD6" "ffnen~!@#\r\n";
  return file + "\r\n[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=German\r\n";
}

size_t LineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// Inputs whose work once grew with the square of their owners, listing one
// owner per key against those found so far, and converting one owner at a
// time, each reading the whole input and writing the whole output again.
// The bound is a minute for work of seconds; it was missed by minutes.
TEST_F(QkLangTest, ManyOwnersAreListedAndConvertedWithinAMinute) {
  const auto bounded = [](const std::string& arguments) { return RunProgram("timeout 60 " QKLANG_PATH, arguments); };
  WriteFile(Dir.Path("listed.qkl"), ManyOwners(400000));
  const TRun listed = bounded("owners " + Path("listed.qkl"));
  EXPECT_EQ(listed.Status, 0);
  EXPECT_EQ(LineCount(listed.Output), 400000u);
  // A record an owner: a QKB file cannot take them, which is known before any is loaded.
  const TRun tooMany = bounded("convert " + Path("listed.qkl") + " " + Path("listed.qkb"));
  EXPECT_EQ(tooMany.Status, 1);
  EXPECT_EQ(tooMany.Output, "qklang: " + Path("listed.qkl") + ": 400000 owners, more than a QKB file can hold (65535)\n");
  EXPECT_FALSE(std::filesystem::exists(Dir.Path("listed.qkb")));

  WriteFile(Dir.Path("text.qkl"), ManyOwners(4000));
  const std::pair<const char*, const char*> conversions[] = {
      {"text.qkl", "binary.qkb"}, {"binary.qkb", "again.qkb"}, {"binary.qkb", "again.qkl"}};
  for (const auto& [from, to] : conversions)
    EXPECT_EQ(bounded("convert " + Path(from) + " " + Path(to)).Status, 0) << from << " to " << to;
  for (const char* file : {"again.qkb", "again.qkl"}) EXPECT_EQ(LineCount(QkLang("owners " + Path(file)).Output), 4000u);
  EXPECT_EQ(QkLang("dump " + Path("again.qkb") + " --owner TfrmForm3999").Output,
            "Captions\tButton1\tOpen\t\xC3\x96" "ffnen\n");
}

// Listing reads a QKB file's header alone; a command that loads the records
// reports a broken one, or a broken end after them, as the file's error.
TEST_F(QkLangTest, ABrokenRecordIsTheFilesErrorWhenItIsLoaded) {
  WriteFile(Dir.Path("app.qkl"), kTwoForms);
  WriteFile(Dir.Path("none.qkl"), "\r\n[Language names - for internal use only!]\r\nLanguage_1=English\r\n\r\n");
  for (const char* name : {"app", "none"})
    ASSERT_EQ(QkLang("convert " + Path(std::string(name) + ".qkl") + " " + Path(std::string(name) + ".qkb")).Status, 0);
  // The last record (TfrmMain's) names a class no stream has.
  std::string record = ReadFile(Dir.Path("app.qkb"));
  ASSERT_NE(record.rfind("TPF0"), std::string::npos);
  record.replace(record.rfind("TPF0") + 5, 7, "TqkNone");
  WriteFile(Dir.Path("record.qkb"), record);
  // No record, and the comments' name after them longer than the file.
  std::string end = ReadFile(Dir.Path("none.qkb"));
  ASSERT_TRUE(end.ends_with(std::string(2, '\0')));
  WriteFile(Dir.Path("end.qkb"), end.substr(0, end.size() - 2) + std::string("\x09\x00" "ab", 4));

  EXPECT_EQ(QkLang("owners " + Path("record.qkb")).Output, "TfrmAbout\nTfrmMain\n");
  EXPECT_EQ(QkLang("dump " + Path("record.qkb") + " --owner TfrmAbout").Status, 0);
  const std::pair<const char*, const char*> runs[] = {
      {"record.qkb", "dump FILE --owner TfrmMain"}, {"record.qkb", "po-export FILE --language 2"},
      {"record.qkb", "stats FILE"},                 {"record.qkb", "convert FILE DIR/out.qkl"},
      {"end.qkb", "po-export FILE --language 1"},   {"end.qkb", "stats FILE"},
      {"end.qkb", "po-import FILE DIR/in.po --language 1"}};
  WriteFile(Dir.Path("in.po"), "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n");
  for (const auto& [file, command] : runs) {
    const std::string arguments = std::regex_replace(std::regex_replace(command, std::regex("FILE"), Path(file)),
                                                     std::regex("DIR"), Dir.Path().string());
    const TRun run = QkLang(arguments);
    EXPECT_EQ(run.Status, 1) << arguments;
    EXPECT_THAT(run.Output, testing::StartsWith("qklang: " + Path(file) + ": Corrupt QKB file")) << arguments;
  }
  EXPECT_FALSE(std::filesystem::exists(Dir.Path("out.qkl")));
}

// A misspelt owner is an error naming the file's owners, not an empty dump
// (or, in another letter case, a part of the owner's entries) that a script
// takes for the owner's.
TEST_F(QkLangTest, AnOwnerTheFileLacksIsAnError) {
  WriteFile(Dir.Path("app.qkl"), kTwoForms);
  ASSERT_EQ(QkLang("convert " + Path("app.qkl") + " " + Path("app.qkb")).Status, 0);
  for (const std::string file : {"app.qkl", "app.qkb"}) {
    for (const std::string command : {"dump", "names"}) {
      for (const std::string owner : {"TfrmNone", "tfrmmain"}) {
        const TRun run = QkLang(command + " " + Path(file) + " --owner " + owner);
        EXPECT_EQ(run.Status, 1) << command << " " << file << " " << owner;
        EXPECT_EQ(run.Output,
                  "qklang: " + Path(file) + ": no owner " + owner + " (it holds TfrmAbout, TfrmMain)\n")
            << command << " " << file;
      }
    }
  }
  WriteFile(Dir.Path("none.qkl"), "[OPTIONS]\r\nDelimiter=~!@#\r\n");
  EXPECT_EQ(QkLang("dump " + Path("none.qkl") + " --owner TfrmMain").Output,
            "qklang: " + Path("none.qkl") + ": no owner TfrmMain (it holds none)\n");
}

// A device or a pipe is written as opening it does, never replaced by a
// regular file, and never read as a file to merge into: /dev/full is reported
// as a full disk is, /dev/stdout in a pipeline gets the file's bytes.
TEST_F(QkLangTest, WritesToDevicesAndPipesInPlace) {
  WriteFile(Dir.Path("app.qkl"), kTwoForms);
  const std::string app = Path("app.qkl");
  const TRun toPipe = QkLang("convert " + app + " /dev/stdout");
  EXPECT_EQ(toPipe.Status, 0);
  EXPECT_THAT(toPipe.Output, HasSubstr("TfrmMain.Button1=Open~!@#\xD6" "ffnen~!@#"));
  const TRun po = QkLang("po-export " + app + " --language 2 -o /dev/stdout");
  EXPECT_EQ(po.Status, 0);
  EXPECT_THAT(po.Output, HasSubstr("msgctxt \"Captions: TfrmMain.Button1\""));

  // A QKB output is known by its name: a link to the device.
  std::filesystem::create_symlink("/dev/full", Dir.Path("full.qkb"));
  for (const std::string& full : {std::string("/dev/full"), Path("full.qkb")}) {
    const TRun run = QkLang("convert " + app + " " + full);
    EXPECT_EQ(run.Status, 1) << full;
    EXPECT_THAT(run.Output, HasSubstr("Cannot create file \"" + full + "\". No space left on device")) << full;
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// One run and what it must give. Status 2 goes with a wrong command line, 1 with a file that can't
// be found, and 0 with the help and version rows, which share the same check.
struct FailureCase {
  const char* Name;
  // DIR stands for the test's temporary directory, which does not exist yet when the table is
  // built.
  std::string Arguments;
  int Status;
  std::string Message;
};

class QkLangFailureTest : public QkLangTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(QkLangFailureTest, ExitsWithTheStatusAndNamesTheProblem) {
  const FailureCase& c = GetParam();
  // Replaces each DIR in the string, so a case can't use these three letters for anything else.
  // "owners DIR/none.qkl" becomes "owners", a space and the full path of none.qkl.
  const std::string arguments = std::regex_replace(c.Arguments, std::regex("DIR"), Dir.Path().string());
  const TRun run = QkLang(arguments);
  EXPECT_EQ(run.Status, c.Status);
  EXPECT_THAT(run.Output, HasSubstr(std::regex_replace(c.Message, std::regex("DIR"), Dir.Path().string())));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, QkLangFailureTest,
    testing::Values(FailureCase{"MissingFile", "owners DIR/none.qkl", 1, "qklang: DIR/none.qkl: no such file\n"},
                    FailureCase{"MissingBinary", "names DIR/app.QKB", 1, "DIR/app.QKB: no such file"},
                    FailureCase{"Folder", "stats DIR", 1, "qklang: DIR: a folder, not a file\n"},
                    FailureCase{"NoCommand", "", 2, "no COMMAND given"},
                    FailureCase{"UnknownCommand", "list x", 2, "unknown command 'list'"},
                    FailureCase{"DumpWithoutOwner", "dump x.qkl", 2, "'dump' needs --owner CLASS"},
                    FailureCase{"TooManyFiles", "owners a b", 2, "'owners' takes one file"},
                    FailureCase{"UnknownOption", "owners a --fast", 2, "unknown option '--fast'"},
                    FailureCase{"Help", "--help", 0, "Usage: qklang COMMAND"},
                    FailureCase{"Version", "--version", 0, "qklang "}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace qk::test
