// PO catalogues through the gettext library: what is written reads back,
// and a broken or foreign file is refused with the library's own words and
// places, never by an exit from inside it.
#include "translators/pofile.h"

#include "platform/core/utf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qk::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Exercises the PO reader and writer against each other and against hand-written bytes. Catalogues
// built in memory with Message go through WritePoCatalog and then ReadPoCatalog, and the fields
// are compared afterwards. Malformed or foreign input goes straight to ReadPoCatalog as a byte
// string, with ErrorOf turning the refusal into UTF-8 text that can be searched. The file name
// given beside the bytes reappears at the start of errors and warnings, so the expected texts
// include it.
TPoMessage Message(std::optional<std::string> context, std::string id, std::vector<std::string> translations) {
  TPoMessage message;
  message.Context = std::move(context);
  message.Id = std::move(id);
  message.Translations = std::move(translations);
  return message;
}

// Catches EPoError alone, so any other exception fails the test. Input that is accepted gives "no
// error", which matches none of the expected texts.
std::string ErrorOf(const std::string& bytes) {
  try {
    ReadPoCatalog(bytes, u"in.po");
  } catch (const EPoError& e) {
    return StringToUtf8(e.Message());
  }
  return "no error";
}

const std::string kUtf8Header =
    "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";

TEST(PoFile, WhatIsWrittenReadsBackWithEveryKindOfMessage) {
  TPoCatalog catalog;
  catalog.Header = "Project-Id-Version: app\nLanguage: ru\nContent-Type: text/plain; charset=UTF-8\n";
  catalog.Messages.push_back(Message("Captions: TfrmMain.Button1", "Open", {"Открыть"}));
  // Line break, quotes and backslash must survive escaping and unescaping. The untranslated
  // message has to come back as one empty string, not as an empty list.
  catalog.Messages.push_back(Message("Strings: TfrmMain.IDS_1", "Two\nlines \"quoted\"\\", {""}));
  // Three forms for one IdPlural are written as msgstr[0] to msgstr[2], so the third text is
  // looked for under index 2 below.
  TPoMessage plural = Message("Strings: TfrmMain.IDS_7", "%d file", {"%d файл", "%d файла", "%d файлов"});
  plural.IdPlural = "%d files";
  catalog.Messages.push_back(plural);
  // No context at all, which the comparison of the optionals keeps apart from an empty one.
  TPoMessage fuzzy = Message(std::nullopt, "Hint", {"Подсказка"});
  fuzzy.Fuzzy = true;
  fuzzy.ExtractedComments = "The hint of Button1\n";
  catalog.Messages.push_back(fuzzy);
  TPoMessage obsolete = Message("Captions: TfrmOld.Label1", "Old", {"Старый"});
  obsolete.Obsolete = true;
  catalog.Messages.push_back(obsolete);

  const std::string bytes = WritePoCatalog(catalog);
  EXPECT_THAT(bytes, HasSubstr("msgctxt \"Captions: TfrmMain.Button1\"\nmsgid \"Open\"\nmsgstr \"Открыть\"\n"));
  EXPECT_THAT(bytes, HasSubstr("msgstr[2] \"%d файлов\"\n"));
  EXPECT_THAT(bytes, HasSubstr("#~ msgctxt \"Captions: TfrmOld.Label1\"\n"));

  const TPoCatalog read = ReadPoCatalog(bytes, u"ru.po");
  // Equal to the byte because this header already names UTF-8; the next test covers headers that
  // do not.
  EXPECT_EQ(read.Header, catalog.Header);
  // Stops here on a wrong count, since the loop indexes both lists. Comparing by position also
  // requires the order to be kept, with the obsolete message still last.
  ASSERT_EQ(read.Messages.size(), catalog.Messages.size());
  for (std::size_t i = 0; i < read.Messages.size(); ++i) {
    const TPoMessage& a = read.Messages[i];
    const TPoMessage& b = catalog.Messages[i];
    EXPECT_EQ(a.Context, b.Context) << i;
    EXPECT_EQ(a.Id, b.Id) << i;
    EXPECT_EQ(a.IdPlural, b.IdPlural) << i;
    EXPECT_EQ(a.Translations, b.Translations) << i;
    EXPECT_EQ(a.ExtractedComments, b.ExtractedComments) << i;
    EXPECT_EQ(a.Fuzzy, b.Fuzzy) << i;
    EXPECT_EQ(a.Obsolete, b.Obsolete) << i;
  }
  EXPECT_TRUE(read.Warnings.empty());
}

TEST(PoFile, TheHeaderWrittenSaysUtf8) {
  TPoCatalog catalog;
  catalog.Messages.push_back(Message("Captions: TfrmMain.Button1", "Open", {"Öffnen"}));
  // The library looks for "charset=" in this letter case only.
  for (const char* contentType : {"Content-Type: text/plain; charset=ISO-8859-1\n",
                                  "Content-Type: text/plain; charseT=UTF-8\n", ""}) {
    // Another charset, a misspelt "charset" and no Content-Type field at all must end in the same
    // header: the field is replaced where there is one and added where there is none.
    catalog.Header = "Project-Id-Version: app\n" + std::string(contentType);
    const TPoCatalog read = ReadPoCatalog(WritePoCatalog(catalog), u"de.po");
    EXPECT_EQ(read.Header, "Project-Id-Version: app\nContent-Type: text/plain; charset=UTF-8\n") << contentType;
    EXPECT_EQ(read.Messages.at(0).Translations.at(0), "Öffnen");
  }
}

TEST(PoFile, AnEmptyFileIsAnEmptyCatalogue) {
  const TPoCatalog read = ReadPoCatalog("", u"empty.po");
  EXPECT_EQ(read.Header, "");
  EXPECT_TRUE(read.Messages.empty());
}

TEST(PoFile, MessagesOfAnotherDomainAreLeftWithAWarning) {
  // The second domain brings its own header and the same msgid "a". Neither may leak into the
  // result or count as a duplicate: one message remains, translated "A".
  const TPoCatalog read = ReadPoCatalog(
      kUtf8Header + "msgid \"a\"\nmsgstr \"A\"\n\ndomain \"other\"\nmsgid \"\"\nmsgstr \"X: y\\n\"\n\nmsgid \"a\"\nmsgstr \"B\"\n",
      u"in.po");
  ASSERT_EQ(read.Messages.size(), 1u);
  EXPECT_EQ(read.Messages[0].Translations, std::vector<std::string>{"A"});
  EXPECT_THAT(read.Warnings, testing::Contains("in.po: the messages of domain \"other\" are not read"));
}

// Name becomes the last part of the test's name, so it has to be made of letters, digits or
// underscores and be unique in the list. Message is only a part of the expected error.
struct BrokenCase {
  const char* Name;
  std::string Bytes;
  std::string Message;
};

class PoFileBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(PoFileBroken, IsRefusedNamingTheFileAndThePlace) {
  EXPECT_THAT(ErrorOf(GetParam().Bytes), HasSubstr(GetParam().Message));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, PoFileBroken,
    testing::Values(
        BrokenCase{"UnendedString", kUtf8Header + "msgid \"open\nmsgstr \"x\"\n", "in.po:5: end-of-line within string"},
        BrokenCase{"UnknownKeyword", kUtf8Header + "msgid \"a\"\nmsgstr \"b\"\nbogus \"c\"\n", "in.po:6: keyword \"bogus\" unknown"},
        BrokenCase{"PluralWithoutForms", "msgid \"x\"\nmsgid_plural \"xs\"\nmsgstr \"y\"\n", "in.po:3:"},
        BrokenCase{"Duplicate", "msgid \"x\"\nmsgstr \"y\"\n\nmsgid \"x\"\nmsgstr \"z\"\n",
                   "in.po:4: duplicate message definition; in.po: this is the location of the first definition"},
        BrokenCase{"BadUtf8", kUtf8Header + "msgid \"x\xFF\"\nmsgstr \"y\"\n", "in.po:4:9: invalid multibyte sequence"},
        BrokenCase{"BadEscape", "msgid \"a\\q\"\nmsgstr \"b\"\n", "in.po:1:"},
        BrokenCase{"Latin1", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\nmsgid \"\xC4\"\nmsgstr \"\"\n",
                   "in.po: its texts are in ISO-8859-1; PO files are read in UTF-8 (msgconv --to-code=UTF-8"},
        // The library leaves the header's own bytes unchecked.
        BrokenCase{"HeaderNotUtf8", "msgid \"\"\nmsgstr \"\xE7\xE7Content-Type: text/plain; charset=UTF-8\\n\"\n",
                   "in.po: its header is not valid UTF-8"},
        BrokenCase{"NoHeaderNotUtf8", "msgctxt \"K\"\nmsgid \"\xC4\"\nmsgstr \"\"\n",
                   "in.po: the message with context \"K\" is not valid UTF-8"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PoFile, ManyProblemsAreCutShort) {
  std::string bytes;
  // Eight bad lines give more problems than one message lists: it starts with the place of the
  // first and ends in a count of the rest.
  for (int i = 0; i < 8; ++i) bytes += "bogus" + std::to_string(i) + "\n";
  const std::string message = ErrorOf(bytes);
  EXPECT_THAT(message, StartsWith("in.po:1:"));
  EXPECT_THAT(message, HasSubstr("\n... and "));
}

TEST(PoFile, AsciiTextsAreTakenWhateverTheCharsetAndItsWarningKept) {
  // Unlike the Latin1 case above, whose id has a byte beyond ASCII, these texts read the same in
  // UTF-8, so the unknown charset costs only a warning.
  const TPoCatalog read = ReadPoCatalog(
      "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=FOO\\n\"\n\nmsgid \"a\"\nmsgstr \"b\"\n", u"foo.po");
  ASSERT_EQ(read.Messages.size(), 1u);
  ASSERT_EQ(read.Warnings.size(), 1u);
  EXPECT_THAT(read.Warnings[0], StartsWith("foo.po: Charset \"FOO\" is not a portable encoding name."));
}

TEST(PoFile, HeaderFieldsAreReadByTheLibrary) {
  const std::string header = "Project-Id-Version: app\nLanguage: de_AT\n";
  // The value comes without its line break. A field that is absent gives nullopt, not an empty
  // string.
  EXPECT_EQ(PoHeaderField(header, "Language"), "de_AT");
  EXPECT_EQ(PoHeaderField(header, "Plural-Forms"), std::nullopt);
}

}  // namespace
}  // namespace qk::test
