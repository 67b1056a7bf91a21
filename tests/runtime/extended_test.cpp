/*
 * Tests extended translations, which pair a property path such as btOK.Width with one delimited
 * value per language and write the active language's value into the live property. The first tests
 * cover splitting the values, finding and copying items, and their tie to components. The next
 * switch a real form and check what is written, skipped, replaced by a fallback or changed by a
 * handler. The last ones check the binary ValuesEx encoding, when it is written, and whether items
 * survive a trip through a form stream or its text.
 */
#include "extended_fixture.h"
#include "platform/core/filer.h"
#include "platform/core/sysutils.h"
#include "platform/streams/componentstreams.h"
#include "platform/streams/stream.h"
#include "platform/text/codepage.h"
#include "platform/core/utf.h"
#include "runtime/extended.h"
#include "runtime/langdispatcher.h"
#include "runtime_fixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace qk::test {

// A form that holds nothing but what a test puts on it, for stream round trips.
class TfrmStored : public TForm {
  QK_CLASS(TfrmStored, TForm)
public:
  using TForm::TForm;
};
QK_IMPLEMENT_CLASS(TfrmStored)

namespace {

// The collection creates and owns the item, so the returned pointer must not be deleted. L turns
// the readable | into the delimiter character with code 1, which is what the container splits on.
TqkExtendedItem* AddItem(TqkCustomLang& lang, const String& identifier, std::u16string_view values) {
  TqkExtendedItem* item = lang.ExtendedTranslations()->Add();
  item->SetIdentifier(identifier);
  item->SetValues(L(values));
  return item;
}

TEST(ExtendedValue, ReadsTheFieldOfALanguage) {
  struct Case {
    std::u16string_view values;
    int language;
    const char16_t* value;
  };
  // Fields count from 1, and an empty field still counts: in |600|640| field 1 is empty and field
  // 2 is 600. Numbers outside the fields, such as 4 or 0, give an empty string and no error.
  const Case cases[] = {
      {u"|600|640|", 1, u""},   {u"|600|640|", 2, u"600"}, {u"|600|640|", 3, u"640"},
      {u"|600|640|", 4, u""},   {u"528|600", 2, u"600"},  // the last field needs no delimiter
      {u"528", 1, u"528"},      {u"", 1, u""},            {u"a|b|", 0, u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExtendedValue(L(c.values), D, c.language), c.value)
        << StringToUtf8(c.values) << " language " << c.language;
}

TEST(ExtendedItems, FindAssignAndDisplayName) {
  TqkLang lang(nullptr);
  AddItem(lang, u"btOK.Width", u"1|");
  TqkExtendedItem* second = AddItem(lang, u"btOK.Caption", u"OK|Gut|");
  second->SetPropertyType(tkUString);
  // The lookup ignores case; an identifier that isn't there gives null.
  EXPECT_EQ(lang.ExtendedTranslations()->Find(u"BTOK.CAPTION"), second);
  EXPECT_EQ(lang.ExtendedTranslations()->Find(u"btOK.Height"), nullptr);

  TqkLang copy(nullptr);
  // The setter copies the items into the other container's own collection, with identifier, values
  // and property type.
  copy.SetExtendedTranslations(lang.ExtendedTranslations());
  ASSERT_EQ(copy.ExtendedTranslations()->Count(), 2);
  EXPECT_EQ(copy.ExtendedTranslations()->Items(1)->Identifier(), u"btOK.Caption");
  EXPECT_EQ(copy.ExtendedTranslations()->Items(1)->Values(), L(u"OK|Gut|"));
  EXPECT_EQ(copy.ExtendedTranslations()->Items(1)->PropertyType(), tkUString);

  EXPECT_EQ(second->DisplayName(), u"btOK.Caption");
  // Without an identifier an item shows its class name.
  EXPECT_EQ(copy.ExtendedTranslations()->Add()->DisplayName(), u"TqkExtendedItem");
}

TEST(ExtendedItems, IsRootAndTheRelatedComponent) {
  TfrmExtended form;
  TqkExtendedItem* root = AddItem(*form.lang, u"TfrmExtended.Width", u"528|");
  TqkExtendedItem* button = AddItem(*form.lang, u"btOK.Width", u"75|");
  EXPECT_TRUE(root->IsRoot());
  EXPECT_FALSE(button->IsRoot());
  // The part before the dot has to match the form's class in full; a name that only begins like it
  // is no root.
  EXPECT_FALSE(AddItem(*form.lang, u"TfrmExtendedX.Width", u"")->IsRoot());

  // Bound, an item follows its component's name; the copy is not bound.
  button->SetRelComponent(form.btOK);
  form.btOK->SetName(u"btAccept");
  EXPECT_EQ(button->Identifier(), u"btAccept.Width");
  // The rename leaves the stored text alone. Identifier() puts the component's present name before
  // the stored .Width.
  EXPECT_EQ(button->StoredIdentifier(), u"btOK.Width");
  root->SetRelComponent(&form);
  EXPECT_EQ(root->Identifier(), u"TfrmExtended.Width");
  TqkExtendedItem* copy = form.lang->ExtendedTranslations()->Add();
  copy->Assign(button);
  EXPECT_EQ(copy->RelComponent(), nullptr);
  // Assign takes the stored identifier and drops the binding, so the copy says btOK although its
  // source now reads btAccept.
  EXPECT_EQ(copy->Identifier(), u"btOK.Width");
}

TEST(ExtendedItems, ARemovedComponentTakesItsItemsAlong) {
  TfrmExtended form;
  AddItem(*form.lang, u"btOK.Width", u"75|");
  AddItem(*form.lang, u"BTOK.Font.Size", u"8|");
  AddItem(*form.lang, u"btOKay.Width", u"80|");  // another name that starts alike
  AddItem(*form.lang, u"kinds.Count", u"1|");
  AddItem(*form.lang, u"TfrmExtended.Width", u"528|");
  // The container drops the items whose first name part is btOK, whatever their case and however
  // deep the path, so both Width and Font.Size go. The other three keep their order.
  delete form.btOK;
  std::vector<String> left;
  for (int i = 0; i < form.lang->ExtendedTranslations()->Count(); ++i)
    left.push_back(form.lang->ExtendedTranslations()->Items(i)->Identifier());
  EXPECT_EQ(left, (std::vector<String>{u"btOKay.Width", u"kinds.Count", u"TfrmExtended.Width"}));
}

TEST(ExtendedItems, SingleLanguageValuesAndDelimiterChanges) {
  TqkLang lang(nullptr);
  lang.SetNumOfLanguages(3);
  // One field is built per language, each closed by the delimiter, and the text goes into the
  // numbered one. With 3 languages, number 4 fits no field and all stay empty.
  EXPECT_EQ(lang.SingleLanguageValues(u"Breite", 2), L(u"|Breite||"));
  EXPECT_EQ(lang.SingleLanguageValues(u"x", 1), L(u"x|||"));
  EXPECT_EQ(lang.SingleLanguageValues(u"x", 4), L(u"|||"));

  TqkExtendedItem* item = AddItem(lang, u"btOK.Width", u"75|80||");
  lang.ReplaceDelimiterInExtended(1, 9);
  EXPECT_EQ(item->Values(), u"75\t80\t\t");
  // Changing the container's delimiter reaches the items too.
  lang.SetLangDelim(9);
  // The text already holds tabs, so the container has to stand at 9 before this call for the tabs
  // to be found and replaced by code 2.
  lang.SetLangDelim(2);
  // The literal is split because \x02 followed directly by 80 would be read as one longer hex
  // escape.
  EXPECT_EQ(item->Values(), u"75\x02" u"80\x02\x02");
  lang.ClearTranslations();
  EXPECT_EQ(lang.ExtendedTranslations()->Count(), 0);
}

class ChangeLangForExtended : public ::testing::Test {
protected:
  ChangeLangForExtended() {
    // The count comes first, because a language number above it is refused.
    lang.SetNumOfLanguages(3);
    // No item below holds 500, so a width that was not written can be told apart.
    form.SetWidth(500);
  }
  void SwitchTo(int language) {
    // Setting the number alone does not write the extended items; the second call does.
    lang.SetActiveLanguage(language);
    lang.ChangeLangForExtended();
  }
  TfrmExtended form;
  // Bound to the form's own container, so form has to be declared before it.
  TqkLang& lang = *form.lang;
};

TEST_F(ChangeLangForExtended, WritesTheActiveLanguagesValueOfEveryItem) {
  AddItem(lang, u"TfrmExtended.Width", u"528|600|640|");
  // Set values are accepted with or without brackets. The empty first field is the one tried by
  // the switch to language 1.
  AddItem(lang, u"btOK.Font.Style", u"|[fsBold]|fsItalic,fsUnderline|");
  // The index counts from 0, so this is the last of the three columns the fixture adds.
  AddItem(lang, u"kinds.Header.Columns[2].Caption", u"Value|Wert|Значение|");
  SwitchTo(2);
  EXPECT_EQ(form.Width(), 600);
  EXPECT_EQ(form.btOK->Font()->Style(), TFontStyles{fsBold});
  EXPECT_EQ(form.kinds->Column(2)->Caption, u"Wert");
  SwitchTo(3);
  EXPECT_EQ(form.Width(), 640);
  EXPECT_EQ(form.btOK->Font()->Style(), (TFontStyles{fsItalic, fsUnderline}));
  EXPECT_EQ(form.kinds->Column(2)->Caption, u"Значение");
  SwitchTo(1);  // an empty value leaves the property alone
  EXPECT_EQ(form.Width(), 528);
  EXPECT_EQ(form.btOK->Font()->Style(), (TFontStyles{fsItalic, fsUnderline}));
}

TEST_F(ChangeLangForExtended, SkipsWhatDoesNotResolveAndGoesOn) {
  // The failing items stand before the good one, so a width of 600 shows that the loop went on.
  // They fail in three ways: a null object on the path, an unknown component, and text that is no
  // number.
  AddItem(lang, u"kinds.PopupMenu.Name", u"|pm|");
  AddItem(lang, u"btMissing.Width", u"|1|");
  AddItem(lang, u"kinds.Count", u"|twelve|");
  AddItem(lang, u"TfrmExtended.Width", u"|600|");
  SwitchTo(2);
  EXPECT_EQ(form.Width(), 600);
  EXPECT_EQ(form.kinds->Count, 0);
}

TEST_F(ChangeLangForExtended, ABadIndexPropagates) {
  // Only columns 0 to 2 exist. Unlike the failures skipped in the test above, an index out of
  // range reaches the caller.
  AddItem(lang, u"kinds.Header.Columns[9].Width", u"|1|");
  lang.SetActiveLanguage(2);
  EXPECT_THROW(lang.ChangeLangForExtended(), EListError);
}

TEST_F(ChangeLangForExtended, FallsBackToTheDefaultLanguageNotToLanguageOne) {
  struct Case {
    TTranslateType translateType;
    bool useDefault;
    int width;
  };
  // Language 2 is empty in 528||640|. Without a fallback the width stays 500; either setting alone
  // brings in language 3 and 640. A result of 528 would mean a fallback to language 1.
  const Case cases[] = {
      {ttNoChange, false, 500},
      {ttGetDefault, false, 640},
      {ttNoChange, true, 640},
  };
  for (const auto& c : cases) {
    // Each row needs a fresh form, since a width written by one row would hide a missing write in
    // the next.
    TfrmExtended f;
    f.SetWidth(500);
    f.lang->SetNumOfLanguages(3);
    AddItem(*f.lang, u"TfrmExtended.Width", u"528||640|");
    f.lang->SetDefaultLanguage(3);
    f.lang->SetTranslateType(c.translateType);
    f.lang->SetUseDefaultLanguage(c.useDefault);
    f.lang->SetActiveLanguage(2);
    f.lang->ChangeLangForExtended();
    EXPECT_EQ(f.Width(), c.width) << c.translateType << " " << c.useDefault;
  }
}

TEST_F(ChangeLangForExtended, TestModeComesBeforeTheDefaultLanguage) {
  TqkLangDispatcher dispatcher(nullptr);
  dispatcher.SetNumOfLanguages(lang.NumOfLanguages());  // linking takes the dispatcher's count
  dispatcher.TestModeInfo()->SetActive(true);
  dispatcher.TestModeInfo()->SetKind(tmkFlipCase);
  lang.SetLangDispatcher(&dispatcher);
  lang.SetTranslateType(ttGetDefault);
  lang.SetDefaultLanguage(3);
  // Language 2 is empty here, so test mode flips the case of language 1 and gives sAVE aS,
  // although the default language has Speichern.
  AddItem(lang, u"btOK.Caption", u"Save As||Speichern|");
  AddItem(lang, u"kinds.Caption", u"||Drei|");  // language 1 empty: the default language
  SwitchTo(2);
  EXPECT_EQ(form.btOK->Caption(), u"sAVE aS");
  EXPECT_EQ(form.kinds->Caption, u"Drei");
  SwitchTo(1);  // language 1 itself is never transformed
  EXPECT_EQ(form.btOK->Caption(), u"Save As");
  // The dispatcher is local and goes before the fixture's container, so the link is cut first.
  lang.SetLangDispatcher(nullptr);
}

TEST_F(ChangeLangForExtended, OnExtendedChangingSeesAndMayChangeTheText) {
  TqkExtendedItem* item = AddItem(lang, u"kinds.Caption", u"a|b|c|");
  std::vector<String> seen;
  lang.OnExtendedChanging = [&](TObject* sender, int language, TqkExtendedItem* changing, String& value) {
    EXPECT_EQ(sender, &lang);
    EXPECT_EQ(changing, item);
    seen.push_back(IntToStr(language) + u"=" + value);
    // The handler's text is what gets written. Emptying it clears the caption, whereas an empty
    // stored field would have left the caption alone.
    value = language == 3 ? String() : value + u"!";
  };
  form.kinds->Caption = u"start";
  SwitchTo(2);
  EXPECT_EQ(form.kinds->Caption, u"b!");
  SwitchTo(3);  // an emptied text is written as it is
  EXPECT_EQ(form.kinds->Caption, u"");
  EXPECT_EQ(seen, (std::vector<String>{u"2=b", u"3=c"}));

  // An exception from the handler is not swallowed the way an unconvertible value is.
  lang.OnExtendedChanging = [](TObject*, int, TqkExtendedItem*, String&) { throw EConvertError(u"stop"); };
  EXPECT_THROW(SwitchTo(1), EConvertError);
}

// "ValuesEx" data as stored in form resources.
TEST(ValuesEx, DecodesUnicodeAnsiAndOlderData) {
  const String values = L(u"Größe|Размер|");
  const std::string unicode = EncodeValuesEx(values);
  // The data opens with the bytes FF FE, then holds UTF-16 with the low byte first. The explicit
  // length keeps the zero byte, which would otherwise end the string.
  EXPECT_EQ(unicode.substr(0, 4), std::string("\xFF\xFE" "G\0", 4));
  EXPECT_EQ(unicode.size(), 2 + 2 * values.size());

  struct Case {
    std::string data;
    String values;
  };
  // Lengths are given wherever the data holds zero bytes. In the third row the lone last byte B
  // counts as a low byte with a zero high byte, giving AB. In the sixth row the literal is split
  // because e is a hex digit.
  const Case cases[] = {
      {unicode, values},
      {std::string("\x4F\x04\x4E\x00", 4) + unicode, values},  // an older prefix is dropped
      {std::string("\xFF\xFE" "A\0B", 5), u"AB"},               // an odd last byte
      {std::string("x\xFE" "A\0", 4), u"A"},                    // FE second is enough
      {std::string("\xFF", 1), u""},
      {"Gr\xF6\xDF" "e\x01", u"Größe\x01"},                      // no mark: ANSI text
      {"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeValuesEx(c.data), c.values);
}

// Records what an item declares, with an ancestor of the test's choosing.
class TDeclaredData : public TFiler {
public:
  explicit TDeclaredData(TPersistent* ancestor = nullptr) : FAncestor(ancestor) {}
  void DefineProperty(const String&, TReaderProc, TWriterProc, bool) override {}
  // The name is recorded even without data, so a test can tell a property that was declared from
  // one that was also written.
  void DefineBinaryProperty(const String& name, TStreamProc, TStreamProc write, bool hasData) override {
    Names.push_back(name);
    if (!hasData) return;
    TMemoryStream stream;
    write(stream);
    Written = stream.Bytes();
  }
  TPersistent* Ancestor() const override { return FAncestor; }
  std::vector<String> Names;
  // No value means nothing was written, which differs from data of zero length.
  std::optional<std::string> Written;

private:
  TPersistent* FAncestor;
};

TEST(ValuesEx, WrittenOnlyWhenItCarriesData) {
  TqkLang lang(nullptr), ancestorLang(nullptr);
  TqkExtendedItem* item = AddItem(lang, u"btOK.Width", u"75|80|");
  TqkExtendedItem* same = AddItem(ancestorLang, u"btOK.Width", u"75|80|");
  TqkExtendedItem* other = AddItem(ancestorLang, u"btOK.Width", u"75|90|");
  struct Case {
    const char* what;
    TPersistent* ancestor;
    bool useInheritedData;
    bool written;
  };
  // The flag counts only together with an ancestor: then even differing values are left out.
  // Without the flag, values are written unless they equal the ancestor's.
  const Case cases[] = {
      {"no ancestor", nullptr, false, true},
      {"no ancestor, inherited data", nullptr, true, true},
      {"same as the ancestor", same, false, false},
      {"differs from the ancestor", other, false, true},
      {"differs, inherited data", other, true, false},
  };
  for (const auto& c : cases) {
    lang.SetUseInheritedData(c.useInheritedData);
    TDeclaredData filer(c.ancestor);
    item->DefineProperties(filer);
    EXPECT_EQ(filer.Names, std::vector<String>{u"ValuesEx"}) << c.what;
    EXPECT_EQ(filer.Written.has_value(), c.written) << c.what;
    if (filer.Written) {
      EXPECT_EQ(*filer.Written, EncodeValuesEx(item->Values())) << c.what;
    }
  }
  item->SetValues(String());
  TDeclaredData empty;
  item->DefineProperties(empty);
  EXPECT_FALSE(empty.Written.has_value());
}

TEST(ValuesEx, TheContainersItemsTravelWithTheForm) {
  TfrmStored form(nullptr);
  auto* lang = new TqkLang(&form);
  lang->SetName(u"qkLang1");
  TqkExtendedItem* first = AddItem(*lang, u"TfrmStored.Width", u"528|600|Ширина|");
  first->SetPropertyType(tkInteger);
  AddItem(*lang, u"btOK.Caption", u"");  // no values: no "ValuesEx"

  TMemoryStream stream;
  WriteComponentToStream(stream, &form);
  const String text = WriteComponentToText(&form);
  EXPECT_NE(text.find(u"ValuesEx = {"), String::npos) << StringToUtf8(text);
  // FFFE is the mark, 3500 3200 3800 is 528, 0100 the delimiter and 3600 the 6.
  EXPECT_NE(text.find(u"FFFE35003200380001003600"), String::npos);  // "528|6" in UTF-16
  EXPECT_EQ(text.find(u"Values ="), String::npos);  // never as a property
  EXPECT_EQ(text.find(u"IsRoot"), String::npos);   // read-only

  for (bool throughText : {false, true}) {
    TfrmStored copy(nullptr);
    if (throughText) {
      ReadComponentFromText(text, &copy);
    } else {
      // Writing leaves the position at the end, so the stream is rewound before reading.
      stream.SetPosition(0);
      ReadComponentFromStream(stream, &copy);
    }
    auto* read = As<TqkLang>(copy.FindComponent(u"qkLang1"));
    ASSERT_NE(read, nullptr);
    TqkExtendedItems& items = *read->ExtendedTranslations();
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items.Items(0)->Identifier(), u"TfrmStored.Width");
    EXPECT_EQ(items.Items(0)->Values(), L(u"528|600|Ширина|"));
    EXPECT_EQ(items.Items(0)->PropertyType(), tkInteger);
    // IsRoot is not in the stream, so it has to follow from the identifier that was read.
    EXPECT_TRUE(items.Items(0)->IsRoot());
    EXPECT_EQ(items.Items(1)->Identifier(), u"btOK.Caption");
    EXPECT_EQ(items.Items(1)->Values(), u"");
  }
}

TEST(ValuesEx, AContainerWithoutItemsWritesNoCollection) {
  TfrmStored form(nullptr);
  (new TqkLang(&form))->SetName(u"qkLang1");
  EXPECT_EQ(WriteComponentToText(&form).find(u"ExtendedTranslations"), String::npos);
}

}  // namespace
}  // namespace qk::test
