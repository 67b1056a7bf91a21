// qklang with QKB files and form resources, run as a user would: extract,
// edit, embed; the bytes outside the containers never change.
#include "support/hexbytes.h"
#include "support/run_program.h"
#include "support/tempdir.h"

#include "platform/core/utf.h"
#include "platform/streams/stream.h"
#include "platform/streams/textform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qk::test {
namespace {

using ::testing::HasSubstr;

// Takes translations out of forms with the built qklang and puts them back, through QKL and QKB
// files. FormText is the form the tests build on: its TqkLang component holds the texts, in the
// block that TranslationBlock encodes, amid components of other classes. ToBinary and ToText turn
// it into the two spellings a form file can have, using the library directly and not the program.
// The tests then chain commands, a later one reading what an earlier one wrote, and compare the
// end of the chain with its beginning.
TRun QkLang(const std::string& arguments) { return RunProgram(QKLANG_PATH, arguments); }

// The embedded block of a container: UTF-16LE lines, "|" for the delimiter.
std::string TranslationBlock(std::u16string text) {
  // U+0001 is the delimiter the form states with LangDelim = 1; "|" only keeps the texts readable
  // here.
  std::replace(text.begin(), text.end(), u'|', u'\x01');
  std::string bytes;
  // Low byte first: U+00D6 gives D6 00. Each unit is encoded by itself and no length is added, so
  // a piece of the text encodes to a piece of the block.
  for (char16_t c : text) bytes += {char(c & 0xFF), char(c >> 8)};
  return Hex(bytes);
}

// A form whose components are of classes qklang does not know, and its container.
std::string FormText() {
  // The properties are of several kinds, a binary, a float and a collection among them, since they
  // have to survive a rewrite of the form. In the block U+0019 and U+001A stand for CR and LF, and
  // sections without entries are still named.
  return "object frmMain: TfrmMain\n"
         "  Left = 192\n"
         "  Caption = 'Main'\n"
         "  OnCreate = FormCreate\n"
         "  object Button1: TFancyButton\n"
         "    Caption = 'Open'\n"
         "    Glyph.Data = {0102A0FF}\n"
         "    Ratio = 1.5f\n"
         "    Items = <\n"
         "      item\n"
         "        Caption = 'x'\n"
         "      end>\n"
         "  end\n"
         "  object qkLang1: TqkLang\n"
         "    LangDispatcher = frmMain.Dispatcher1\n"
         "    NumOfLanguages = 2\n"
         "    LangNames.Strings = (\n"
         "      'English'\n"
         "      'Deutsch')\n"
         "    OnChangeLanguage = qkLang1Change\n"
         "    LangDelim = 1\n"
         "    TranslationData = {" +
         TranslationBlock(u"stCaptions_Unicode\r\nTfrmMain|Main|Haupt|\r\nButton1|Open|\u00D6ffnen|\r\n"
                          u"stHints_Unicode\r\nstDlgsCaptions_Unicode\r\nstStrings_Unicode\r\nIDS_1|Line\u0019\u001Atwo|Zeile|\r\n"
                          u"stCharSets_Unicode\r\nTfrmMain|ANSI_CHARSET|ANSI_CHARSET|\r\n") +
         "}\n"
         "  end\n"
         "  object Panel1: TUnknownPanel\n"
         "    object Label1: TOtherLabel\n"
         "      Caption = 'Name:'\n"
         "    end\n"
         "  end\n"
         "end\n";
}

std::string ToBinary(const std::string& text) {
  TReadOnlyMemoryStream input(text);
  TMemoryStream output;
  ObjectTextToBinary(input, output);
  return std::string(output.Bytes());
}

std::string ToText(const std::string& binary) {
  TReadOnlyMemoryStream input(binary);
  TMemoryStream output;
  ObjectBinaryToText(input, output);
  return std::string(output.Bytes());
}

// One line per entry: section, name, then one text per language, in UTF-8. A line break shows as
// the letters \r\n, and the empty sections of the block do not appear.
const std::string kMainDump =
    "Captions\tTfrmMain\tMain\tHaupt\n"
    "Captions\tButton1\tOpen\t\xC3\x96" "ffnen\n"
    "Strings\tIDS_1\tLine\\r\\ntwo\tZeile\n"
    "CharSets\tTfrmMain\tANSI_CHARSET\tANSI_CHARSET\n";

class QkLangFormsTest : public testing::Test {
protected:
  std::string Path(const std::string& name) { return Dir.Path(name).string(); }
  TempDir Dir;
};

TEST_F(QkLangFormsTest, ExtractThenEmbedAnUnchangedFileKeepsEveryByte) {
  const std::string binary = ToBinary(FormText());
  // Made from the binary and not taken from FormText, so that it has the writer's own layout,
  // which the program's output is compared with.
  const std::string text = ToText(binary);
  for (const auto& [name, form] : {std::pair{"form.bin", binary}, std::pair{"form.txt", text}}) {
    SCOPED_TRACE(name);
    WriteFile(Dir.Path(name), form);
    // On the second pass app.qkl still holds the texts of the first, which are the same.
    const TRun extract = QkLang("extract " + Path(name) + " -o " + Path("app.qkl"));
    ASSERT_EQ(extract.Status, 0) << extract.Output;
    // The form's class, not its name frmMain, is the owner of the texts.
    EXPECT_EQ(QkLang("owners " + Path("app.qkl")).Output, "TfrmMain\n");
    EXPECT_EQ(QkLang("dump " + Path("app.qkl") + " --owner TfrmMain").Output, kMainDump);
    const TRun embed = QkLang("embed " + Path(name) + " " + Path("app.qkl") + " -o " + Path("out"));
    ASSERT_EQ(embed.Status, 0) << embed.Output;
    EXPECT_EQ(ReadFile(Dir.Path("out")), form);
  }
}

// The container stores ANSI files: its Russian would go in as '?'.
TEST_F(QkLangFormsTest, ExtractWritesNoAnsiFileThatLosesATextOfTheForm) {
  std::string form = FormText();
  const std::string german = TranslationBlock(u"Button1|Open|\u00D6ffnen|");
  const std::string russian = TranslationBlock(u"Button1|Open|\u041E\u041A|");
  // Guards the replacement below: without a match replace would throw, and the test would not say
  // why.
  ASSERT_NE(form.find(german), std::string::npos);
  // The two pieces differ in length. The text form allows that as it is; a binary stream would
  // need its stored length changed too.
  form.replace(form.find(german), german.size(), russian);
  WriteFile(Dir.Path("form.txt"), form);
  // There is no IsUTF8File line, so this counts as an ANSI file.
  WriteFile(Dir.Path("app.qkl"), "[Captions]\r\nOther.label=x~!@#\r\n");
  const TRun refused = QkLang("extract " + Path("form.txt") + " -o " + Path("app.qkl"));
  EXPECT_EQ(refused.Status, 1);
  EXPECT_THAT(refused.Output, HasSubstr(Path("app.qkl") + ": an ANSI file cannot hold the text of Captions "
                                        "TfrmMain.Button1 in language 2 (Deutsch)"));
  EXPECT_EQ(ReadFile(Dir.Path("app.qkl")), "[Captions]\r\nOther.label=x~!@#\r\n");
  ASSERT_EQ(QkLang("extract " + Path("form.txt") + " -o " + Path("app.qkl") + " --utf8").Status, 0);
  EXPECT_THAT(QkLang("dump " + Path("app.qkl") + " --owner TfrmMain").Output,
              HasSubstr("Captions\tButton1\tOpen\t\xD0\x9E\xD0\x9A\n"));
}

TEST_F(QkLangFormsTest, EmbedChangesOnlyTheContainerAndTwiceGivesTheSameBytes) {
  const std::string binary = ToBinary(FormText());
  WriteFile(Dir.Path("form.bin"), binary);
  ASSERT_EQ(QkLang("extract " + Path("form.bin") + " -o " + Path("app.qkl")).Status, 0);
  // A translator edits a text and adds a language.
  std::string qkl = ReadFile(Dir.Path("app.qkl"));
  const std::string edited = "Haupt~!@#Principal~!@#";
  // 9 is the length of "Haupt~!@#", five letters and the four characters of the delimiter; the
  // edit gives this one entry a third text.
  qkl.replace(qkl.find("Haupt~!@#"), 9, edited);
  // 18 is the length of "Language_2=Deutsch".
  qkl.replace(qkl.find("Language_2=Deutsch"), 18, "Language_2=Deutsch\r\nLanguage_3=Espanol");
  WriteFile(Dir.Path("edited.qkl"), qkl);

  ASSERT_EQ(QkLang("embed " + Path("form.bin") + " " + Path("edited.qkl") + " -o " + Path("out1")).Status, 0);
  // Embedding the same file into the result must find nothing left to change.
  ASSERT_EQ(QkLang("embed " + Path("out1") + " " + Path("edited.qkl") + " -o " + Path("out2")).Status, 0);
  const std::string out = ReadFile(Dir.Path("out1"));
  EXPECT_EQ(ReadFile(Dir.Path("out2")), out);
  // Before the container and after it, every byte as it was.
  const std::size_t container = binary.find("\x07TqkLang");
  // The tail starts one byte before the length of the name Panel1, in the component that follows
  // the container.
  const std::size_t after = binary.find("\x06Panel1") - 1;
  EXPECT_EQ(out.substr(0, container), binary.substr(0, container));
  // Counted from the end, because the container has grown and what follows it has moved.
  EXPECT_EQ(out.substr(out.size() - (binary.size() - after)), binary.substr(after));
  const std::string outText = ToText(out);
  EXPECT_THAT(outText, HasSubstr("NumOfLanguages = 3"));
  EXPECT_THAT(outText, HasSubstr("'Espanol'"));
  EXPECT_THAT(outText, HasSubstr("LangDispatcher = frmMain.Dispatcher1"));
  EXPECT_THAT(outText, HasSubstr("OnChangeLanguage = qkLang1Change"));

  ASSERT_EQ(QkLang("extract " + Path("out1") + " -o " + Path("again.qkl")).Status, 0);
  EXPECT_THAT(QkLang("dump " + Path("again.qkl") + " --owner TfrmMain").Output,
              HasSubstr("Captions\tTfrmMain\tMain\tHaupt\tPrincipal\n"));
}

TEST_F(QkLangFormsTest, EmbedMergesWhenToldAndTakesQKBFiles) {
  WriteFile(Dir.Path("form.bin"), ToBinary(FormText()));
  // This file knows only a label that the form's container has no entry for.
  WriteFile(Dir.Path("part.qkl"),
            "\r\n[Captions]\r\nTfrmMain.Label1=Name~!@#Name~!@#\r\n"
            "\r\n[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=Deutsch\r\n");
  // With --merge Label1 is added and the entries the form had stay.
  ASSERT_EQ(QkLang("embed " + Path("form.bin") + " " + Path("part.qkl") + " -o " + Path("merged") + " --merge").Status, 0);
  ASSERT_EQ(QkLang("extract " + Path("merged") + " -o " + Path("merged.qkl")).Status, 0);
  const std::string dump = QkLang("dump " + Path("merged.qkl") + " --owner TfrmMain").Output;
  EXPECT_THAT(dump, HasSubstr("Captions\tLabel1\tName\tName\n"));
  EXPECT_THAT(dump, HasSubstr("Captions\tButton1\tOpen\t"));

  // Replacing instead: the partial file is all that stays.
  ASSERT_EQ(QkLang("embed " + Path("form.bin") + " " + Path("part.qkl") + " -o " + Path("replaced")).Status, 0);
  ASSERT_EQ(QkLang("extract " + Path("replaced") + " -o " + Path("replaced.qkl")).Status, 0);
  EXPECT_EQ(QkLang("dump " + Path("replaced.qkl") + " --owner TfrmMain").Output, "Captions\tLabel1\tName\tName\n");

  // The same state through a QKB file.
  ASSERT_EQ(QkLang("extract " + Path("form.bin") + " -o " + Path("app.qkb")).Status, 0);
  ASSERT_EQ(QkLang("embed " + Path("form.bin") + " " + Path("app.qkb") + " -o " + Path("fromqkb")).Status, 0);
  // The QKB file carried everything: putting its texts back yields the form's own bytes.
  EXPECT_EQ(ReadFile(Dir.Path("fromqkb")), ReadFile(Dir.Path("form.bin")));
}

TEST_F(QkLangFormsTest, ConvertThroughQKBKeepsTheTexts) {
  WriteFile(Dir.Path("form.bin"), ToBinary(FormText()));
  ASSERT_EQ(QkLang("extract " + Path("form.bin") + " -o " + Path("app.qkl")).Status, 0);
  // An ANSI file: DC is Ü, which the dumps below show in UTF-8 as C3 9C.
  WriteFile(Dir.Path("other.qkl"), "\r\n[Captions]\r\nTfrmAbout.Label1=About~!@#\xDC" "ber~!@#\r\n"
                                   "\r\n[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=German\r\n");
  ASSERT_EQ(QkLang("convert " + Path("app.qkl") + " " + Path("app.QKB")).Status, 0);
  // Converts into a file that exists by now: TfrmAbout is added and TfrmMain stays, as the owners
  // below show.
  ASSERT_EQ(QkLang("convert " + Path("other.qkl") + " " + Path("app.QKB")).Status, 0);
  ASSERT_EQ(QkLang("convert " + Path("app.QKB") + " " + Path("back.qkl")).Status, 0);
  EXPECT_EQ(QkLang("owners " + Path("app.QKB")).Output, "TfrmMain\nTfrmAbout\n");
  EXPECT_EQ(QkLang("names " + Path("app.QKB")).Output, "English\nDeutsch\n");
  // Each owner in the QKB file keeps its own language names: "German" here, "Deutsch" for
  // TfrmMain.
  EXPECT_EQ(QkLang("names " + Path("app.QKB") + " --owner TfrmAbout").Output, "English\nGerman\n");
  for (const char* file : {"app.QKB", "back.qkl"}) {
    EXPECT_EQ(QkLang("dump " + Path(file) + " --owner TfrmMain").Output, kMainDump) << file;
    EXPECT_EQ(QkLang("dump " + Path(file) + " --owner TfrmAbout").Output, "Captions\tLabel1\tAbout\t\xC3\x9C" "ber\n")
        << file;
  }
}

TEST_F(QkLangFormsTest, BadFormsAndFilesNameTheProblem) {
  WriteFile(Dir.Path("bad.qkb"), "not a QKB file at all, just some text");
  WriteFile(Dir.Path("nolang.txt"), "object frmMain: TfrmMain\n  object B: TFancyButton\n  end\nend\n");
  WriteFile(Dir.Path("broken.txt"), "object frmMain: TfrmMain\n  Caption = 'x\nend\n");
  // Sixty bytes end inside the value of OnCreate: the signature and the two names take 21, Left 8
  // and Caption 14, and the letters of FormCreate would run from byte 54 to 64.
  WriteFile(Dir.Path("cut.bin"), ToBinary(FormText()).substr(0, 60));
  WriteFile(Dir.Path("form.bin"), ToBinary(FormText()));
  const std::string dir = Dir.Path().string();
  struct Case {
    std::string arguments;
    int status;
    std::string message;
  };
  // Status 1 is for files that cannot be used, 2 for a command line that lacks something.
  const Case cases[] = {
      {"names " + dir + "/bad.qkb", 1, "qklang: " + dir + "/bad.qkb: Unrecognized stream format!\n"},
      {"dump " + dir + "/bad.qkb --owner X", 1, "qklang: " + dir + "/bad.qkb: Unrecognized stream format!\n"},
      {"owners " + dir + "/bad.qkb", 1, dir + "/bad.qkb: Unrecognized stream format!"},
      {"extract " + dir + "/nolang.txt -o " + dir + "/x.qkl", 1, "nolang.txt: no translation container in the form"},
      {"extract " + dir + "/broken.txt -o " + dir + "/x.qkl", 1, "broken.txt: Line 2"},
      {"extract " + dir + "/cut.bin -o " + dir + "/x.qkl", 1, "cut.bin: "},
      {"embed " + dir + "/form.bin " + dir + "/bad.qkb -o " + dir + "/x", 1, "bad.qkb: Unrecognized stream format!"},
      {"embed " + dir + "/form.bin " + dir + "/none.qkl -o " + dir + "/x", 1, "none.qkl: no such file"},
      {"extract " + dir + "/form.bin", 2, "'extract' needs -o FILE"},
      {"embed " + dir + "/form.bin", 2, "'embed' takes two files"},
  };
  for (const Case& c : cases) {
    const TRun run = QkLang(c.arguments);
    EXPECT_EQ(run.Status, c.status) << c.arguments << "\n" << run.Output;
    EXPECT_THAT(run.Output, HasSubstr(c.message)) << c.arguments;
  }
  EXPECT_FALSE(std::filesystem::exists(Dir.Path("x")));
}

}  // namespace
}  // namespace qk::test
