// Plural forms travel as Strings entries: through QKL files (UTF-8 and
// ANSI), QKB files and the TranslationData of a form resource, in binary
// and in text, they come back whole and give the same messages.
#include "form_fixture.h"
#include "runtime_fixture.h"

#include "platform/core/classregistry.h"
#include "platform/core/format.h"
#include "platform/core/published.h"
#include "platform/core/utf.h"
#include "platform/streams/componentstreams.h"
#include "platform/streams/formresources.h"
#include "platform/streams/stream.h"
#include "platform/streams/textform.h"
#include "support/ansi_codepage_guard.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qk::test {

// The last test registers its resource under this class's name, so the form has a class of its own
// rather than borrowing one from the fixtures.
class TfrmPlural : public TForm {
  QK_CLASS(TfrmPlural, TForm)
public:
  using TForm::TForm;
};
QK_IMPLEMENT_CLASS(TfrmPlural)

namespace {

using Lines = std::vector<String>;

// English, Russian and Polish, each in its own code page in an ANSI file.
void SetLanguages(TqkCustomLang& lang, StringView owner, StringView languageNames = u"English,Русский,Polski") {
  TStringList names;
  names.SetCommaText(String(languageNames));
  lang.SetLangNames(&names);
  // One entry holds the owner's name and then one character set per language, in the same order as
  // the names: the second set, RUSSIAN_CHARSET, goes with the second name.
  SetLines(*lang.CharSets(), {String(owner) + u"|ANSI_CHARSET|RUSSIAN_CHARSET|EASTEUROPE_CHARSET|"});
}

// The gaps are deliberate: English has no few or many form and IDS_LINES has no Polish text, so
// empty columns have to survive the trip too. The line break inside IDS_LINES checks that a value
// spanning two lines stays one entry.
void SetForms(TqkCustomLang& lang) {
  SetLines(*lang.Strings(), {
                                u"IDS_FILES|Files: %d|Файлы: %d|Pliki: %d|",
                                u"IDS_FILES[one]|%d file|%d файл|%d plik|",
                                u"IDS_FILES[few]||%d файла|%d pliki|",
                                u"IDS_FILES[many]||%d файлов|%d plików|",
                                u"IDS_FILES[other]|%d files|%d файла|%d pliku|",
                                u"IDS_LINES[other]|%d lines\r\nin all|%d строк\r\nвсего||",
                            });
  lang.UpdateStrCollections();
}

// Sorting a copy leaves the order of entries out of the comparison, while a lost, added or altered
// entry still shows.
Lines Sorted(const TStrings& list) {
  Lines lines = Shown(list);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Every message a program may show from the forms, language by language.
Lines Messages(TqkCustomLang& lang) {
  Lines messages;
  const int active = lang.ActiveLanguage();
  for (int language = 1; language <= lang.NumOfLanguages(); ++language) {
    lang.SetActiveLanguage(language);
    // The numbers separate the rules: in Russian 1, 21 and 1000001 take "one", 2 and 22 "few", 11
    // and 111 "many", whereas Polish puts 21 under "many". Ten numbers by two identifiers give 20
    // messages a language, which the indexes in the first test rely on.
    for (std::int64_t n : {0, 1, 2, 5, 11, 21, 22, 25, 111, 1000001})
      for (const char16_t* id : {u"IDS_FILES", u"IDS_LINES"})
        messages.push_back(Format(lang.GetTextOrDefaultPlural(id, n), {n}));
  }
  // The look-ups above switch the container's language, so the caller's choice is put back.
  lang.SetActiveLanguage(active);
  return messages;
}

// Entries are compared as stored and again as looked up, since equal lists alone would not show
// that the reader's look-ups work after loading.
void ExpectSameForms(TqkCustomLang& written, TqkCustomLang& read) {
  EXPECT_EQ(Sorted(*read.Strings()), Sorted(*written.Strings()));
  EXPECT_EQ(read.LangNames()->CommaText(), written.LangNames()->CommaText());
  EXPECT_EQ(Messages(read), Messages(written));
}

TEST(PluralFormsTravel, TheWritersMessagesAreTheOnesToCompareWith) {
  TOrdersForm form;
  SetLanguages(*form.Lang, u"TfrmOrders");
  SetForms(*form.Lang);
  const Lines messages = Messages(*form.Lang);
  // Language by language, n by n, IDS_FILES then IDS_LINES.
  EXPECT_EQ(messages[2], u"1 file");
  EXPECT_EQ(messages[20 + 2], u"1 файл");
  EXPECT_EQ(messages[20 + 10], u"21 файл");
  EXPECT_EQ(messages[20 + 12], u"22 файла");
  EXPECT_EQ(messages[20 + 14], u"25 файлов");
  // Index 39 is 20 for Russian plus 2 * 9 for the tenth number plus 1 for IDS_LINES. The number is
  // "one" in Russian, but the entry has just an "other" form, which stands in.
  EXPECT_EQ(messages[20 + 19], u"1000001 строк\r\nвсего");
  EXPECT_EQ(messages[40 + 10], u"21 plików");
  EXPECT_EQ(messages[40 + 11], u"21 lines\r\nin all");  // no Polish text: English, by English rules
}

struct TQklCase {
  const char* Name;
  bool StoreAsUTF8;
  // An ANSI file holds the names in the ANSI code page, which has no Cyrillic.
  const char16_t* LanguageNames;
};

class PluralFormsInQkl : public testing::TestWithParam<TQklCase> {};

TEST_P(PluralFormsInQkl, ComeBackFromAFile) {
  // Fixing the ANSI code page keeps the result independent of the machine running the test.
  AnsiCodePageGuard codePage(1252);
  TOrdersForm writer;
  SetLanguages(*writer.Lang, u"TfrmOrders", GetParam().LanguageNames);
  SetForms(*writer.Lang);
  writer.Lang->SetStoreAsUTF8(GetParam().StoreAsUTF8);
  TMemoryStream stream;
  writer.Lang->SaveAllToStream(stream, u"~!@#");
  const std::string bytes(stream.Bytes());
  // The keys as a translator sees them.
  EXPECT_NE(bytes.find("\r\nTfrmOrders.IDS_FILES[few]=~!@#"), std::string::npos);

  TOrdersForm reader;
  // The reader starts with the Cyrillic names even in the ANSI case, where the writer has
  // "Russian" and "Polish", so the names match afterwards only if loading replaces them.
  SetLanguages(*reader.Lang, u"TfrmOrders");
  stream.SetPosition(0);
  reader.Lang->LoadAllFromStream(&stream, true, false);
  ExpectSameForms(*writer.Lang, *reader.Lang);
}

INSTANTIATE_TEST_SUITE_P(Files, PluralFormsInQkl,
                         testing::Values(TQklCase{"Utf8", true, u"English,Русский,Polski"},
                                         TQklCase{"AnsiByCharacterSet", false, u"English,Russian,Polish"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PluralFormsTravel, ComeBackFromAQkbFile) {
  TempDir dir;
  TOrdersForm writer;
  SetLanguages(*writer.Lang, u"TfrmOrders");
  SetForms(*writer.Lang);
  writer.Lang->SaveAllToBinaryFile(dir.FileName("plural.qkb"));

  TOrdersForm reader;
  // This reader is given no languages or character sets beforehand, unlike the QKL one.
  reader.Lang->LoadAllFromBinaryFile(dir.FileName("plural.qkb"));
  ExpectSameForms(*writer.Lang, *reader.Lang);
}

TEST(PluralFormsTravel, ComeBackFromTheFormsResourceInBinaryAndInText) {
  RegisterClasses({TfrmPlural::StaticClass()});
  TfrmPlural written(nullptr);
  written.SetName(u"frmPlural");
  auto* lang = Make<TqkLang>(&written, u"qkLang1");
  SetLanguages(*lang, u"TfrmPlural");
  SetForms(*lang);
  TMemoryStream binary;
  WriteComponentToStream(binary, &written);
  binary.SetPosition(0);
  TMemoryStream text;
  ObjectBinaryToText(binary, text);

  // Both passes use the same resource name, first with the binary bytes and then with the text
  // made from them.
  for (const std::string& resource : {std::string(binary.Bytes()), std::string(text.Bytes())}) {
    RegisterFormResource(u"TfrmPlural", resource);
    TfrmPlural read(nullptr);
    read.AfterConstruction();
    // Nothing here creates a qkLang1 on the new form, so finding one shows that it came from the
    // resource.
    auto* readLang = static_cast<TqkCustomLang*>(read.FindComponent(u"qkLang1"));
    ASSERT_NE(readLang, nullptr);
    ExpectSameForms(*lang, *readLang);
  }
  UnregisterFormResource(u"TfrmPlural");
}

}  // namespace
}  // namespace qk::test
