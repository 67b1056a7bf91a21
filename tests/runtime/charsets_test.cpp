#include "runtime/charsets.h"

#include "platform/forms/forms.h"
#include "platform/forms/frames.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkcomp.h"
#include "runtime/runtime_fixture.h"
#include "support/ansi_codepage_guard.h"

#include <gtest/gtest.h>

#include <vector>

namespace qk {
namespace {

TEST(CharsetNames, OnlyExactNamesOfTheTableAreFound) {
  const std::pair<StringView, int> found[] = {
      {u"ANSI_CHARSET", 0},           {u"DEFAULT_CHARSET", 1},    {u"SYMBOL_CHARSET", 2},
      {u"MAC_CHARSET", 77},           {u"SHIFTJIS_CHARSET", 128}, {u"HANGEUL_CHARSET", 129},
      {u"JOHAB_CHARSET", 130},        {u"GB2312_CHARSET", 134},   {u"CHINESEBIG5_CHARSET", 136},
      {u"GREEK_CHARSET", 161},        {u"TURKISH_CHARSET", 162},  {u"VIETNAMESE_CHARSET", 163},
      {u"HEBREW_CHARSET", 177},       {u"ARABIC_CHARSET", 178},   {u"BALTIC_CHARSET", 186},
      {u"RUSSIAN_CHARSET", 204},      {u"THAI_CHARSET", 222},     {u"EASTEUROPE_CHARSET", 238},
      {u"OEM_CHARSET", 255},
  };
  for (const auto& [name, number] : found) {
    ASSERT_TRUE(FindCharsetByName(name).has_value()) << std::string(name.begin(), name.end());
    EXPECT_EQ(*FindCharsetByName(name), number);
    EXPECT_EQ(CharsetFromName(name), number);
  }
  // Anything else falls back to DEFAULT_CHARSET, a lower-case spelling too.
  for (StringView name : {StringView(u"russian_charset"), StringView(u"Russian_Charset"),
                          StringView(u" RUSSIAN_CHARSET"), StringView(u"RUSSIAN_CHARSET "),
                          StringView(u"RUSSIAN"), StringView(u"204"), StringView(u"")}) {
    EXPECT_FALSE(FindCharsetByName(name).has_value());
    EXPECT_EQ(CharsetFromName(name), DEFAULT_CHARSET);
  }
}

struct TCharsetSample {
  TFontCharset Charset;
  StringView Text;
  std::string_view Bytes;  // the text in the character set's code page
};

// The bytes come from an independent encoder of each code page.
const TCharsetSample kSamples[] = {
    {MAC_CHARSET, u"\u00D6ffnen \u00A9", "\x85\x66\x66\x6E\x65\x6E\x20\xA9"},
    {SHIFTJIS_CHARSET, u"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8",
     "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67"},
    {HANGEUL_CHARSET, u"\uD55C\uAD6D\uC5B4 \uD30C\uC77C", "\xC7\xD1\xB1\xB9\xBE\xEE\x20\xC6\xC4\xC0\xCF"},
    {JOHAB_CHARSET, u"\uD55C\uAD6D\uC5B4 \uD30C\uC77C", "\xD0\x65\x8A\x82\xB4\xE1\x20\xCC\x61\xB7\xA9"},
    {GB2312_CHARSET, u"\u6253\u5F00\u6587\u4EF6", "\xB4\xF2\xBF\xAA\xCE\xC4\xBC\xFE"},
    {CHINESEBIG5_CHARSET, u"\u958B\u555F\u6A94\u6848", "\xB6\x7D\xB1\xD2\xC0\xC9\xAE\xD7"},
    {GREEK_CHARSET, u"\u0386\u03BD\u03BF\u03B9\u03B3\u03BC\u03B1", "\xA2\xED\xEF\xE9\xE3\xEC\xE1"},
    {TURKISH_CHARSET, u"Dosyay\u0131 a\u00E7 \u0130\u015F", "\x44\x6F\x73\x79\x61\x79\xFD\x20\x61\xE7\x20\xDD\xFE"},
    // Letters with two marks travel as letter + combining mark and come back composed.
    {VIETNAMESE_CHARSET, u"M\u1EDF t\u1EC7p", "\x4D\xF5\xD2\x20\x74\xEA\xF2\x70"},
    {HEBREW_CHARSET, u"\u05E4\u05EA\u05D7 \u05E7\u05D5\u05D1\u05E5", "\xF4\xFA\xE7\x20\xF7\xE5\xE1\xF5"},
    {ARABIC_CHARSET, u"\u0641\u062A\u062D \u0645\u0644\u0641", "\xDD\xCA\xCD\x20\xE3\xE1\xDD"},
    {BALTIC_CHARSET, u"Atv\u0113rt fail\u0105", "\x41\x74\x76\xE7\x72\x74\x20\x66\x61\x69\x6C\xE0"},
    {RUSSIAN_CHARSET, u"\u041E\u0442\u043A\u0440\u044B\u0442\u044C \u0444\u0430\u0439\u043B",
     "\xCE\xF2\xEA\xF0\xFB\xF2\xFC\x20\xF4\xE0\xE9\xEB"},
    {THAI_CHARSET, u"\u0E40\u0E1B\u0E34\u0E14\u0E44\u0E1F\u0E25\u0E4C", "\xE0\xBB\xD4\xB4\xE4\xBF\xC5\xEC"},
    {EASTEUROPE_CHARSET, u"Otw\u00F3rz plik \u0141\u00F3d\u017A",
     "\x4F\x74\x77\xF3\x72\x7A\x20\x70\x6C\x69\x6B\x20\xA3\xF3\x64\x9F"},
    {OEM_CHARSET, u"\u00D6ffnen \u00BD", "\x99\x66\x66\x6E\x65\x6E\x20\xAB"},
    // With the ANSI setting at 1251 (below): ANSI_CHARSET stays Western,
    // DEFAULT_CHARSET and SYMBOL_CHARSET follow the setting.
    {ANSI_CHARSET, u"\u00D6ffnen \u00A9", "\xD6\x66\x66\x6E\x65\x6E\x20\xA9"},
    {DEFAULT_CHARSET, u"\u041E\u0442\u043A\u0440\u044B\u0442\u044C", "\xCE\xF2\xEA\xF0\xFB\xF2\xFC"},
    {SYMBOL_CHARSET, u"\u041E\u0442\u043A\u0440\u044B\u0442\u044C", "\xCE\xF2\xEA\xF0\xFB\xF2\xFC"},
};

TEST(CharsetConversions, EveryCharsetRoundTripsThroughItsCodePage) {
  test::AnsiCodePageGuard ansi(1251);
  for (const TCharsetSample& sample : kSamples) {
    SCOPED_TRACE(static_cast<int>(sample.Charset));
    EXPECT_EQ(EncodeForCharset(sample.Text, sample.Charset), sample.Bytes);
    EXPECT_EQ(DecodeForCharset(sample.Bytes, sample.Charset), sample.Text);
  }
}

TEST(CharsetConversions, DefaultCharsetFollowsAChangedAnsiSetting) {
  test::AnsiCodePageGuard ansi(1253);
  EXPECT_EQ(DecodeForCharset("\xE1", DEFAULT_CHARSET), u"\u03B1");
  EXPECT_EQ(DecodeForCharset("\xE1", ANSI_CHARSET), u"\u00E1");
}

TEST(CharsetConversions, EmptyTextsAndMissingCharacters) {
  EXPECT_EQ(DecodeForCharset("", RUSSIAN_CHARSET), u"");
  EXPECT_EQ(EncodeForCharset(u"", RUSSIAN_CHARSET), "");
  // A character the code page lacks becomes the default character; the rest
  // of the text is kept.
  EXPECT_EQ(EncodeForCharset(u"a\u0416b", ANSI_CHARSET), "a?b");
  EXPECT_EQ(EncodeForCharset(u"\u00E9\u0416", RUSSIAN_CHARSET), "?\xC6");
}

// Owners whose class names key the CharSets lines.
class TfrmRecoverStrsMain : public TForm {
  QK_CLASS(TfrmRecoverStrsMain, TForm)
public:
  using TForm::TForm;
};

class TfrmAbout : public TForm {
  QK_CLASS(TfrmAbout, TForm)
public:
  using TForm::TForm;
};

class TfrmProgress : public TForm {
  QK_CLASS(TfrmProgress, TForm)
public:
  using TForm::TForm;
};

QK_IMPLEMENT_CLASS(TfrmRecoverStrsMain)
QK_IMPLEMENT_CLASS(TfrmAbout)
QK_IMPLEMENT_CLASS(TfrmProgress)

// A form with its container of three languages.
struct TFormWithLang {
  explicit TFormWithLang(TForm* form) : Form(form), Lang(new TqkLang(form)) { Lang->SetNumOfLanguages(3); }
  std::unique_ptr<TForm> Form;
  TqkLang* Lang;  // owned by the form
};

std::vector<int> CharsetsOf(TqkCustomLang& lang) {
  std::vector<int> charsets;
  for (int language = 1; language <= lang.NumOfLanguages(); ++language)
    charsets.push_back(lang.GetCharsetForLanguage(language));
  return charsets;
}

TEST(ContainerCharsets, MainWindowLanguagesAndTheirCache) {
  TFormWithLang main(new TfrmRecoverStrsMain(nullptr));
  test::SetLines(*main.Lang->CharSets(), {u"TfrmRecoverStrsMain|DEFAULT_CHARSET|ANSI_CHARSET|RUSSIAN_CHARSET|"});
  EXPECT_EQ(CharsetsOf(*main.Lang), (std::vector<int>{1, 0, 204}));

  main.Lang->RefreshCharsets();
  EXPECT_EQ(main.Lang->CS_Array, (std::vector<std::uint8_t>{1, 0, 204}));
  EXPECT_EQ(main.Lang->CurrentCharset, 1);
  main.Lang->SetActiveLanguage(3);
  main.Lang->RefreshCharsets();
  EXPECT_EQ(main.Lang->CurrentCharset, 204);

  // The cache follows the language count; fewer languages, fewer entries.
  main.Lang->SetActiveLanguage(1);
  main.Lang->SetNumOfLanguages(2);
  main.Lang->BuildCharsetArray();
  EXPECT_EQ(main.Lang->CS_Array, (std::vector<std::uint8_t>{1, 0}));
}

TEST(ContainerCharsets, TheOwnersLineGivesTheName) {
  struct Case {
    const char* Name;
    std::initializer_list<std::u16string_view> Lines;
    std::vector<int> Expected;  // languages 1 to 3
  };
  const Case cases[] = {
      {"names are exact", {u"TfrmRecoverStrsMain|russian_charset|RUSSIAN_CHARSET |GREEK_CHARSET|"}, {1, 1, 161}},
      {"the key in any letter case", {u"TFRMRECOVERSTRSMAIN|HEBREW_CHARSET|||"}, {177, 1, 1}},
      {"the owner's line wherever it is",
       {u"Button1|GREEK_CHARSET|GREEK_CHARSET|GREEK_CHARSET|", u"TfrmRecoverStrsMain|OEM_CHARSET|MAC_CHARSET|"},
       {255, 77, 1}},
      {"lines of components only", {u"Button1|RUSSIAN_CHARSET|RUSSIAN_CHARSET|RUSSIAN_CHARSET|"}, {1, 1, 1}},
      {"a value without its delimiter", {u"TfrmRecoverStrsMain|THAI_CHARSET|THAI_CHARSET"}, {222, 1, 1}},
      {"no lines", {}, {1, 1, 1}},
  };
  TFormWithLang main(new TfrmRecoverStrsMain(nullptr));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    test::SetLines(*main.Lang->CharSets(), c.Lines);
    EXPECT_EQ(CharsetsOf(*main.Lang), c.Expected);
  }
}

// Without an owner, and while a binary language file is read, the first line
// answers whatever its key.
TEST(ContainerCharsets, WithoutOwnerOrWhileReadingAFileTheFirstLineAnswers) {
  TqkLang ownerless(nullptr);
  ownerless.SetNumOfLanguages(2);
  EXPECT_EQ(CharsetsOf(ownerless), (std::vector<int>{1, 1}));
  test::SetLines(*ownerless.CharSets(), {u"TfrmOther|BALTIC_CHARSET|TURKISH_CHARSET|", u"TqkLang|GREEK_CHARSET|"});
  EXPECT_EQ(CharsetsOf(ownerless), (std::vector<int>{186, 162}));

  TFormWithLang main(new TfrmRecoverStrsMain(nullptr));
  test::SetLines(*main.Lang->CharSets(),
                 {u"Button1|GREEK_CHARSET|||", u"TfrmRecoverStrsMain|RUSSIAN_CHARSET|||"});
  main.Lang->FQKBLoading = true;
  EXPECT_EQ(main.Lang->GetCharsetForLanguage(1), 161);
  main.Lang->FQKBLoading = false;
  EXPECT_EQ(main.Lang->GetCharsetForLanguage(1), 204);
}

TEST(ContainerCharsets, AHolderLendsItsLinesUntilItIsDestroyed) {
  TFormWithLang about(new TfrmAbout(nullptr));
  auto* main = new TFormWithLang(new TfrmRecoverStrsMain(nullptr));
  test::SetLines(*main->Lang->CharSets(), {u"TfrmRecoverStrsMain|DEFAULT_CHARSET|ANSI_CHARSET|RUSSIAN_CHARSET|"});
  test::SetLines(*about.Lang->CharSets(), {u"TfrmAbout||GREEK_CHARSET||"});
  about.Lang->SetFontsInfoHolder(main->Lang);

  // Its own value first; an empty one is the holder's, keyed by the holder's owner.
  EXPECT_EQ(CharsetsOf(*about.Lang), (std::vector<int>{1, 161, 204}));
  about.Lang->SetActiveLanguage(3);
  about.Lang->RefreshCharsets();
  EXPECT_EQ(about.Lang->CurrentCharset, 204);

  delete main;
  EXPECT_EQ(about.Lang->FontsInfoHolder(), nullptr);
  EXPECT_EQ(CharsetsOf(*about.Lang), (std::vector<int>{1, 161, 1}));
}

// A container without an owner does not link itself: the dispatcher takes it.
void Link(TqkLangDispatcher& dispatcher, TqkCustomLang* lang) {
  lang->SetLangDispatcher(&dispatcher);
  dispatcher.RegisterContainer(lang);
}

// Without a value of its own, a container borrows from the last other
// container of its dispatcher that sits on a form, and keeps it while it lives.
TEST(ContainerCharsets, WithoutAValueTheDispatchersLastOtherFormContainerLends) {
  TqkLangDispatcher dispatcher(nullptr);
  dispatcher.SetNumOfLanguages(3);
  TFormWithLang about(new TfrmAbout(nullptr));
  auto* main = new TFormWithLang(new TfrmRecoverStrsMain(nullptr));
  auto* progress = new TFormWithLang(new TfrmProgress(nullptr));
  TDataModule module(nullptr);
  auto* onModule = new TqkLang(&module);
  TqkLang ownerless(nullptr);
  test::SetLines(*main->Lang->CharSets(), {u"TfrmRecoverStrsMain|DEFAULT_CHARSET|ANSI_CHARSET|RUSSIAN_CHARSET|"});
  test::SetLines(*progress->Lang->CharSets(), {u"TfrmProgress|GREEK_CHARSET|GREEK_CHARSET|GREEK_CHARSET|"});
  // Linking looks for a holder at once: the about box links after both others.
  for (TqkCustomLang* lang : {main->Lang, progress->Lang, about.Lang, static_cast<TqkLang*>(onModule), &ownerless})
    Link(dispatcher, lang);

  EXPECT_EQ(CharsetsOf(*about.Lang), (std::vector<int>{161, 161, 161}));
  EXPECT_EQ(about.Lang->FontsInfoHolder(), progress->Lang);

  delete progress;  // the holder goes: the next need finds the main window's
  EXPECT_EQ(about.Lang->FontsInfoHolder(), nullptr);
  EXPECT_EQ(CharsetsOf(*about.Lang), (std::vector<int>{1, 0, 204}));
  EXPECT_EQ(about.Lang->FontsInfoHolder(), main->Lang);

  // One without an owner borrows the same way: the last other form
  // container is the about box's, which has no line of its own.
  EXPECT_EQ(ownerless.GetCharsetForLanguage(3), 1);
  EXPECT_EQ(ownerless.FontsInfoHolder(), about.Lang);
  delete main;
}

}  // namespace
}  // namespace qk
