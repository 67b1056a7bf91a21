// A catalogue exported from a file and taken back: the texts a translator
// settled reach their entries, everything else is counted or named, and a
// text the file cannot hold stops the import before anything changes.
#include "translators/fileentries.h"
#include "translators/translators_fixture.h"

#include "platform/core/utf.h"

#include <gmock/gmock.h>

namespace qk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Takes a catalogue exported from a small language file, edits its messages in memory and imports
// it again. Each test then compares the import's report with what was edited, and the bytes of the
// saved file with kSampleFile or with the lines expected to change. MessageOf finds the first
// message with a context and returns a reference, so tests edit the catalogue in place; a context
// that is absent throws and fails the test. The fixture opens the file afresh for each test, but
// imports within one test work on the same open file and build on each other.
TPoMessage& MessageOf(TPoCatalog& catalog, const std::string& context) {
  for (TPoMessage& message : catalog.Messages)
    if (message.Context == context) return message;
  throw std::runtime_error("no message " + context);
}

// The catalogue is called de.po in every test here, also when Russian or French goes in, so that
// name appears in all the expected errors.
class PoImportTest : public PoRoundTripTest {
protected:
  PoImportTest() : PoRoundTripTest(kSampleFile, u"de.po") {}

  // Returns "no error" when the import succeeds, so a text that was wrongly accepted fails the
  // caller's search for the message.
  std::string ErrorOf(const TPoCatalog& catalog, int language) {
    try {
      Import(catalog, language);
    } catch (const Exception& e) {
      return StringToUtf8(e.Message());
    }
    return "no error";
  }
};

TEST_F(PoImportTest, TheExportHasTheEntriesWithASourceTextAndTheHeader) {
  const TPoCatalog catalog = Export(2);
  EXPECT_THAT(catalog.Header, HasSubstr("Language: de\n"));
  EXPECT_THAT(catalog.Header, HasSubstr("\nX-Qkl-Language: Deutsch\nX-Qkl-Source-Language: English\n"));
  // A context is the section and the key. The key stored as "Items-2+" is shown as "Items[2]", and
  // the Width_TypeKind line yields no message of its own.
  std::vector<std::string> contexts;
  for (const TPoMessage& message : catalog.Messages) contexts.push_back(*message.Context);
  // IDS_2 has no English text.
  EXPECT_THAT(contexts, ElementsAre("Captions: TfrmAbout.Label1", "Captions: TfrmMain.TfrmMain",
                                    "Captions: TfrmMain.Button1", "Hints: TfrmMain.Button1",
                                    "Strings: TfrmMain.IDS_1", "Collections: TfrmMain.ListView1.Items[2].Caption",
                                    "Extended: TfrmMain.Button1.Width"));
  TPoCatalog copy = catalog;
  // The file keeps this line break as the bytes 0x19 0x1A; a catalogue has a plain line feed.
  EXPECT_EQ(MessageOf(copy, "Strings: TfrmMain.IDS_1").Id, "Line one\nLine two");
  EXPECT_EQ(MessageOf(copy, "Strings: TfrmMain.IDS_1").Translations.front(), "Zeile eins\nZeile zwei");
  // An entry without a German text is exported all the same, with an empty translation.
  EXPECT_EQ(MessageOf(copy, "Hints: TfrmMain.Button1").Translations.front(), "");
}

TEST_F(PoImportTest, ATemplateHasNoTranslationsAndNamesNoLanguage) {
  TPoExportOptions options;
  options.Template = true;
  const TPoCatalog catalog = ExportPoCatalog(*File, options);
  // The Language field stays, but empty; only the X-Qkl-Language field is left out.
  EXPECT_THAT(catalog.Header, HasSubstr("Language: \n"));
  EXPECT_THAT(catalog.Header, Not(HasSubstr("X-Qkl-Language:")));
  for (const TPoMessage& message : catalog.Messages) EXPECT_EQ(message.Translations.front(), "") << *message.Context;
}

TEST_F(PoImportTest, AnUnchangedCatalogueChangesNothing) {
  TPoCatalog catalog = Export(2);
  // CR LF in a catalogue is the line break the file has.
  MessageOf(catalog, "Strings: TfrmMain.IDS_1").Translations = {"Zeile eins\r\nZeile zwei"};
  // Of the seven messages exported, six carry the German text the file already has, and the hint
  // of Button1 has none: 6 unchanged and 1 untranslated.
  const TPoImportReport report = Import(catalog, 2);
  EXPECT_FALSE(report.ChangesFile());
  EXPECT_EQ(report.Unchanged, 6);
  EXPECT_EQ(report.Untranslated, 1);
  // Also shows that saving alone reproduces the file byte for byte, which the other comparisons
  // with kSampleFile rely on.
  EXPECT_EQ(Saved(), kSampleFile);
}

TEST_F(PoImportTest, ATranslationReachesItsEntryWithTheSourcesLineBreaks) {
  TPoCatalog catalog = Export(2);
  MessageOf(catalog, "Hints: TfrmMain.Button1").Translations = {"Öffnet eine Datei"};
  MessageOf(catalog, "Strings: TfrmMain.IDS_1").Translations = {"Zeile 1\nZeile 2"};
  const TPoImportReport report = Import(catalog, 2);
  EXPECT_EQ(report.Changed, 2);
  EXPECT_EQ(report.LanguageName, u"Deutsch");
  std::string expected = kSampleFile;
  // Replaces the first occurrence only. A text that is not found makes std::string::replace throw,
  // so a changed sample cannot go unnoticed.
  const auto replace = [&](const std::string& from, const std::string& to) {
    expected.replace(expected.find(from), from.size(), to);
  };
  // The hint's empty second place is filled and the third stays empty. The literal is split after
  // \x96 because a hex escape would take the following "ff" as more digits.
  replace("Opens a file~!@#~!@#", "Opens a file~!@#\xC3\x96" "ffnet eine Datei~!@#");
  replace("Zeile eins\x19\x1AZeile zwei", "Zeile 1\x19\x1AZeile 2");
  EXPECT_EQ(Saved(), expected);
}

TEST_F(PoImportTest, WhatATranslatorDidNotSettleIsNotTaken) {
  TPoCatalog catalog = Export(2);
  // Differs from the "Öffnen" in the file, so it would count as a change if the fuzzy mark were
  // ignored.
  MessageOf(catalog, "Captions: TfrmMain.Button1").Translations = {"Aufmachen"};
  MessageOf(catalog, "Captions: TfrmMain.Button1").Fuzzy = true;
  MessageOf(catalog, "Captions: TfrmAbout.Label1").Translations = {"Info"};
  MessageOf(catalog, "Captions: TfrmAbout.Label1").Obsolete = true;
  // The English text changed since the export.
  MessageOf(catalog, "Hints: TfrmMain.Button1").Id = "Opens the file";
  MessageOf(catalog, "Hints: TfrmMain.Button1").Translations = {"Öffnet die Datei"};
  TPoMessage gone;
  gone.Context = "Captions: TfrmGone.Label1";
  gone.Id = "Gone";
  gone.Translations = {"Weg"};
  catalog.Messages.push_back(gone);
  // The exported message for IDS_1 is still in the catalogue, yet this second one is reported as
  // the wrong kind and not as a repetition: the entry has no plural forms.
  TPoMessage plural = gone;
  plural.Context = "Strings: TfrmMain.IDS_1";
  plural.IdPlural = "Gones";
  plural.Translations = {"Weg", "Wege"};
  catalog.Messages.push_back(plural);
  // With no context to look up, the report names the message by its msgid instead.
  TPoMessage noContext = gone;
  noContext.Context.reset();
  catalog.Messages.push_back(noContext);

  const TPoImportReport report = Import(catalog, 2);
  EXPECT_EQ(report.Fuzzy, 1);
  EXPECT_EQ(report.Obsolete, 1);
  EXPECT_THAT(report.Stale, ElementsAre(u"Hints: TfrmMain.Button1"));
  EXPECT_THAT(report.Unknown, ElementsAre(u"Captions: TfrmGone.Label1", u"msgid \"Gone\""));
  EXPECT_THAT(report.WrongKind, ElementsAre(u"Strings: TfrmMain.IDS_1"));
  EXPECT_EQ(report.Changed, 0);
  EXPECT_EQ(Saved(), kSampleFile);

  // The same catalogue again, now accepting stale messages. The first import changed nothing, so
  // the one change is the hint; the fuzzy and obsolete messages are still left out.
  const TPoImportReport accepted = Import(catalog, 2, true);
  EXPECT_EQ(accepted.Changed, 1);
  EXPECT_THAT(Saved(), HasSubstr("TfrmMain.Button1=Opens a file~!@#\xC3\x96" "ffnet die Datei~!@#~!@#\r\n"));
}

TEST_F(PoImportTest, OfTwoMessagesForOneEntryTheFirstCounts) {
  TPoCatalog catalog = Export(2);
  // A copy, so that the original "Öffnen" stays in front and "Aufmachen" comes second.
  TPoMessage second = MessageOf(catalog, "Captions: TfrmMain.Button1");
  second.Translations = {"Aufmachen"};
  catalog.Messages.push_back(second);
  // A stale message decides nothing: the current one after it counts.
  TPoMessage& stale = MessageOf(catalog, "Hints: TfrmMain.Button1");
  stale.Id = "Opened a file";
  stale.Translations = {"Alt"};
  TPoMessage current = stale;
  current.Id = "Opens a file";
  current.Translations = {"Neu"};
  catalog.Messages.push_back(current);
  const TPoImportReport report = Import(catalog, 2);
  EXPECT_THAT(report.Repeated, ElementsAre(u"Captions: TfrmMain.Button1"));
  EXPECT_THAT(report.Stale, ElementsAre(u"Hints: TfrmMain.Button1"));
  // The caption's first message equals the file's text and its second is dropped, so only the hint
  // changes.
  EXPECT_EQ(report.Changed, 1);
  const std::string saved = Saved();
  EXPECT_THAT(saved, HasSubstr("TfrmMain.Button1=Open~!@#\xC3\x96" "ffnen~!@#"));
  EXPECT_THAT(saved, HasSubstr("TfrmMain.Button1=Opens a file~!@#Neu~!@#"));
}

TEST_F(PoImportTest, ATextTheFileCannotHoldStopsTheImportNamingItsContext) {
  TPoCatalog catalog = Export(3);
  // The delimiter inside the text would split it in two and shift the languages after it.
  MessageOf(catalog, "Hints: TfrmMain.Button1").Translations = {"Открывает~!@#файл"};
  // A text that could be stored, so the check of the saved file shows that the good part of a
  // refused import is not applied either.
  MessageOf(catalog, "Captions: TfrmAbout.Label1").Translations = {"О программе"};
  EXPECT_THAT(ErrorOf(catalog, 3),
              HasSubstr("1 text of de.po cannot be stored in " + Dir.Path("app.qkl").string() +
                        ", which is left as it was:\n  Hints: TfrmMain.Button1: it holds the file's delimiter"));
  EXPECT_EQ(Saved(), kSampleFile);
}

// A language's character set as its CharSets entry names it: a name the
// containers do not know is refused like a text the file cannot hold.
class PoImportCharSetsTest : public PoRoundTripTest {
protected:
  // Three languages again, but with IsUTF8File=0 and a CharSets entry as the only text.
  PoImportCharSetsTest()
      : PoRoundTripTest("\r\n[CharSets]\r\nTfrmMain.TfrmMain=ANSI_CHARSET~!@#ANSI_CHARSET~!@#RUSSIAN_CHARSET~!@#\r\n"
                        "\r\n[Language names - for internal use only!]\r\n"
                        "Language_1=English\r\nLanguage_2=Deutsch\r\nLanguage_3=Russian\r\n"
                        "\r\n[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File=0\r\n",
                        u"ru.po") {}
};

TEST_F(PoImportCharSetsTest, ACharacterSetTheContainersDoNotKnowStopsTheImport) {
  const std::string before = Saved();
  // A name without its suffix, one in lower case and one of another form: the comparison is exact.
  for (const char* name : {"RUSSIAN", "russian_charset", "CP1251"}) {
    TPoCatalog catalog = Export(3);
    MessageOf(catalog, "CharSets: TfrmMain.TfrmMain").Translations = {name};
    try {
      Import(catalog, 3);
      // Records the failure without leaving the loop, so the remaining names are still tried.
      ADD_FAILURE() << name << " was taken";
    } catch (const Exception& e) {
      EXPECT_THAT(StringToUtf8(e.Message()), HasSubstr("CharSets: TfrmMain.TfrmMain: it is no character set name"))
          << name;
    }
    EXPECT_EQ(Saved(), before) << name;
  }
  // Counterpart of the loop: a known name is taken and lands in the third place, that of language
  // 3.
  TPoCatalog catalog = Export(3);
  MessageOf(catalog, "CharSets: TfrmMain.TfrmMain").Translations = {"EASTEUROPE_CHARSET"};
  Import(catalog, 3);
  EXPECT_THAT(Saved(), HasSubstr("TfrmMain.TfrmMain=ANSI_CHARSET~!@#ANSI_CHARSET~!@#EASTEUROPE_CHARSET~!@#"));
}

TEST_F(PoImportTest, OnePastTheLastLanguageAddsOneNamedByTheCatalogue) {
  TPoExportOptions options;
  options.Template = true;
  TPoCatalog catalog = ExportPoCatalog(*File, options);
  // Replaces the whole header, so the new language can take its name only from the Language field,
  // where fr_CA becomes fr-CA.
  catalog.Header = "Language: fr_CA\n";
  MessageOf(catalog, "Captions: TfrmMain.Button1").Translations = {"Ouvrir"};
  // The sample has three languages, so 4 is the one number that adds a language.
  const TPoImportReport report = Import(catalog, 4);
  EXPECT_TRUE(report.LanguageAdded);
  EXPECT_EQ(report.LanguageName, u"fr-CA");
  EXPECT_EQ(File->LanguageCount(), 4);
  const std::string saved = Saved();
  EXPECT_THAT(saved, HasSubstr("Language_4=fr-CA\r\n"));
  EXPECT_THAT(saved, HasSubstr("TfrmMain.Button1=Open~!@#\xC3\x96" "ffnen~!@#\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B"
                               "\xD1\x82\xD1\x8C~!@#Ouvrir~!@#\r\n"));
  // This line held only two texts. It is filled up to four places, so that the fourth belongs to
  // the new language here too.
  EXPECT_THAT(saved, HasSubstr("TfrmAbout.Label1=About~!@#\xC3\x9C" "ber~!@#~!@#~!@#\r\n"));
  EXPECT_THAT(saved, HasSubstr("TfrmMain.Button1.Width=75~!@#80~!@#90~!@#~!@#\r\n"));
}

TEST_F(PoImportTest, TheCataloguesLanguageMustBeTheOneItGoesTo) {
  const TPoCatalog german = Export(2);
  // Each refusal has its own reason: language 3 has another name, 4 would add "Deutsch" a second
  // time or, with no header, a nameless language, and 5 is neither present nor next. The calls
  // share one file, so a refusal that left a language behind would upset the later ones.
  EXPECT_THAT(ErrorOf(german, 3), HasSubstr("de.po is a translation into \"Deutsch\", but language 3 of " +
                                            Dir.Path("app.qkl").string() +
                                            " is \"Русский\" (\"Deutsch\" is language 2)"));
  EXPECT_THAT(ErrorOf(german, 4), HasSubstr(" has \"Deutsch\" already, as language 2"));
  TPoCatalog nameless = german;
  nameless.Header.clear();
  EXPECT_THAT(ErrorOf(nameless, 4), HasSubstr("de.po names no language (X-Qkl-Language or Language)"));
  EXPECT_THAT(ErrorOf(german, 5), HasSubstr("there is no language 5 in "));
  EXPECT_EQ(Saved(), kSampleFile);
}

TEST_F(PoImportTest, TheSourceLanguageIsTheOneTheCatalogueNames) {
  TPoExportOptions options;
  options.Language = 3;
  options.Source = 2;
  TPoCatalog catalog = ExportPoCatalog(*File, options);
  EXPECT_EQ(MessageOf(catalog, "Captions: TfrmMain.Button1").Id, "Öffnen");
  MessageOf(catalog, "Captions: TfrmMain.Button1").Translations = {"Открыть!"};
  // Import sets no source language, so the 2 in the report comes from the catalogue. Compared with
  // the English texts, ids such as "Öffnen" would all be stale.
  const TPoImportReport report = Import(catalog, 3);
  EXPECT_EQ(report.Source, 2);
  EXPECT_TRUE(report.Stale.empty());
  EXPECT_EQ(report.Changed, 1);
}

}  // namespace
}  // namespace qk::test
