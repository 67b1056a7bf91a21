// The container's lists embedded in its form's resource: the block's exact
// bytes, reading it from text and binary resources, the legacy 8-bit and
// TAB-separated variants, merging for inherited forms, and writing only
// what differs from the ancestor form.
#include "platform/core/classregistry.h"
#include "platform/core/lines.h"
#include "platform/core/published.h"
#include "platform/core/utf.h"
#include "platform/forms/forms.h"
#include "platform/forms/stdctrls.h"
#include "platform/streams/componentstreams.h"
#include "platform/streams/formresources.h"
#include "platform/text/codepage.h"
#include "platform/text/decode.h"
#include "runtime/qkcomp.h"
#include "runtime/qklnglnk.h"
#include "runtime_fixture.h"
#include "support/ansi_codepage_guard.h"
#include "support/hexbytes.h"
#include "support/progress_window_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace qk::test {
namespace {

// Written but not read back in these tests, so the fixture leaves it out of the classes it
// registers. Its class name is also the key passed to ProgressWindowTranslations.
class TfrmqkSplash : public TForm {
  QK_CLASS(TfrmqkSplash, TForm)
public:
  using TForm::TForm;
};

class TfrmEmbedded : public TForm {
  QK_CLASS(TfrmEmbedded, TForm)
public:
  using TForm::TForm;
};

// Derives from TfrmEmbedded so that its resource can use "inherited" entries: the ancestor's
// resource builds the components first, and the child's then changes them.
class TfrmEmbeddedChild : public TfrmEmbedded {
  QK_CLASS(TfrmEmbeddedChild, TfrmEmbedded)
public:
  using TfrmEmbedded::TfrmEmbedded;
};

QK_IMPLEMENT_CLASS(TfrmqkSplash)
QK_IMPLEMENT_CLASS(TfrmEmbedded)
QK_IMPLEMENT_CLASS(TfrmEmbeddedChild)

using Lines = std::vector<String>;

// A block as the writer makes it: lines in UTF-16LE, each ended by CR LF.
std::string Utf16Block(const std::vector<String>& lines) {
  return EncodeText(JoinLines(lines, u"\r\n", true), TTextEncoding::Utf16LE, false);
}

// The bytes of the first TranslationData in a binary form stream; none when
// the stream has none.
std::optional<std::string> BlockIn(std::string_view stream) {
  // A property in the stream is its name with a length byte in front, 0x0F for the 15 letters,
  // then a type byte, here 0x0A for binary data. Matching all three keeps the bare name inside
  // other text from being taken for the property.
  const std::string name = "\x0FTranslationData\x0A";
  const auto at = stream.find(name);
  if (at == std::string_view::npos) return std::nullopt;
  // Four length bytes follow, lowest first. They are read as unsigned so that a byte above 0x7F
  // does not turn into a negative number. For 790 the bytes are 16 03 00 00, and 0x16 + 0x03 * 256
  // = 790.
  const auto* size = reinterpret_cast<const unsigned char*>(stream.data() + at + name.size());
  const std::size_t length = size[0] | (size[1] << 8) | (size[2] << 16) | (std::size_t{size[3]} << 24);
  return std::string(stream.substr(at + name.size() + 4, length));
}

std::string BinaryOf(TComponent* root) {
  TMemoryStream stream;
  WriteComponentToStream(stream, root);
  return std::string(stream.Bytes());
}

// Feeds a block straight to the container, without a form resource around it. The steps that end a
// form's loading do not run, so tests see the lists just as the block left them.
void ReadBlock(TqkCustomLang& lang, std::string_view bytes) {
  TReadOnlyMemoryStream stream(bytes);
  lang.ReadTranslationData(stream);
}

class TranslationData : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterClasses({TfrmEmbedded::StaticClass(), TfrmEmbeddedChild::StaticClass()});
  }
  // A resource left registered would still be there for the next test that loads a form of that
  // class. Tests that registered nothing also come through here.
  void TearDown() override {
    UnregisterFormResource(u"TfrmEmbedded");
    UnregisterFormResource(u"TfrmEmbeddedChild");
  }
  // Code page 1252 stands in for the machine's own ANSI page, so 8-bit Cyrillic comes out wrong in
  // the same way wherever the tests run, until it is decoded by character set.
  AnsiCodePageGuard FAnsi{1252};
};

TEST_F(TranslationData, TheProgressWindowsBlockIsExactly790Bytes) {
  TfrmqkSplash form(nullptr);
  form.SetName(u"frmqkSplash");
  auto* btCancel = new TButton(&form);
  btCancel->SetName(u"btCancel");
  auto* lang = new TqkLangLinked(&form);
  lang->SetName(u"qkLangLinked1");
  lang->SetNumOfLanguages(3);
  const TProgressWindowTranslations translations = ProgressWindowTranslations(u"TfrmqkSplash");
  for (const String& line : translations.Captions) lang->Captions()->Add(L(line));
  for (const String& line : translations.Fonts) lang->Fonts()->Add(L(line));
  for (const String& line : translations.CharSets) lang->CharSets()->Add(L(line));

  const auto block = BlockIn(BinaryOf(&form));
  ASSERT_TRUE(block);
  // The fixed size is a check of its own: the bytes below are compared with a block built from the
  // same translations, which would change along with them.
  EXPECT_EQ(block->size(), 790u);
  std::vector<String> lines;
  for (const String& line : translations.BlockLines()) lines.push_back(L(line));
  EXPECT_EQ(*block, Utf16Block(lines));
}

TEST_F(TranslationData, WritingAndReadingBackKeepsEveryListOfTheClass) {
  struct Case {
    const char* title;
    bool linked;
    // Number of section headers written when the lists are empty: a TqkLang has two more sections
    // than a TqkLangLinked, the dialog captions among them.
    int headers;
  };
  for (const Case& c : {Case{"TqkLang", false, 11}, Case{"TqkLangLinked", true, 9}}) {
    SCOPED_TRACE(c.title);
    TfrmEmbedded form(nullptr);
    TqkCustomLang* lang = c.linked ? static_cast<TqkCustomLang*>(new TqkLangLinked(&form)) : new TqkLang(&form);
    lang->DlgsCaptions()->Clear();  // a TqkLang's only lines from the start
    TMemoryStream empty;
    lang->WriteTranslationData(empty);
    const std::vector<String> emptyLines = SplitLines(DecodeText(empty.Bytes(), TTextEncoding::Utf16LE));
    EXPECT_EQ(static_cast<int>(emptyLines.size()), c.headers) << "empty lists: their headers alone";
    EXPECT_EQ(emptyLines.front(), u"stCaptions_Unicode");
    EXPECT_EQ(emptyLines.back(), u"stCharSets_Unicode");
    EXPECT_EQ(empty.Size() % 2, 0);

    lang->SetNumOfLanguages(2);
    lang->Captions()->Add(L(u"btOK|OK|OK|"));
    lang->MultiLines()->Add(L(u"memNotes.Lines|first\r\nsecond|erste\nzweite|"));
    lang->Strings()->Add(L(u"IDS_1|Hello|Hallo|"));
    TMemoryStream written;
    lang->WriteTranslationData(written);
    const std::string bytes(written.Bytes());
    // The block is split into lines when read, so a CR inside a value is stored as 0x19 and an LF
    // as 0x1A. A CR LF pair becomes both, a lone LF only 0x1A, which lets the reader restore each
    // form exactly.
    EXPECT_NE(DecodeText(bytes, TTextEncoding::Utf16LE).find(L(u"\r\nmemNotes.Lines|first\x19\x1Asecond|erste\x1Azweite|\r\n")),
              String::npos)
        << "line breaks inside a value are escaped";

    TfrmEmbedded other(nullptr);
    TqkCustomLang* back = c.linked ? static_cast<TqkCustomLang*>(new TqkLangLinked(&other)) : new TqkLang(&other);
    back->SetNumOfLanguages(2);
    back->DlgsCaptions()->Clear();
    // A line the writing container does not have shows whether reading touched this list: a
    // TqkLang replaces it with the section from the block, while a TqkLangLinked gets no such
    // section and keeps it.
    back->DlgsCaptions()->Add(L(u"Mine|own|"));
    ReadBlock(*back, bytes);
    EXPECT_EQ(Shown(*back->Captions()), Lines({u"btOK|OK|OK|"}));
    EXPECT_EQ(Shown(*back->MultiLines()), Lines({u"memNotes.Lines|first\r\nsecond|erste\nzweite|"}));
    EXPECT_EQ(Shown(*back->Strings()), Lines({u"IDS_1|Hello|Hallo|"}));
    EXPECT_EQ(Shown(*back->DlgsCaptions()), c.linked ? Lines({u"Mine|own|"}) : Shown(*lang->DlgsCaptions()))
        << "only a TqkLang has the dialog captions section";
  }
}

// Form text with a container whose block is given as bytes.
std::string EmbeddedFormText(const std::string& containerLines, const std::string& block) {
  // containerLines must be whole lines with their own indentation and line end, since they go in
  // unchanged ahead of the block. btOK and lblOld give the caption lines of the tests components
  // to belong to.
  return "object frmEmbedded: TfrmEmbedded\n"
         "  Caption = 'Embedded'\n"
         "  object btOK: TButton\n"
         "    Caption = 'OK'\n"
         "  end\n"
         "  object lblOld: TLabel\n"
         "  end\n"
         "  object qkLang1: TqkLang\n" +
         containerLines + "    TranslationData = {" + Hex(block) + "}\n  end\nend\n";
}

TEST_F(TranslationData, AFormReadFromItsTextResourceGetsItsListsInThreeLanguages) {
  const std::string block = Utf16Block({
      u"stCaptions_Unicode",
      L(u"btOK|OK|OK|ОК|"),
      L(u"TfrmEmbedded|Embedded|Eingebettet|Встроенный|"),
      u"stHints_Unicode",
      L(u"btOK|Confirm|Bestätigen|Подтвердить|"),
      u"stDlgsCaptions_Unicode",
      L(u"Warning|Warning|Warnung|Внимание|"),
      u"stStrings_Unicode",
      L(u"IDS_1|Line one\x19\x1Aline two|Zeile|Строка|"),
      u"stCharSets_Unicode",
      L(u"TfrmEmbedded|ANSI_CHARSET|ANSI_CHARSET|RUSSIAN_CHARSET|"),
  });
  RegisterFormResource(u"TfrmEmbedded", EmbeddedFormText("    NumOfLanguages = 3\n"
                                                         "    ActiveLanguage = 3\n"
                                                         "    LangNames.Strings = (\n"
                                                         "      'English'\n      'Deutsch'\n      'Russian')\n",
                                                         block));
  TfrmEmbedded form(nullptr);
  form.AfterConstruction();
  auto* lang = static_cast<TqkCustomLang*>(form.FindComponent(u"qkLang1"));
  ASSERT_NE(lang, nullptr);
  EXPECT_EQ(lang->NumOfLanguages(), 3);
  struct Expected {
    TStringsType kind;
    std::vector<String> lines;
  };
  // Captions come back with the form's own line first, although the block has btOK ahead of it.
  // The escaped 0x19 0x1A in IDS_1 is a CR LF again, and the display labels, which have no section
  // in the block, stay empty.
  const Expected expected[] = {
      {stCaptions, Lines({u"TfrmEmbedded|Embedded|Eingebettet|Встроенный|", u"btOK|OK|OK|ОК|"})},
      {stHints, Lines({u"btOK|Confirm|Bestätigen|Подтвердить|"})},
      {stDisplayLabels, {}},
      {stDlgsCaptions, Lines({u"Warning|Warning|Warnung|Внимание|"})},
      {stStrings, Lines({u"IDS_1|Line one\r\nline two|Zeile|Строка|"})},
      {stCharSets, Lines({u"TfrmEmbedded|ANSI_CHARSET|ANSI_CHARSET|RUSSIAN_CHARSET|"})},
  };
  for (const Expected& e : expected)
    EXPECT_EQ(Shown(*lang->GetPropListByType(e.kind)), e.lines) << int(e.kind);
  // One entry per language, taken from the form's line in the character set list. ActiveLanguage
  // is 3, so the current one is the third, RUSSIAN_CHARSET.
  EXPECT_EQ(lang->CS_Array, (std::vector<std::uint8_t>{ANSI_CHARSET, ANSI_CHARSET, RUSSIAN_CHARSET}));
  EXPECT_EQ(lang->CurrentCharset, RUSSIAN_CHARSET) << "the character sets follow the block at once";
}

// cp1251 bytes of "Открыть".
const std::string Open1251 = "\xCE\xF2\xEA\xF0\xFB\xF2\xFC";

// The character sets that tell how to decode each language stand after the captions, so the
// captions can be decoded only once that later section is read. lblPlain has no separator at all
// and must come through unchanged.
std::string EightBitBlock(char d) {
  const std::string D(1, d);
  return "stCaptions\r\nbtOK" + D + "Open" + D + Open1251 + D + "\r\nlblPlain\r\nstCharSets\r\nTfrmEmbedded" + D +
         "ANSI_CHARSET" + D + "RUSSIAN_CHARSET" + D + "\r\n";
}

TEST_F(TranslationData, BlocksOfEarlierVersionsAreDecodedLanguageByLanguage) {
  struct Case {
    const char* title;
    std::string block;
    bool storeAsUTF8;
    Char delim;
    std::vector<String> captions;
    bool redecoded;
  };
  // The "_Unicode" ending of the headers decides, not the encoding of the block: plain headers
  // mean 8-bit data even inside UTF-16, and each language is then decoded by its character set.
  // StoreAsUTF8 is the exception, where plain headers go with UTF-8 text.
  const Case cases[] = {
      {"8-bit block, plain headers", EightBitBlock('\x01'), false, u'\x01',
       Lines({u"btOK|Open|Открыть|", u"lblPlain"}), true},
      {"UTF-16 block, plain headers: still 8-bit data",
       EncodeText(AnsiToString(EightBitBlock('\x01')), TTextEncoding::Utf16LE, false), false, u'\x01',
       Lines({u"btOK|Open|Открыть|", u"lblPlain"}), true},
      {"TAB-separated 8-bit block: TABs kept for the end of loading", EightBitBlock('\t'), false, u'\t',
       {u"btOK\tOpen\tОткрыть\t", u"lblPlain"}, true},
      {"\"_Unicode\" headers: taken as they are",
       Utf16Block({u"stCaptions_Unicode", L(u"btOK|Open|Открыть|"), u"stCharSets_Unicode",
                   L(u"TfrmEmbedded|ANSI_CHARSET|RUSSIAN_CHARSET|")}),
       false, u'\x01', Lines({u"btOK|Open|Открыть|"}), false},
      {"headers in capital letters", Utf16Block({u"STCAPTIONS_UNICODE", L(u"btOK|Open|Открыть|")}), false,
       u'\x01', Lines({u"btOK|Open|Открыть|"}), false},
      {"UTF-8 block with StoreAsUTF8", "stCaptions\r\n" + StringToUtf8(L(u"btOK|Open|Открыть|")) + "\r\n", true,
       u'\x01', Lines({u"btOK|Open|Открыть|"}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TfrmEmbedded form(nullptr);
    auto* lang = new TqkLang(&form);
    lang->SetNumOfLanguages(2);
    lang->SetStoreAsUTF8(c.storeAsUTF8);
    // These are the cp1251 bytes read as 1252: 0xCE, for instance, becomes Î instead of О.
    // Decoding has to turn this back into bytes and read them again with the language's character
    // set.
    const String mojibake = u"Open" + String(1, c.delim) + AnsiToString(Open1251) + c.delim;
    lang->ExtendedTranslations()->Add()->SetValues(mojibake);
    ReadBlock(*lang, c.block);
    EXPECT_EQ(Shown(*lang->Captions()), c.captions);
    EXPECT_EQ(lang->ExtendedTranslations()->Items(0)->Values(),
              c.redecoded ? u"Open" + String(1, c.delim) + u"Открыть" + c.delim : mojibake)
        << "extended values are re-decoded with the lists";
    EXPECT_EQ(lang->LangDelim(), 1);
  }
}

TEST_F(TranslationData, TheBlockIsReadAfterThePropertiesItDependsOn) {
  // StoreAsUTF8 stands after the block, as a hand-written resource may have it.
  const std::string block = "stCaptions\r\n" + StringToUtf8(L(u"btOK|Open|Открыть|")) + "\r\n";
  // Were the block decoded as soon as it is met, StoreAsUTF8 would not be set yet and the UTF-8
  // bytes would be taken for 8-bit text. The block therefore has to wait until the container's
  // other properties are read.
  RegisterFormResource(u"TfrmEmbedded", "object frmEmbedded: TfrmEmbedded\n"
                                        "  object qkLang1: TqkLang\n"
                                        "    TranslationData = {" + Hex(block) + "}\n"
                                        "    NumOfLanguages = 2\n"
                                        "    StoreAsUTF8 = True\n"
                                        "  end\nend\n");
  TfrmEmbedded form(nullptr);
  form.AfterConstruction();
  auto* lang = static_cast<TqkCustomLang*>(form.FindComponent(u"qkLang1"));
  EXPECT_EQ(Shown(*lang->Captions()), Lines({u"btOK|Open|Открыть|"}));
}

TEST_F(TranslationData, WhatTheBlockDoesNotHoldLeavesTheListsAlone) {
  struct Case {
    const char* title;
    std::string block;
    std::vector<String> captions;
    std::vector<String> charSets;
  };
  const std::vector<String> before = Lines({u"old|x|"});
  // A header with no line after it, at the end of the block, does not empty its list. Lines before
  // the first header, or under a header that is not recognised, reach none of the three lists
  // checked below.
  const Case cases[] = {
      {"fewer than two bytes", "s", before, before},
      {"empty", "", before, before},
      {"a header on the last line", Utf16Block({u"stCaptions_Unicode", L(u"new|y|"), u"stCharSets_Unicode"}),
       Lines({u"new|y|"}), before},
      {"lines before the first header and an unknown header",
       Utf16Block({L(u"stray|z|"), u"stNoSuchList_Unicode", L(u"lost|w|"), u"stListView_TreeView_Items_Unicode",
                   L(u"lost|v|"), u"stCaptions_Unicode", L(u"new|y|"), u"stHints_Unicode"}),
       Lines({u"new|y|"}), before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TfrmEmbedded form(nullptr);
    auto* lang = new TqkLang(&form);
    for (TStrings* list : {lang->Captions(), lang->CharSets(), lang->Hints()}) list->Add(L(before[0]));
    ReadBlock(*lang, c.block);
    EXPECT_EQ(Shown(*lang->Captions()), c.captions);
    EXPECT_EQ(Shown(*lang->CharSets()), c.charSets);
    EXPECT_EQ(Shown(*lang->Hints()), before);
  }
}

const char* const BaseContainer = "    NumOfLanguages = 2\n";

std::string BaseBlock() {
  return Utf16Block({u"stCaptions_Unicode", L(u"TfrmEmbedded|Base|Basis|"), L(u"btOK|x|y|"), L(u"lblOld|o1|o2|"),
                     u"stStrings_Unicode", L(u"IDS_1|one|eins|")});
}

// "inherited" makes the reader look up the component the ancestor's resource created instead of
// making a new one, so the container already exists when this block arrives.
std::string ChildText(bool inheritedOwner, const std::string& block) {
  return std::string("inherited frmEmbeddedChild: TfrmEmbeddedChild\n"
                     "  inherited qkLang1: TqkLang\n") +
         (inheritedOwner ? "    IsInheritedOwner = True\n" : "") + "    TranslationData = {" + Hex(block) +
         "}\n  end\nend\n";
}

TEST_F(TranslationData, AnInheritedFormMergesItsBlockIntoItsAncestorsLanguageByLanguage) {
  // Names match without regard to case, and an empty value keeps the ancestor's: btOK|x|y| merged
  // with BTOK||z| gives btOK|x|z|, in the ancestor's spelling. IDS_1 has a value for each
  // language, and so ends the same whether merged or replaced.
  const std::string childBlock = Utf16Block({u"stCaptions_Unicode", L(u"BTOK||z|"), L(u"lblNew|n1|n2|"),
                                             L(u"TfrmEmbeddedChild|Child||"), u"stStrings_Unicode",
                                             L(u"IDS_1|uno|eins|zwei|")});
  struct Case {
    const char* title;
    bool inheritedOwner;
    std::vector<String> captions;
    std::vector<String> strings;
  };
  const Case cases[] = {
      // The switch that ends loading sets aside the lines no component of
      // the form answers to: the ancestor's owner line and lblNew's.
      {"IsInheritedOwner: merged", true, Lines({u"TfrmEmbeddedChild|Child||", u"btOK|x|z|", u"lblOld|o1|o2|"}),
       Lines({u"IDS_1|uno|eins|zwei|"})},
      {"otherwise replaced", false, Lines({u"TfrmEmbeddedChild|Child||", u"BTOK||z|", u"lblNew|n1|n2|"}),
       Lines({u"IDS_1|uno|eins|zwei|"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    RegisterFormResource(u"TfrmEmbedded", EmbeddedFormText(BaseContainer, BaseBlock()));
    RegisterFormResource(u"TfrmEmbeddedChild", ChildText(c.inheritedOwner, childBlock));
    TfrmEmbeddedChild form(nullptr);
    form.AfterConstruction();
    auto* lang = static_cast<TqkCustomLang*>(form.FindComponent(u"qkLang1"));
    EXPECT_EQ(Shown(*lang->Captions()), c.captions);
    EXPECT_EQ(Shown(*lang->Strings()), c.strings);
  }
}

TEST_F(TranslationData, AnInheritedFormWritesItsBlockOnlyWhenItDiffersFromItsAncestors) {
  struct Case {
    const char* title;
    bool changeCaption;
    bool useInheritedData;
    bool written;
  };
  const Case cases[] = {
      {"the ancestor's lists", false, false, false},
      {"a caption of its own", true, false, true},
      {"a caption of its own, but UseInheritedData", true, true, false},
  };
  RegisterFormResource(u"TfrmEmbedded", EmbeddedFormText(BaseContainer, BaseBlock()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The previous round registered its output under this name. Without removing it, the form
    // would start from that instead of the ancestor's resource alone.
    UnregisterFormResource(u"TfrmEmbeddedChild");
    TfrmEmbeddedChild form(nullptr);
    form.AfterConstruction();
    auto* lang = static_cast<TqkCustomLang*>(form.FindComponent(u"qkLang1"));
    lang->SetIsInheritedOwner(true);
    lang->SetUseInheritedData(c.useInheritedData);
    if (c.changeCaption) lang->Captions()->SetStrings(1, L(u"btOK|x|Ja|"));
    TMemoryStream stream;
    WriteInheritedComponent(stream, &form, TForm::StaticClass());
    const std::string bytes(stream.Bytes());
    EXPECT_EQ(BlockIn(bytes).has_value(), c.written);

    // Read back over the ancestor, the form has the same lists again.
    RegisterFormResource(u"TfrmEmbeddedChild", bytes);
    TfrmEmbeddedChild again(nullptr);
    again.AfterConstruction();
    auto* back = static_cast<TqkCustomLang*>(again.FindComponent(u"qkLang1"));
    // With UseInheritedData the changed caption is left out of the stream, so reading back gives
    // the ancestor's "y" again.
    const String ownCaption = c.changeCaption && !c.useInheritedData ? u"btOK|x|Ja|" : u"btOK|x|y|";
    EXPECT_EQ(Shown(*back->Captions()), Lines({u"TfrmEmbedded|Base|Basis|", ownCaption, u"lblOld|o1|o2|"}));
    // The flag comes back even in the rounds where the block was left out, so it does not depend
    // on the block being written.
    EXPECT_TRUE(back->IsInheritedOwner());
  }
}

TEST_F(TranslationData, TheForcedUpdateFlagSwitchesTheFormAtTheEndOfLoadingAndIsNeverWritten) {
  const std::string block = Utf16Block({u"stCaptions_Unicode", L(u"btOK|Translated|")});
  for (const bool value : {true, false}) {
    SCOPED_TRACE(value);
    RegisterFormResource(u"TfrmEmbedded",
                         EmbeddedFormText(std::string("    qkForceLangUpdate = ") + (value ? "True" : "False") + "\n",
                                          block));
    TfrmEmbedded form(nullptr);
    form.AfterConstruction();
    auto* lang = static_cast<TqkCustomLang*>(form.FindComponent(u"qkLang1"));
    auto* button = static_cast<TButton*>(form.FindComponent(u"btOK"));
    // btOK has the caption OK in the resource. The block's text gets there only through a language
    // switch at the end of loading, so the caption shows whether the flag caused one.
    EXPECT_EQ(button->Caption(), value ? u"Translated" : u"OK");
    EXPECT_FALSE(lang->FForceCurrentLangUpdate);  // consumed by the loading-ended step
    // The search covers the whole stream and looks for the property's name, so the flag would be
    // found whichever value it had.
    EXPECT_EQ(BinaryOf(&form).find("qkForceLangUpdate"), std::string::npos);
  }
}

}  // namespace
}  // namespace qk::test
