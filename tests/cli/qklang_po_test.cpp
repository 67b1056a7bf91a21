// qklang's translators' commands run as a translator's round would run them:
// through gettext's own msgfmt, msgmerge and msginit and Qt's lconvert where
// the machine has them, on UTF-8 and ANSI files of many forms.
#include "support/run_program.h"
#include "support/tempdir.h"
#include "translators/translators_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>


namespace qk::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Takes QKL and QKB files through a translator's round with the built qklang: po-export writes a
// language as gettext messages, other tools or a plain edit change them, po-import brings them
// back. ManyForms, kAnsiForms and kPluralFile give the files to start from; Make first lays them
// out as the program itself would, so that later runs can be compared byte for byte. The usual
// pattern is to keep the bytes, run a command and expect either those bytes or the same with one
// replacement. Tests built on gettext's or Qt's tools are skipped where these are absent.
TRun QkLang(const std::string& arguments) { return RunProgram(QKLANG_PATH, arguments); }

// "command -v" is the shell's own lookup and ends with a failure when the program is not on the
// path.
bool Installed(const std::string& program) { return RunProgram("command -v", program).Status == 0; }

// Changes the first match only, and throws when there is none: an edit that quietly did nothing
// would let a test pass without testing.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("no '" + from + "' to replace");
  return text.replace(at, from.size(), to);
}

// Forms 0 to count - 1, each with its own caption, a button, an item of a
// list view, a width and a message of two lines; German everywhere, Russian
// for the captions and widths only. UTF-8, keys in any order: `convert`
// lays it out as the containers' writers do.
std::string ManyForms(int count) {
  std::string captions, collections, extended, strings;
  for (int i = 0; i < count; ++i) {
    // Two digits keep the names equally long and in number order up to 99.
    const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    const std::string form = "TfrmForm" + n;
    // Each form brings five entries: this caption and button, then an item, a width and a message.
    // The counts in the tests rest on that: 5 per form in English and German, 3 in Russian, where
    // item and message are empty.
    captions += form + "." + form + "=Form " + n + "~!@#Formular " + n + "~!@#\xD0\xA4\xD0\xBE\xD1\x80\xD0\xBC\xD0\xB0 " +
                n + "~!@#\r\n" + form + ".Button1=Open " + n + "~!@#\xC3\x96" "ffnen " + n +
                "~!@#\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C " + n + "~!@#\r\n";
    // Items-2+ is how the file spells Items[2], the form that PO contexts and dumps show.
    collections += form + ".ListView1.Items-2+.Caption=Item " + n + "~!@#Eintrag " + n + "~!@#~!@#\r\n";
    // The _TypeKind line describes the entry before it and holds no delimiter; it is not counted
    // among the five.
    extended += form + ".Button1.Width=75~!@#80~!@#90~!@#\r\n" + form + ".Button1.Width_TypeKind=tkInteger\r\n";
    // The pair \x19\x1A is a line break, CR and LF, inside one line of the file.
    strings += form + ".IDS_1=Two\x19\x1Alines " + n + "~!@#Zwei\x19\x1AZeilen " + n + "~!@#~!@#\r\n";
  }
  return "\xEF\xBB\xBF\r\n[Captions]\r\n" + captions + "\r\n[Collections]\r\n" + collections + "\r\n[Extended]\r\n" +
         extended +
         "\r\n[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=Deutsch\r\n"
         "Language_3=\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\r\n"
         "\r\n[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File=1\r\n\r\n[Strings]\r\n" +
         strings + "\r\n";
}

// Two forms in an ANSI file: German in 1252, Russian (by the main form's
// character sets) in 1251.
const std::string kAnsiForms =
    "\r\n[Captions]\r\n"
    "TfrmMain.Button1=Open~!@#\xD6" "ffnen~!@#\xCE\xF2\xEA\xF0\xFB\xF2\xFC~!@#\r\n"
    "TfrmMain.TfrmMain=Main\x19\x1Awindow~!@#Haupt\x19\x1A" "fenster~!@#\xC3\xEB\xE0\xE2\xED\xEE\xE5\x19\x1A\xEE\xEA\xED\xEE~!@#\r\n"
    "\r\n[CharSets]\r\nTfrmMain.TfrmMain=ANSI_CHARSET~!@#ANSI_CHARSET~!@#RUSSIAN_CHARSET~!@#\r\n"
    "\r\n[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=German\r\nLanguage_3=Russian\r\n"
    "\r\n[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File=0\r\n\r\n";

class QkLangPoTest : public testing::Test {
protected:
  std::string Path(const std::string& name) { return Dir.Path(name).string(); }
  std::string Read(const std::string& name) { return ReadFile(Dir.Path(name)); }
  // The file as the containers' writers lay it out.
  void Make(const std::string& name, const std::string& bytes) {
    // The raw file has a name of its own, so that the converted one is written by the program and
    // not by the test.
    WriteFile(Dir.Path("raw-" + name), bytes);
    ASSERT_EQ(QkLang("convert " + Path("raw-" + name) + " " + Path(name)).Status, 0);
  }
  // For the steps a test takes for granted. On failure the assertion leaves only this helper, and
  // the test goes on.
  void Run(const std::string& arguments) {
    const TRun run = QkLang(arguments);
    ASSERT_EQ(run.Status, 0) << arguments << "\n" << run.Output;
  }
  // Expects silence as well as status 0, so a mere warning fails too. Without msgfmt the check is
  // left out and the rest of the test still runs.
  void ExpectMsgfmtClean(const std::string& name) {
    if (!Installed("msgfmt")) return;
    const TRun check = RunProgram("msgfmt", "--check -o /dev/null " + Path(name));
    EXPECT_EQ(check.Status, 0) << check.Output;
    EXPECT_EQ(check.Output, "");
  }

  TempDir Dir;
};

TEST_F(QkLangPoTest, ARoundThroughGettextsToolsKeepsEveryTranslation) {
  if (!Installed("msgmerge")) GTEST_SKIP() << "gettext's tools are not installed";
  Make("app.qkl", ManyForms(50));
  Run("po-export " + Path("app.qkl") + " --language 2 -o " + Path("de.po"));
  ExpectMsgfmtClean("de.po");
  const std::string po = Read("de.po");
  EXPECT_THAT(po, HasSubstr("msgctxt \"Collections: TfrmForm07.ListView1.Items[2].Caption\"\nmsgid \"Item 07\"\n"
                            "msgstr \"Eintrag 07\"\n"));
  // A line break in a text is a plain \n in the PO file, where such a text starts with an empty
  // string and goes on line by line.
  EXPECT_THAT(po, HasSubstr("msgctxt \"Strings: TfrmForm07.IDS_1\"\nmsgid \"\"\n\"Two\\n\"\n\"lines 07\"\n"));
  EXPECT_THAT(po, HasSubstr("msgctxt \"Extended: TfrmForm49.Button1.Width\"\nmsgid \"75\"\nmsgstr \"80\"\n"));

  // The program moves on: a new button, and a caption whose English changed.
  Make("next.qkl", Replaced(Replaced(ManyForms(50), "TfrmForm03.Button1=Open 03~!@#", "TfrmForm03.Button1=Open a file 03~!@#"),
                            "[Collections]\r\n", "TfrmForm09.Button2=Close~!@#~!@#~!@#\r\n\r\n[Collections]\r\n"));
  // The template holds the new source texts without translations; msgmerge fills them in from
  // de.po and marks near matches as fuzzy.
  Run("po-export " + Path("next.qkl") + " --template -o " + Path("next.pot"));
  const TRun merge = RunProgram("msgmerge", "--quiet -o " + Path("merged.po") + " " + Path("de.po") + " " + Path("next.pot"));
  ASSERT_EQ(merge.Status, 0) << merge.Output;
  ExpectMsgfmtClean("merged.po");

  // Every translation is still there: the changed caption waits as fuzzy, the
  // new button untranslated, and a file already in sync stays byte for byte.
  const std::string before = Read("next.qkl");
  // next.qkl has 251 entries, the 250 of fifty forms and Button2. One message is fuzzy, one is
  // untranslated, and the other 249 equal the texts in the file.
  const TRun import = QkLang("po-import " + Path("next.qkl") + " " + Path("merged.po") + " --language 2");
  EXPECT_EQ(import.Status, 0) << import.Output;
  EXPECT_THAT(import.Output, HasSubstr("language 2 (Deutsch), 0 texts taken, 249 already there, 1 untranslated"));
  EXPECT_THAT(import.Output, HasSubstr("merged.po: 1 fuzzy message not taken"));
  EXPECT_EQ(Read("next.qkl"), before);

  // A translation edited in the PO file reaches its entry and nothing else changes.
  WriteFile(Dir.Path("edited.po"), Replaced(Read("de.po"), "msgstr \"\xC3\x96" "ffnen 05\"", "msgstr \"Auf\\nmachen 05\""));
  // Read before the import, which without -o writes back into app.qkl.
  const std::string original = Read("app.qkl");
  Run("po-import " + Path("app.qkl") + " " + Path("edited.po") + " --language 2");
  // The break the translator typed is a lone LF and is stored as \x1A alone, without the \x19 that
  // stands for CR.
  EXPECT_EQ(Read("app.qkl"), Replaced(original, "TfrmForm05.Button1=Open 05~!@#\xC3\x96" "ffnen 05~!@#",
                                      "TfrmForm05.Button1=Open 05~!@#Auf\x1A" "machen 05~!@#"));
}

TEST_F(QkLangPoTest, AnAnsiFileKeepsEachLanguageInItsCodePage) {
  // One file with two code pages: D6 is Ö in the German texts, and CE is the first letter of the
  // Russian ones.
  Make("app.qkl", kAnsiForms);
  const std::string original = Read("app.qkl");
  Run("po-export " + Path("app.qkl") + " --language 3 -o " + Path("ru.po"));
  ExpectMsgfmtClean("ru.po");
  // The PO file is UTF-8 whatever the source: C3, the first byte of the Russian caption in code
  // page 1251, is Г and becomes D0 93.
  EXPECT_THAT(Read("ru.po"), HasSubstr("msgid \"\"\n\"Main\\n\"\n\"window\"\nmsgstr \"\"\n\"\xD0\x93\xD0\xBB\xD0\xB0\xD0\xB2"
                                       "\xD0\xBD\xD0\xBE\xD0\xB5\\n\"\n"));
  EXPECT_THAT(Read("ru.po"), HasSubstr("\"Language: ru\\n\"\n"));
  WriteFile(Dir.Path("ru.po"), Replaced(Read("ru.po"), "msgstr \"\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C\"",
                                        "msgstr \"\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C \xD1\x84\xD0\xB0"
                                        "\xD0\xB9\xD0\xBB\""));
  Run("po-export " + Path("app.qkl") + " --language 2 -o " + Path("de.po"));
  WriteFile(Dir.Path("de.po"), Replaced(Read("de.po"), "msgstr \"\xC3\x96" "ffnen\"", "msgstr \"\xC3\x96" "ffnen \xC3\xBC" "ber\""));
  // The two imports go into the same file one after the other; the second must not disturb what
  // the first wrote.
  Run("po-import " + Path("app.qkl") + " " + Path("ru.po") + " --language 3");
  Run("po-import " + Path("app.qkl") + " " + Path("de.po") + " --language 2");
  // ü is stored as FC by code page 1252 and ф as F4 by 1251, side by side in one line.
  EXPECT_EQ(Read("app.qkl"), Replaced(original, "TfrmMain.Button1=Open~!@#\xD6" "ffnen~!@#\xCE\xF2\xEA\xF0\xFB\xF2\xFC~!@#",
                                      "TfrmMain.Button1=Open~!@#\xD6" "ffnen \xFC" "ber~!@#\xCE\xF2\xEA\xF0\xFB\xF2\xFC \xF4\xE0\xE9\xEB~!@#"));

  // German in the Russian code page's language cannot be held by the file.
  WriteFile(Dir.Path("ru2.po"), Replaced(Read("ru.po"), "msgstr \"\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C \xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB\"",
                                         "msgstr \"\xC3\x96" "ffnen\""));
  // Read again after the two imports, since the refused one has to leave exactly this state.
  const std::string edited = Read("app.qkl");
  const TRun refused = QkLang("po-import " + Path("app.qkl") + " " + Path("ru2.po") + " --language 3");
  EXPECT_EQ(refused.Status, 1);
  EXPECT_THAT(refused.Output, HasSubstr("Captions: TfrmMain.Button1: code page 1251 of language 3's character set "
                                        "RUSSIAN_CHARSET lacks some of its characters"));
  EXPECT_EQ(Read("app.qkl"), edited);
}

// A language's character set from the PO file (a typo, or another set)
// re-encodes every text of it: an ANSI file whose Russian would become '?'
// is not written, whatever the texts the PO file itself brings.
TEST_F(QkLangPoTest, ACharacterSetThatWouldLoseTheLanguagesTextsIsRefused) {
  Make("app.qkl", kAnsiForms);
  const std::string original = Read("app.qkl");
  // The CharSets entry travels in the PO file like any other text, so an edit there changes how
  // the language is stored.
  Run("po-export " + Path("app.qkl") + " --language 3 -o " + Path("ru.po"));
  const struct {
    std::string charset, message;
  } cases[] = {
      // A name the containers do not know.
      {"RUSSIAN", "CharSets: TfrmMain.TfrmMain: it is no character set name"},
      // A known one whose code page lacks the language's letters.
      {"GREEK_CHARSET", Path("app.qkl") + ": an ANSI file cannot hold the text of Captions "
                                          "TfrmMain.TfrmMain in language 3 (Russian): code page "},
  };
  for (const auto& c : cases) {
    // Starts from ru.po each time, so that the cases do not build on each other.
    WriteFile(Dir.Path("charset.po"), Replaced(Read("ru.po"), "msgstr \"RUSSIAN_CHARSET\"", "msgstr \"" + c.charset + "\""));
    const TRun run = QkLang("po-import " + Path("app.qkl") + " " + Path("charset.po") + " --language 3");
    EXPECT_EQ(run.Status, 1) << c.charset;
    EXPECT_THAT(run.Output, HasSubstr(c.message)) << c.charset;
    EXPECT_THAT(run.Output, HasSubstr("left as it was")) << c.charset;
    EXPECT_EQ(Read("app.qkl"), original) << c.charset;
  }
}

TEST_F(QkLangPoTest, QtsConverterCarriesEveryTextToATsFileAndBack) {
  const std::string lconvert = LCONVERT_PATH;
  if (lconvert.empty()) GTEST_SKIP() << "Qt's lconvert is not installed";
  Make("app.qkl", ManyForms(3));
  const std::string original = Read("app.qkl");
  Run("po-export " + Path("app.qkl") + " --language 3 -o " + Path("ru.po"));
  // The second step reads what the first wrote: PO to TS, then TS to a new PO file.
  for (const std::string& step : {"-i " + Path("ru.po") + " -o " + Path("ru.ts"), "-i " + Path("ru.ts") + " -o " + Path("back.po")}) {
    const TRun run = RunProgram(lconvert, step);
    ASSERT_EQ(run.Status, 0) << run.Output;
  }
  // The context names the entry a message belongs to. It has to survive as the TS file's comment,
  // or the way back could not place the texts.
  EXPECT_THAT(Read("ru.ts"), HasSubstr("<comment>Captions: TfrmForm01.Button1</comment>"));
  // Three forms give 15 entries: captions, buttons and widths are the 9, items and messages the 6
  // that are empty in Russian.
  const TRun import = QkLang("po-import " + Path("app.qkl") + " " + Path("back.po") + " --language 3");
  EXPECT_EQ(import.Status, 0) << import.Output;
  // Russian has the captions and the widths: 9 texts, every one found as it was.
  EXPECT_THAT(import.Output, HasSubstr("0 texts taken, 9 already there, 6 untranslated"));
  EXPECT_EQ(Read("app.qkl"), original);
}

TEST_F(QkLangPoTest, ANewLanguageFromATemplateThatMsginitStarted) {
  if (!Installed("msginit")) GTEST_SKIP() << "gettext's tools are not installed";
  Make("app.qkl", ManyForms(2));
  Run("po-export " + Path("app.qkl") + " --template -o " + Path("app.pot"));
  // The language is left blank for msginit to fill in from its --locale.
  EXPECT_THAT(Read("app.pot"), HasSubstr("\"Language: \\n\""));
  // No German caption, such as "Formular 00", has slipped into the template.
  EXPECT_THAT(Read("app.pot"), Not(HasSubstr("msgstr \"F")));
  // --no-translator keeps msginit from asking questions, which nobody would answer here.
  const TRun init = RunProgram("msginit", "--no-translator --locale=fr_CA -i " + Path("app.pot") + " -o " + Path("fr.po"));
  ASSERT_EQ(init.Status, 0) << init.Output;
  WriteFile(Dir.Path("fr.po"), Replaced(Read("fr.po"), "msgid \"Open 01\"\nmsgstr \"\"", "msgid \"Open 01\"\nmsgstr \"Ouvrir 01\""));
  // The file has three languages, so 4 is the next number and adds one. Its name comes from the PO
  // file's header, with fr_CA written as fr-CA.
  const TRun import = QkLang("po-import " + Path("app.qkl") + " " + Path("fr.po") + " --language 4");
  EXPECT_EQ(import.Status, 0) << import.Output;
  EXPECT_THAT(import.Output, HasSubstr("language 4 (fr-CA) added, 1 text taken"));
  EXPECT_EQ(QkLang("names " + Path("app.qkl")).Output, "English\nDeutsch\n\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\nfr-CA\n");
  EXPECT_THAT(QkLang("dump " + Path("app.qkl") + " --owner TfrmForm01").Output,
              HasSubstr("Captions\tButton1\tOpen 01\t\xC3\x96" "ffnen 01\t\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C 01\tOuvrir 01\n"));
  Run("po-export " + Path("app.qkl") + " --language 4 -o " + Path("fr2.po"));
  // On the way out the name fr-CA is fr_CA again, the spelling gettext uses.
  EXPECT_THAT(Read("fr2.po"), HasSubstr("\"Language: fr_CA\\n\""));
}

TEST_F(QkLangPoTest, WhatATranslatorLeftOpenIsReportedAndNotTaken) {
  Make("app.qkl", ManyForms(2));
  Run("po-export " + Path("app.qkl") + " --language 2 -o " + Path("de.po"));
  std::string po = Read("de.po");
  // Four messages follow that must not be taken, each for its own reason: one fuzzy, one whose
  // msgid differs from the file's English, one for an entry the file lacks and an obsolete one
  // behind "#~".
  po = Replaced(po, "msgctxt \"Captions: TfrmForm00.Button1\"", "#, fuzzy\nmsgctxt \"Captions: TfrmForm00.Button1\"");
  po = Replaced(po, "msgid \"Open 01\"\nmsgstr \"\xC3\x96" "ffnen 01\"", "msgid \"Open the file 01\"\nmsgstr \"Datei \xC3\xB6" "ffnen 01\"");
  po += "\nmsgctxt \"Captions: TfrmGone.Label1\"\nmsgid \"Gone\"\nmsgstr \"Weg\"\n";
  po += "\n#~ msgctxt \"Captions: TfrmOld.Label1\"\n#~ msgid \"Old\"\n#~ msgstr \"Alt\"\n";
  WriteFile(Dir.Path("de.po"), po);
  const std::string original = Read("app.qkl");

  const TRun run = QkLang("po-import " + Path("app.qkl") + " " + Path("de.po") + " --language 2");
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_THAT(run.Output, HasSubstr("de.po: 1 fuzzy and 1 obsolete messages not taken"));
  EXPECT_THAT(run.Output, HasSubstr("de.po: 1 message for entries the file lacks, not taken: Captions: TfrmGone.Label1"));
  EXPECT_THAT(run.Output, HasSubstr("de.po: 1 stale message (the msgid is no longer the source text), not taken "
                                    "(--accept-stale takes them): Captions: TfrmForm01.Button1"));
  EXPECT_EQ(Read("app.qkl"), original);

  // With -o the result goes to out.qkl and app.qkl stays; the comparison allows one changed text,
  // that of the stale message.
  Run("po-import " + Path("app.qkl") + " " + Path("de.po") + " --language 2 --accept-stale -o " + Path("out.qkl"));
  EXPECT_EQ(Read("app.qkl"), original);
  EXPECT_EQ(Read("out.qkl"), Replaced(original, "\xC3\x96" "ffnen 01~!@#", "Datei \xC3\xB6" "ffnen 01~!@#"));
}

TEST_F(QkLangPoTest, ATextHoldingTheDelimiterIsRefusedAndTheFileStays) {
  Make("app.qkl", ManyForms(2));
  Run("po-export " + Path("app.qkl") + " --language 3 -o " + Path("ru.po"));
  // The Russian text of this item is empty, and the edit fills it. Written into the line as it is,
  // "a~!@#b" would read back as two texts.
  WriteFile(Dir.Path("ru.po"), Replaced(Read("ru.po"), "msgid \"Item 01\"\nmsgstr \"\"", "msgid \"Item 01\"\nmsgstr \"a~!@#b\""));
  const std::string original = Read("app.qkl");
  const TRun run = QkLang("po-import " + Path("app.qkl") + " " + Path("ru.po") + " --language 3");
  EXPECT_EQ(run.Status, 1);
  EXPECT_THAT(run.Output, HasSubstr("1 text of " + Path("ru.po") + " cannot be stored in " + Path("app.qkl") +
                                    ", which is left as it was:\n  Collections: TfrmForm01.ListView1.Items[2].Caption: "
                                    "it holds the file's delimiter \"~!@#\""));
  EXPECT_EQ(Read("app.qkl"), original);
}

TEST_F(QkLangPoTest, ABrokenPoFileIsRefusedWithItsPlace) {
  Make("app.qkl", ManyForms(1));
  WriteFile(Dir.Path("bad.po"), "msgctxt \"Captions: TfrmForm00.Button1\"\nmsgid \"Open 00\nmsgstr \"x\"\n");
  const std::string original = Read("app.qkl");
  const TRun run = QkLang("po-import " + Path("app.qkl") + " " + Path("bad.po") + " --language 2");
  EXPECT_EQ(run.Status, 1);
  EXPECT_THAT(run.Output, HasSubstr("qklang: " + Path("bad.po") + ":3: end-of-line within string"));
  EXPECT_EQ(Read("app.qkl"), original);
}

TEST_F(QkLangPoTest, AQkbFileGoesOutAndComesBack) {
  Make("app.qkl", ManyForms(2));
  Run("convert " + Path("app.qkl") + " " + Path("app.qkb"));
  const std::string original = Read("app.qkb");
  Run("po-export " + Path("app.qkb") + " --language 2 -o " + Path("de.po"));
  // The same messages as from the QKL file it was made of.
  EXPECT_EQ(Read("de.po"), QkLang("po-export " + Path("app.qkl") + " --language 2").Output);
  // An import that brings nothing new leaves the bytes of a QKB file alone, as it does for a QKL
  // file.
  Run("po-import " + Path("app.qkb") + " " + Path("de.po") + " --language 2");
  EXPECT_EQ(Read("app.qkb"), original);
  WriteFile(Dir.Path("de.po"), Replaced(Read("de.po"), "msgstr \"Eintrag 01\"", "msgstr \"Zeile 01\""));
  Run("po-import " + Path("app.qkb") + " " + Path("de.po") + " --language 2");
  // The empty text after the last tab is the Russian one, which this item does not have.
  EXPECT_THAT(QkLang("dump " + Path("app.qkb") + " --owner TfrmForm01").Output,
              HasSubstr("Collections\tListView1.Items[2].Caption\tItem 01\tZeile 01\t\n"));
}

TEST_F(QkLangPoTest, StatsCountEachOwnersLanguagesAndGateABuild) {
  Make("app.qkl", ManyForms(2));
  const TRun stats = QkLang("stats " + Path("app.qkl"));
  EXPECT_EQ(stats.Status, 0);
  // Each form has 5 entries; Russian lacks the item and the message, which gives 3 and 2, and the
  // totals add up both forms. The source language shows "-" under identical, as it would be
  // compared with itself.
  EXPECT_EQ(stats.Output, Path("app.qkl") +
                              ": 3 languages, source 1 English\n"
                              "owner       language   entries  translated  untranslated  identical\n"
                              "TfrmForm00  1 English        5           5             0          -\n"
                              "TfrmForm00  2 Deutsch        5           5             0          0\n"
                              "TfrmForm00  3 Русский        5           3             2          0\n"
                              "TfrmForm01  1 English        5           5             0          -\n"
                              "TfrmForm01  2 Deutsch        5           5             0          0\n"
                              "TfrmForm01  3 Русский        5           3             2          0\n"
                              "(all)       1 English       10          10             0          -\n"
                              "(all)       2 Deutsch       10          10             0          0\n"
                              "(all)       3 Русский       10           6             4          0\n");
  EXPECT_THAT(QkLang("stats " + Path("app.qkl") + " --json --language 3").Output,
              HasSubstr("\"owners\":[{\"owner\":\"TfrmForm00\",\"languages\":[{\"language\":3,\"name\":\"Русский\","
                        "\"entries\":5,\"translated\":3,\"untranslated\":2,\"identical\":0}],\"mismatched\":[]}"));

  // German is complete, so the gate passes when asked for it alone.
  EXPECT_EQ(QkLang("stats " + Path("app.qkl") + " --check --language 2").Status, 0);
  const TRun check = QkLang("stats " + Path("app.qkl") + " --check");
  // Without --language the Russian texts count as well: 2 open ones in each of 2 forms make 4 of
  // 10.
  EXPECT_EQ(check.Status, 1);
  EXPECT_THAT(check.Output, HasSubstr("qklang: " + Path("app.qkl") + ": language 3 (Русский): 4 of 10 texts untranslated: "
                                      "Strings: TfrmForm00.IDS_1, Collections: TfrmForm00.ListView1.Items[2].Caption, "
                                      "Strings: TfrmForm01.IDS_1, Collections: TfrmForm01.ListView1.Items[2].Caption\n"));
}

// The file in its source language alone: each entry's first text, language 1's name.
std::string SourceOnly(const std::string& bytes) {
  std::string out;
  for (std::size_t at = 0; at < bytes.size();) {
    // Takes the line with its \r\n, so that at moves to the start of the next one. The bytes must
    // end with a line break for the last step to come out at their end.
    const std::size_t end = bytes.find("\r\n", at) + 2;
    std::string line = bytes.substr(at, end - at);
    at = end;
    // A name left in would still count as a language of the file, one without texts.
    if (line.starts_with("Language_") && !line.starts_with("Language_1=")) continue;
    // The four characters of the first delimiter stay: "Open~!@#Öffnen~!@#" becomes "Open~!@#".
    // The Delimiter= line has the same characters as its value and is left whole.
    if (const std::size_t first = line.find("~!@#"); first != std::string::npos && !line.starts_with("Delimiter="))
      line = line.substr(0, first + 4) + "\r\n";
    out += line;
  }
  return out;
}

TEST_F(QkLangPoTest, PluralMessagesGoThroughMsgfmtAndMsgunfmtWithNothingLost) {
  if (!Installed("msgunfmt")) GTEST_SKIP() << "gettext's tools are not installed";
  Make("app.qkl", kPluralFile);
  // built.qkl starts with one language and gains another in each turn of the loop below.
  Make("built.qkl", SourceOnly(kPluralFile));
  // German, Russian, Polish, Japanese and Arabic each through a translator's
  // round: exported, checked, compiled and decompiled by gettext, and added
  // to a file that had English alone.
  for (int language = 2; language <= 6; ++language) {
    const std::string n = std::to_string(language);
    Run("po-export " + Path("app.qkl") + " --language " + n + " -o " + Path(n + ".po"));
    ExpectMsgfmtClean(n + ".po");
    // The compiled file keeps contexts, texts and plural forms but no comments, so the import has
    // to manage with those.
    const TRun compile = RunProgram("msgfmt", "-o " + Path(n + ".mo") + " " + Path(n + ".po"));
    ASSERT_EQ(compile.Status, 0) << compile.Output;
    const TRun decompile = RunProgram("msgunfmt", "-o " + Path(n + "-back.po") + " " + Path(n + ".mo"));
    ASSERT_EQ(decompile.Status, 0) << decompile.Output;
    // The languages must come in order: with 1 to n - 1 in the file, n is the next number and is
    // added.
    const TRun import = QkLang("po-import " + Path("built.qkl") + " " + Path(n + "-back.po") + " --language " + n);
    EXPECT_EQ(import.Status, 0) << import.Output;
    EXPECT_THAT(import.Output, HasSubstr("language " + n + " (")) << import.Output;
    EXPECT_THAT(import.Output, Not(HasSubstr("warning"))) << import.Output;
  }
  // Five languages added one by one give the bytes of the file that had them from the start.
  EXPECT_EQ(Read("built.qkl"), Read("app.qkl"));
  // Arabic has six plural forms; these are the first two, for 0 and 1.
  EXPECT_THAT(Read("6.po"), HasSubstr("msgctxt \"Plurals: TfrmMain.IDS_7\"\nmsgid \"%d file\"\n"
                                      "msgid_plural \"%d files\"\nmsgstr[0] \"لا ملفات\"\nmsgstr[1] \"ملف واحد\"\n"));
  EXPECT_EQ(QkLang("stats " + Path("built.qkl") + " --check").Status, 0);

  // A Russian translation without its "many" form fails the gate.
  WriteFile(Dir.Path("3-open.po"), Replaced(Read("3.po"), "msgstr[2] \"%d файлов\"", "msgstr[2] \"\""));
  Make("open.qkl", SourceOnly(kPluralFile));
  // Russian is language 3 in app.qkl but the second one here; its name arrives with the PO file.
  Run("po-import " + Path("open.qkl") + " " + Path("3-open.po") + " --language 2");
  // One empty form makes the whole message untranslated, hence 1 of 2.
  const TRun check = QkLang("stats " + Path("open.qkl") + " --check");
  EXPECT_EQ(check.Status, 1);
  EXPECT_THAT(check.Output, HasSubstr("language 2 (Русский): 1 of 2 texts untranslated: Plurals: TfrmMain.IDS_7\n"));
}

// The figures and the dump of every language read each entry's line once: a
// file of 100 000 languages took minutes (each language's text looked up
// from the line's start) and takes a second. The bound is generous.
TEST_F(QkLangPoTest, StatsAndDumpOfAFileOfManyLanguagesEndWithinAMinute) {
  constexpr int languages = 100000;
  std::string file = "\xEF\xBB\xBF\r\n[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File=1\r\n"
                     "[Language names - for internal use only!]\r\n";
  for (int n = 1; n <= languages; ++n) file += "Language_" + std::to_string(n) + "=L" + std::to_string(n) + "\r\n";
  file += "[Captions]\r\nTfrmMain.Button1=";
  // Writes one text fewer than there are languages. The delimiter added at the end then closes an
  // empty text for language 100000, the one the check has to report.
  for (int n = 1; n < languages; ++n) file += "Open~!@#";
  WriteFile(Dir.Path("many.qkl"), file + "~!@#\r\n");
  // timeout ends a run after 60 seconds with status 124, so a slow program fails the status check
  // and does not hold up the suite.
  const TRun run = RunProgram("timeout 60 " QKLANG_PATH, "stats " + Path("many.qkl") + " --language 100000 --check");
  EXPECT_EQ(run.Status, 1);
  EXPECT_THAT(run.Output, HasSubstr("language 100000 (L100000): 1 of 1 texts untranslated: Captions: TfrmMain.Button1"));
  const TRun dump = RunProgram("timeout 60 " QKLANG_PATH, "dump " + Path("many.qkl") + " --owner TfrmMain");
  EXPECT_EQ(dump.Status, 0);
  std::string texts;
  for (int n = 1; n < languages; ++n) texts += "\tOpen";
  // 99999 texts, then the empty last one after the final tab.
  EXPECT_EQ(dump.Output, "Captions\tButton1" + texts + "\t\n");
}

TEST_F(QkLangPoTest, StatsNameLinesWhoseTextsAreNotTheLanguages) {
  // A translation that held the delimiter, and a line of an older file.
  Make("app.qkl", Replaced(Replaced(ManyForms(1), "Eintrag 00~!@#~!@#", "Ein~!@#trag 00~!@#~!@#"),
                           "\xC3\x96" "ffnen 00~!@#\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C 00~!@#",
                           "\xC3\x96" "ffnen 00~!@#"));
  // The delimiter put into "Eintrag 00" makes four texts of three: "Item 00", "Ein", "trag 00" and
  // the empty Russian one. The button has lost its Russian text together with the delimiter, which
  // leaves two.
  const TRun stats = QkLang("stats " + Path("app.qkl") + " --check --language 2");
  EXPECT_EQ(stats.Status, 1);
  EXPECT_THAT(stats.Output, HasSubstr("\nCaptions: TfrmForm00.Button1: 2 texts for 3 languages\n"
                                      "Collections: TfrmForm00.ListView1.Items[2].Caption: 4 texts for 3 languages\n"));
  EXPECT_THAT(stats.Output, HasSubstr("qklang: " + Path("app.qkl") + ": Collections: TfrmForm00.ListView1.Items[2].Caption "
                                      "holds 4 texts for 3 languages (a text held the delimiter and was split)\n"));
  // German has no empty text, so status 1 comes from the split line and not from an untranslated
  // entry.
  EXPECT_THAT(stats.Output, Not(HasSubstr("untranslated:")));
}

// Name becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
struct UsageCase {
  const char* Name;
  std::string Arguments;
  std::string Message;
};

class QkLangPoUsageTest : public QkLangPoTest, public testing::WithParamInterface<UsageCase> {};

// The test creates none of the files named: the command line is refused with status 2 before one
// would be opened.
TEST_P(QkLangPoUsageTest, IsRefusedAsBadUsage) {
  const TRun run = QkLang(GetParam().Arguments);
  EXPECT_EQ(run.Status, 2);
  EXPECT_THAT(run.Output, HasSubstr(GetParam().Message));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, QkLangPoUsageTest,
    testing::Values(UsageCase{"ExportWithoutLanguage", "po-export app.qkl", "'po-export' needs --language N"},
                    UsageCase{"ImportWithoutLanguage", "po-import app.qkl de.po", "'po-import' needs --language N"},
                    UsageCase{"LanguageZero", "po-export app.qkl --language 0", "option '--language' needs a language number (1 or more), not '0'"},
                    UsageCase{"SourceNotANumber", "stats app.qkl --source de", "option '--source' needs a language number (1 or more), not 'de'"},
                    UsageCase{"ImportIntoAnotherKind", "po-import app.qkl de.po --language 2 -o app.qkb",
                              "OUT must be a QKL file too"},
                    UsageCase{"ImportWithoutPo", "po-import app.qkl --language 2", "'po-import' takes two files"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace qk::test
