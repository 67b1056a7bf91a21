// Plural messages through PO catalogues: an ID's forms go out as one message
// in the order of gettext's formula for the language and come back into
// their ID[category] entries, also where the file lacked some, in whatever
// order the catalogue's own Plural-Forms says.
#include "translators/translators_fixture.h"

#include "platform/core/format.h"
#include "platform/core/utf.h"

#include <gmock/gmock.h>

namespace qk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("no '" + from + "' to replace");
  return text.replace(at, from.size(), to);
}

const TPoMessage& PluralMessage(const TPoCatalog& catalog) {
  for (const TPoMessage& message : catalog.Messages)
    if (message.Context == "Plurals: TfrmMain.IDS_7") return message;
  throw std::runtime_error("no plural message");
}

// The file with the forms of languages 3 to 6 taken out: German and English stay.
std::string WithoutTranslations(std::string bytes) {
  std::string out;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at) + 2;
    std::string line = bytes.substr(at, end - at);
    if (line.starts_with("TfrmMain.IDS_7[")) {
      std::size_t cut = 0;
      for (int d = 0; d < 2; ++d) cut = line.find("~!@#", cut) + 4;
      line = line.substr(0, cut) + "~!@#~!@#~!@#~!@#\r\n";
    }
    out += line;
    at = end;
  }
  return out;
}

class PluralPoTest : public PoRoundTripTest {
protected:
  PluralPoTest() : PoRoundTripTest(kPluralFile, u"xx.po") {}

  // The message for n in a language, as the program looks it up in the saved file.
  String Lookup(int language, std::int64_t n) {
    File->Save(Dir.FileName("lookup.qkl"));
    const auto saved = TLanguageFile::Open(Dir.FileName("lookup.qkl"));
    TqkCustomLang& lang = saved->Container(0);
    lang.SetActiveLanguage(language);
    return Format(lang.GetTextPlural(u"IDS_7", n), {n});
  }
};

TEST_F(PluralPoTest, AnIDsFormsAreOneMessageInTheOrderOfGettextsFormula) {
  struct TCase {
    int Language;
    const char* PluralForms;
    std::vector<std::string> Forms;
  };
  const TCase cases[] = {
      {2, "nplurals=2; plural=(n != 1);", {"%d Datei", "%d Dateien"}},
      {3, "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {"%d файл", "%d файла", "%d файлов"}},
      {4, "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {"%d plik", "%d pliki", "%d plików"}},
      {5, "nplurals=1; plural=0;", {"%d 個のファイル"}},
      {6, "nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 && n%100<=99 ? 4 "
          ": 5);",
       {"لا ملفات", "ملف واحد", "ملفان", "%d ملفات", "%d ملفًا", "%d ملف"}},
  };
  for (const TCase& c : cases) {
    const TPoCatalog catalog = Export(c.Language);
    EXPECT_THAT(catalog.Header, HasSubstr(std::string("\nPlural-Forms: ") + c.PluralForms + "\n")) << c.Language;
    ASSERT_EQ(catalog.Messages.size(), 2u);
    EXPECT_EQ(catalog.Messages[0].Context, "Strings: TfrmMain.IDS_1");
    const TPoMessage& message = PluralMessage(catalog);
    EXPECT_EQ(message.Id, "%d file");
    EXPECT_EQ(message.IdPlural, "%d files");
    EXPECT_THAT(message.Translations, ElementsAreArray(c.Forms)) << c.Language;
  }
  // A template: gettext's two empty forms, no Plural-Forms; msginit fills them in.
  const TPoCatalog pot = Export(0, true);
  EXPECT_THAT(PluralMessage(pot).Translations, ElementsAre("", ""));
  EXPECT_THAT(pot.Header, Not(HasSubstr("Plural-Forms")));
}

TEST_F(PluralPoTest, TheFormsComeBackAndTheMissingOnesAreAdded) {
  std::vector<TPoCatalog> catalogs;
  for (int language = 3; language <= 6; ++language) catalogs.push_back(Export(language));
  const std::string original = Saved();
  // Russian, Polish, Japanese and Arabic have no form left, and "few", "many",
  // "two" and "zero" no entry at all.
  std::string bare = WithoutTranslations(kPluralFile);
  for (const char* keyword : {"few", "many", "two", "zero"}) {
    const std::size_t at = bare.find(std::string("TfrmMain.IDS_7[") + keyword + "]");
    bare.erase(at, bare.find("\r\n", at) + 2 - at);
  }
  File = Open("app.qkl", bare);

  int taken = 0;
  for (int language = 3; language <= 6; ++language)
    taken += Import(catalogs[static_cast<std::size_t>(language - 3)], language).Changed;
  EXPECT_EQ(taken, 3 + 3 + 1 + 6);
  EXPECT_EQ(Saved(), original);

  struct TCase {
    int Language;
    std::int64_t N;
    const char16_t* Text;
  };
  const TCase cases[] = {
      {3, 1, u"1 файл"},   {3, 2, u"2 файла"},   {3, 5, u"5 файлов"},   {3, 11, u"11 файлов"},
      {3, 21, u"21 файл"}, {3, 22, u"22 файла"}, {3, 25, u"25 файлов"}, {3, 111, u"111 файлов"},
      {4, 1, u"1 plik"},   {4, 22, u"22 pliki"}, {4, 12, u"12 plików"}, {5, 1, u"1 個のファイル"},
      {6, 0, u"لا ملفات"}, {6, 2, u"ملفان"},     {6, 103, u"103 ملفات"}, {6, 111, u"111 ملفًا"},
      {6, 100, u"100 ملف"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Lookup(c.Language, c.N), c.Text) << c.Language << " " << c.N;
}

TEST_F(PluralPoTest, TheCataloguesOwnPluralFormsSaysWhichFormIsWhich) {
  TPoCatalog catalog = Export(3);
  // A translator's tool that puts "few" first and "one" last.
  catalog.Header = Replaced(catalog.Header, "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && "
                                            "(n%100<10 || n%100>=20) ? 1 : 2);",
                            "nplurals=3; plural=(n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 0 : n%10==1 && "
                            "n%100!=11 ? 2 : 1);");
  for (TPoMessage& message : catalog.Messages)
    if (message.IdPlural) message.Translations = {"%d файла (few)", "%d файлов (many)", "%d файл (one)"};
  EXPECT_EQ(Import(catalog, 3).Changed, 3);
  EXPECT_EQ(Lookup(3, 21), u"21 файл (one)");
  EXPECT_EQ(Lookup(3, 3), u"3 файла (few)");
  EXPECT_EQ(Lookup(3, 7), u"7 файлов (many)");
}

TEST_F(PluralPoTest, AStaleOrPartlyTranslatedPluralMessage) {
  TPoCatalog catalog = Export(4);
  TPoMessage& message = catalog.Messages[1];
  message.Translations = {"%d plik!", "", "%d plików!"};
  // An empty form leaves the file's text.
  EXPECT_EQ(Import(catalog, 4).Changed, 2);
  EXPECT_EQ(Lookup(4, 2), u"2 pliki");
  EXPECT_EQ(Lookup(4, 5), u"5 plików!");

  // The English plural changed since: stale.
  message.IdPlural = "%d files were there";
  message.Translations = {"A", "B", "C"};
  const TPoImportReport stale = Import(catalog, 4);
  EXPECT_THAT(stale.Stale, ElementsAre(u"Plurals: TfrmMain.IDS_7"));
  EXPECT_EQ(stale.Changed, 0);
  EXPECT_EQ(Import(catalog, 4, true).Changed, 3);

  // A plain message for the plural one, and a plural one for a plain entry.
  TPoCatalog wrong = Export(4);
  std::swap(wrong.Messages[0].Context, wrong.Messages[1].Context);
  EXPECT_THAT(Import(wrong, 4).WrongKind, ElementsAre(u"Plurals: TfrmMain.IDS_7", u"Strings: TfrmMain.IDS_1"));
}

TEST_F(PluralPoTest, APluralFormsThatDoesNotFitStopsTheImport) {
  const std::string before = Saved();
  for (const char* header : {"nplurals=3; plural=(n%10==1 ? 0 : 1", "nplurals=2; plural=n%10;"}) {
    TPoCatalog catalog = Export(3);
    catalog.Messages[0].Translations = {"Hallo?"};
    catalog.Header = Replaced(catalog.Header, "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && "
                                              "(n%100<10 || n%100>=20) ? 1 : 2);",
                              header);
    try {
      Import(catalog, 3);
      ADD_FAILURE() << header << " was taken";
    } catch (const EPoError& e) {
      EXPECT_THAT(StringToUtf8(e.Message()), HasSubstr(std::string("xx.po: the Plural-Forms header \"") + header));
    }
    EXPECT_EQ(Saved(), before);
    // Without plural messages the formula is not asked.
    catalog.Messages.pop_back();
    EXPECT_EQ(Import(catalog, 3).Changed, 1);
    File = Open("app.qkl", kPluralFile);
  }
}

TEST_F(PluralPoTest, ANewLanguageTakesTheFormsOfTheCataloguesLanguage) {
  TPoCatalog catalog = Export(6);
  catalog.Header = Replaced(catalog.Header, "X-Qkl-Language: Arabic", "X-Qkl-Language: العربية");
  EXPECT_TRUE(Import(catalog, 7).LanguageAdded);
  EXPECT_EQ(Lookup(7, 0), u"لا ملفات");
  EXPECT_EQ(Lookup(7, 1), u"ملف واحد");
  EXPECT_EQ(Lookup(7, 2), u"ملفان");
  EXPECT_EQ(Lookup(7, 111), u"111 ملفًا");
}

}  // namespace
}  // namespace qk::test
