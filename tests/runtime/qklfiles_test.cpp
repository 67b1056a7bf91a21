// The QKL reader and writer of a container, byte for byte.
#include "form_fixture.h"
#include "runtime_fixture.h"

#include "langfiles/memini.h"
#include "platform/core/utf.h"
#include "platform/streams/stream.h"
#include "support/ansi_codepage_guard.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

using test::L;
using test::SetLines;
using test::Shown;

// Takes a copy, so the bytes compared stay as they were even if the stream is used again.
std::string BytesOf(TMemoryStream& stream) { return std::string(stream.Bytes()); }

// The write leaves the position at the end, so the stream is rewound for a reader that starts
// where it stands. The size is passed explicitly, so a file with a zero byte in it, such as the
// Garbage case below, arrives whole. The caller owns the stream.
std::unique_ptr<TMemoryStream> StreamOf(const std::string& bytes) {
  auto stream = std::make_unique<TMemoryStream>();
  stream->WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  stream->SetPosition(0);
  return stream;
}

// The order of the names is the numbering of the languages: the first is language 1, stored as
// Language_1. The list lives only as long as this call, so the container cannot lean on it
// afterwards.
void SetNames(TqkCustomLang& lang, std::initializer_list<std::u16string_view> names) {
  TStringList list;
  for (auto name : names) list.Add(String(name));
  lang.SetLangNames(&list);
}

// English, German and Russian; German in the Western code page and Russian
// in the Cyrillic one when the file is ANSI.
void SetThreeLanguages(TqkCustomLang& lang) {
  SetNames(lang, {u"English", u"German", u"Russian"});
  // Charsets pair with texts by position: the third one, RUSSIAN_CHARSET, belongs to the third
  // language and makes its ANSI bytes 1251 whatever the process code page is.
  SetLines(*lang.CharSets(), {u"TfrmOrders|ANSI_CHARSET|ANSI_CHARSET|RUSSIAN_CHARSET|"});
}

// Behind the UTF-8 mark comes an empty line, then the sections, with an empty line after each. A
// line break inside a text is stored as the bytes 19 1A, since a real one would end the key's
// line. Empty texts keep their delimiter, so Label1 ends in three of them. The literal is split
// before "ffnen" because a hex escape would go on to swallow the letters f as digits.
const std::string kUtf8Captions =
    "\xEF\xBB\xBF\r\n"
    "[Captions]\r\n"
    "TfrmOrders.Button1=Open~!@#\xC3\x96" "ffnen~!@#\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C~!@#\r\n"
    "TfrmOrders.Label1=Two\x19\x1Alines~!@#~!@#~!@#\r\n"
    "\r\n"
    "[Language names - for internal use only!]\r\n"
    "Language_1=English\r\nLanguage_2=German\r\nLanguage_3=Russian\r\n"
    "\r\n"
    "[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File=1\r\n"
    "\r\n";

// The same file in ANSI: German in 1252, Russian in 1251.
const std::string kAnsiCaptions =
    "\r\n"
    "[Captions]\r\n"
    "TfrmOrders.Button1=Open~!@#\xD6" "ffnen~!@#\xCE\xF2\xEA\xF0\xFB\xF2\xFC~!@#\r\n"
    "TfrmOrders.Label1=Two\x19\x1Alines~!@#~!@#~!@#\r\n"
    "\r\n"
    "[Language names - for internal use only!]\r\n"
    "Language_1=English\r\nLanguage_2=German\r\nLanguage_3=Russian\r\n"
    "\r\n"
    "[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File=0\r\n"
    "\r\n";

// One way of storing the same two captions. Bytes points at a constant above instead of copying
// it, so both ANSI cases are held to the same expectation.
struct EncodingCase {
  const char* Name;
  bool StoreAsUTF8;
  int AnsiCodePage;
  const std::string* Bytes;
};

class QklEncodingTest : public testing::TestWithParam<EncodingCase> {};

// Saves from one form and loads into another, so that texts, language names and encoding can reach
// the reader only through the stream.
TEST_P(QklEncodingTest, WritesTheExactBytesAndReadsTheTextsBack) {
  const EncodingCase& c = GetParam();
  // A named local, because the code page must hold through the save as well as the load.
  test::AnsiCodePageGuard codePage(c.AnsiCodePage);
  test::TOrdersForm writer;
  SetThreeLanguages(*writer.Lang);
  writer.Lang->SetStoreAsUTF8(c.StoreAsUTF8);
  SetLines(*writer.Lang->Captions(), {u"Button1|Open|Öffnen|Открыть|", u"Label1|Two\r\nlines|||"});
  TMemoryStream stream;
  EXPECT_EQ(writer.Lang->SaveToStream(stCaptions, stream, u"~!@#"), 2);
  EXPECT_EQ(BytesOf(stream), *c.Bytes);

  test::TOrdersForm reader;
  // The reader gets the charsets up front, since only the captions are loaded here and the Russian
  // bytes of an ANSI file need 1251 to be decoded. It gets no language names: the 3 languages
  // checked below come from the file.
  SetLines(*reader.Lang->CharSets(), {u"TfrmOrders|ANSI_CHARSET|ANSI_CHARSET|RUSSIAN_CHARSET|"});
  // Starts from the opposite setting, so the check after loading passes only if the encoding was
  // taken from the file.
  reader.Lang->SetStoreAsUTF8(!c.StoreAsUTF8);
  EXPECT_EQ(reader.Lang->LoadFromStream(stCaptions, &stream, true), 2);
  EXPECT_EQ(Shown(*reader.Lang->Captions()),
            (std::vector<String>{u"Button1|Open|Öffnen|Открыть|", u"Label1|Two\r\nlines|||"}));
  EXPECT_EQ(reader.Lang->StoreAsUTF8(), c.StoreAsUTF8);
  EXPECT_EQ(reader.Lang->NumOfLanguages(), 3);
  EXPECT_EQ(reader.Lang->LangNames()->Strings(2), u"Russian");
}

INSTANTIATE_TEST_SUITE_P(Files, QklEncodingTest,
                         testing::Values(EncodingCase{"Utf8", true, 1252, &kUtf8Captions},
                                         EncodingCase{"AnsiIn1252", false, 1252, &kAnsiCaptions},
                                         // A multi-byte ANSI code page must not touch the bytes.
                                         EncodingCase{"AnsiIn932", false, 932, &kAnsiCaptions}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A save replaces its own part of the file and merges the rest. Under [Captions], Button1 is
// added, the key under frmOrders goes, and those under TfrmOrders and TfrmOther stay. The
// frmOrders key in [Hints] survives because that list is not being saved. The language names
// section with the spelling "intenal" gives way to the current one. Sections and keys come out
// sorted.
TEST(QklWriterTest, MergesIntoTheFileKeepingOtherSectionsAndDroppingComponentNameKeys) {
  test::TOrdersForm form;
  SetLines(*form.Lang->Captions(), {u"Button1|OK|"});
  auto stream = StreamOf(
      "\r\n[Captions]\r\nfrmOrders.Label1=old~!@#\r\nTfrmOrders.Label1=kept~!@#\r\nTfrmOther.Button1=x~!@#\r\n"
      "\r\n[Hints]\r\nfrmOrders.Button1=hint~!@#\r\n"
      "\r\n[Language names - for intenal use only!]\r\nLanguage_1=Old\r\n"
      "\r\n[Custom]\r\nkey=value\r\n");
  // Counts the one entry written from the list, not the two keys kept from the file.
  EXPECT_EQ(form.Lang->SaveToStream(stCaptions, *stream, u"~!@#"), 1);
  EXPECT_EQ(BytesOf(*stream),
            "\r\n"
            "[Captions]\r\nTfrmOrders.Button1=OK~!@#\r\nTfrmOrders.Label1=kept~!@#\r\nTfrmOther.Button1=x~!@#\r\n\r\n"
            "[Custom]\r\nkey=value\r\n\r\n"
            "[Hints]\r\nfrmOrders.Button1=hint~!@#\r\n\r\n"
            "[Language names - for internal use only!]\r\nLanguage_1=Language N1\r\n\r\n"
            "[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File=0\r\n\r\n");
}

// In a key, "[" is written as "-" and "]" as "+", so Columns[1] becomes Columns-1+; loading turns
// the signs back into brackets.
TEST(QklWriterTest, KeysOfCollectionsCarryTheirBracketsAsSigns) {
  test::TOrdersForm form;
  SetLines(*form.Lang->Collections(), {u"Grid1.Columns[1].Caption|Name|"});
  TMemoryStream stream;
  form.Lang->SaveToStream(stCollections, stream, u"|");
  EXPECT_NE(BytesOf(stream).find("[Collections]\r\nTfrmOrders.Grid1.Columns-1+.Caption=Name|\r\n"), std::string::npos);

  test::TOrdersForm reader;
  EXPECT_EQ(reader.Lang->LoadFromStream(stCollections, &stream, true), 1);
  EXPECT_EQ(Shown(*reader.Lang->Collections()), std::vector<String>{u"Grid1.Columns[1].Caption|Name|"});
}

TEST(QklWriterTest, SaveAllToStreamWritesEveryListThatHasEntries) {
  test::TOrdersForm form;
  // The dialog captions are emptied so that no section for them joins the names compared below.
  form.Lang->DlgsCaptions()->Clear();
  SetLines(*form.Lang->Captions(), {u"Button1|OK|"});
  SetLines(*form.Lang->Hints(), {u"Button1|Press|"});
  SetLines(*form.Lang->Strings(), {u"IDS_1|Hello|"});
  TMemoryStream stream;
  form.Lang->SaveAllToStream(stream, u"~!@#");
  TqkMemIniFile ini;
  ini.SetText(Utf8ToString(BytesOf(stream)));
  TStringList sections;
  ini.ReadSections(sections);
  EXPECT_EQ(sections.CommaText(), u"Captions,Hints,\"Language names - for internal use only!\",OPTIONS,Strings");

  // An extended entry takes two keys: its texts under the identifier, and its property type under
  // the same name with _TypeKind appended.
  TqkExtendedItem* item = form.Lang->ExtendedTranslations()->Add();
  item->SetIdentifier(u"Button1.Width");
  item->SetValues(L(u"75|"));
  item->SetPropertyType(tkInteger);
  TMemoryStream withExtended;
  form.Lang->SaveAllToStream(withExtended, u"~!@#");
  EXPECT_NE(BytesOf(withExtended).find("[Extended]\r\nTfrmOrders.Button1.Width=75~!@#\r\n"
                                        "TfrmOrders.Button1.Width_TypeKind=tkInteger\r\n"),
            std::string::npos);
}

// Count is what LoadFromStream returns, Lines what ends up in the list. The two differ when the
// section holds keys of other forms.
struct ReadCase {
  const char* Name;
  std::string File;
  TStringsType Kind;
  int Count;
  std::vector<String> Lines;
};

class QklReaderTest : public testing::TestWithParam<ReadCase> {};

TEST_P(QklReaderTest, ReadsTheOwnersEntries) {
  const ReadCase& c = GetParam();
  test::TOrdersForm form;
  auto stream = StreamOf(c.File);
  EXPECT_EQ(form.Lang->LoadFromStream(c.Kind, stream.get(), true), c.Count);
  EXPECT_EQ(Shown(*form.Lang->GetPropListByType(c.Kind)), c.Lines);
}

// In OtherFormsKeys, four keys are counted but three lines load: "tfrmorders" matches the class in
// any case, while TfrmOther does not match. Without a Delimiter option "~!@#" is assumed, and a
// last text lacking its delimiter gets one in the list, so "a##b" gives two complete texts.
// Duplicate keys count once. Garbage passes its length, 9, because its first byte is zero and
// would otherwise end the string.
INSTANTIATE_TEST_SUITE_P(
    Files, QklReaderTest,
    testing::Values(
        // Keys of another form are counted, not loaded; the form's own entry comes first.
        ReadCase{"OtherFormsKeys",
                 "[Captions]\r\nTfrmOther.Button1=x~!@#\r\nTfrmOrders.Label1=Name~!@#\r\ntfrmorders.Button1=OK~!@#\r\n"
                 "TfrmOrders.TfrmOrders=Orders~!@#\r\n",
                 stCaptions, 4, {u"TfrmOrders|Orders|", u"Button1|OK|", u"Label1|Name|"}},
        ReadCase{"NoDelimiterOption", "[Strings]\r\nTfrmOrders.IDS_1=a~!@#b~!@#\r\n", stStrings, 1,
                 {u"IDS_1|a|b|"}},
        ReadCase{"ValueWithoutDelimiter", "[Strings]\r\nTfrmOrders.IDS_1=Hello\r\n", stStrings, 1, {u"IDS_1|Hello|"}},
        ReadCase{"OwnDelimiter", "[OPTIONS]\r\nDelimiter=##\r\n[Strings]\r\nTfrmOrders.IDS_1=a##b\r\n", stStrings, 1,
                 {u"IDS_1|a|b|"}},
        ReadCase{"EmptyDelimiterIsOneText", "[OPTIONS]\r\nDelimiter=\r\n[Strings]\r\nTfrmOrders.IDS_1=a~b\r\n",
                 stStrings, 1, {u"IDS_1|a~b|"}},
        // Of two keys of one name the last in the file is read.
        ReadCase{"DuplicateKeys", "[Strings]\r\nTfrmOrders.IDS_1=first\r\nTFRMORDERS.IDS_1=last\r\n", stStrings, 1,
                 {u"IDS_1|last|"}},
        ReadCase{"NoSection", "[Hints]\r\nTfrmOrders.Button1=x\r\n", stCaptions, 0, {}},
        ReadCase{"Garbage", std::string("\0\xFF\x01[\r\n=\n\n", 9), stCaptions, 0, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Names are read while their numbers run on from 1: Language_3 is absent, so Language_4 is not
// reached and two languages remain. Language_Fixed2=1 marks the second one, German. The excluded
// Label1 still counts towards the 2 returned, though its line is not loaded.
TEST(QklReaderTest, ReadsLanguageNamesAndFixedLanguagesAndSkipsExcludedComponents) {
  test::TOrdersForm form;
  form.Lang->DoNotTranslate()->Add(u"Label1");
  auto stream = StreamOf(
      "[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=German\r\nLanguage_4=Lost\r\n"
      "[OPTIONS]\r\nLanguage_Fixed2=1\r\n"
      "[Captions]\r\nTfrmOrders.Button1=OK~!@#Okay~!@#\r\nTfrmOrders.Label1.Caption=x~!@#y~!@#\r\n");
  EXPECT_EQ(form.Lang->LoadFromStream(stCaptions, stream.get(), true), 2);
  EXPECT_EQ(form.Lang->LangNames()->CommaText(), u"English,German");
  EXPECT_EQ(form.Lang->NumOfLanguages(), 2);
  EXPECT_EQ(form.Lang->FixedLanguages()->CommaText(), u"German");
  EXPECT_EQ(Shown(*form.Lang->Captions()), std::vector<String>{u"Button1|OK|Okay|"});
}

// The result -1 means that the container has no such list, unlike the 0 returned for a known list
// whose section is absent. The failed save must leave the stream's bytes as they were.
TEST(QklReaderTest, AListTheClassLacksIsNotRead) {
  test::TOrdersForm form;
  const std::string file = "[ListView_TreeView_Items]\r\nTfrmOrders.A=x\r\n";
  auto stream = StreamOf(file);
  EXPECT_EQ(form.Lang->LoadFromStream(stListView_TreeView_Items, stream.get(), true), -1);
  EXPECT_EQ(form.Lang->SaveToStream(stListView_TreeView_Items, *stream, u"~!@#"), -1);
  EXPECT_EQ(BytesOf(*stream), file);
}

TEST(QklReaderTest, ExtendedTranslationsRoundTripWithTheirIdentifiers) {
  test::TOrdersForm form;
  SetNames(*form.Lang, {u"English", u"German"});
  TqkExtendedItem* item = form.Lang->ExtendedTranslations()->Add();
  item->SetIdentifier(u"Button1.Caption");
  item->SetValues(L(u"Go\r\nnow|Los|"));
  item->SetPropertyType(tkUString);
  TMemoryStream stream;
  form.Lang->SaveExtendedToStream(stream, u"~!@#");

  test::TOrdersForm reader;
  reader.Lang->LoadExtendedFromStream(&stream, true);
  ASSERT_EQ(reader.Lang->ExtendedTranslations()->Count(), 1);
  const TqkExtendedItem& read = *reader.Lang->ExtendedTranslations()->Items(0);
  EXPECT_EQ(read.Identifier(), u"Button1.Caption");
  EXPECT_EQ(read.Values(), L(u"Go\r\nnow|Los|"));
  // The type is compared with that of the form's own property at this path, not with the tkUString
  // the writer was given.
  EXPECT_EQ(read.PropertyType(), reader.Lang->GetPropTypeByPath(u"Button1.Caption"));
}

// With no owner to supply a class name, OwnerClassName4Loading decides which keys belong to the
// container. Both keys are counted, and only the one of TfrmOther is loaded.
TEST(QklReaderTest, AContainerWithoutOwnerReadsTheKeysOfOwnerClassName4Loading) {
  TqkLang lang(nullptr);
  lang.OwnerClassName4Loading = u"TfrmOther";
  auto stream = StreamOf("[Strings]\r\nTfrmOrders.IDS_1=a\r\nTfrmOther.IDS_2=b\r\n");
  EXPECT_EQ(lang.LoadFromStream(stStrings, stream.get(), true), 2);
  EXPECT_EQ(Shown(*lang.Strings()), std::vector<String>{u"IDS_2|b|"});
}

// A UTF-8 file is read and written as its bytes while they are valid UTF-8:
// an owner and keys beyond ASCII, names of one letter in other numbers of
// bytes (long s and s), a text with a lone surrogate (written as U+FFFD, as
// UTF-8 has it), a file that is not valid UTF-8 (read through UTF-16).
TEST(QklUtf8Test, OwnersAndKeysBeyondAsciiRoundTrip) {
  TqkLang writer(nullptr);
  writer.OwnerClassName4Loading = u"TfrmÄrger";
  writer.SetStoreAsUTF8(true);
  // The literal is split after \xD800 so that the "b" stays a letter and does not become a fifth
  // hex digit.
  SetLines(*writer.Strings(), {u"IDS_Ölfeld|Öl|", u"IDS_\u017Fx|long s|", u"IDS_Sx|s|", u"IDS_lone|a\xD800" u"b|"});
  TMemoryStream saved;
  writer.SaveAllToStream(saved, u"~!@#");
  const std::string bytes = BytesOf(saved);
  EXPECT_NE(bytes.find("TfrmÄrger.IDS_Ölfeld=Öl~!@#"), std::string::npos);
  EXPECT_NE(bytes.find("TfrmÄrger.IDS_lone=a\xEF\xBF\xBD" "b~!@#"), std::string::npos);
  // The appended section holds the byte FF, which is never valid in UTF-8, so the second round
  // takes the other way of reading and must give the same lines.
  for (const std::string& file : {bytes, bytes + "[Other]\r\nk=\xFF\r\n"}) {
    TqkLang reader(nullptr);
    // Spelt in capitals to show that names match in any case beyond ASCII too: Ä here against Ä in
    // TfrmÄrger, with the letters around it differing.
    reader.OwnerClassName4Loading = u"TFRMÄRGER";
    auto stream = StreamOf(file);
    reader.LoadFromStream(stStrings, stream.get(), true);
    // Of IDS_ſx and IDS_Sx, one name, the newest line is read.
    EXPECT_EQ(Shown(*reader.Strings()), (std::vector<String>{u"IDS_lone|a\uFFFDb|", u"IDS_Sx|s|", u"IDS_Ölfeld|Öl|"}));
  }
}

}  // namespace
}  // namespace qk
