/*
 * Checks how TqkLang resolves a dotted path such as kinds.Header.Columns[1].Width to an object,
 * and how it reports the kind of the last property, reads it as text and writes it from text. Each
 * test builds a fresh TfrmExtended, whose lang container does the work on the form, its button and
 * the kinds component. Most checks run over a table and name the failing path in UTF-8. The table
 * of writes is read back through GetPropValueByPath, so it leans on the reading side working.
 */
#include "extended_fixture.h"
#include "platform/core/formatsettings.h"
#include "platform/core/rtti.h"
#include "platform/core/utf.h"

#include <gtest/gtest.h>

namespace qk::test {
namespace {

class PropertyPaths : public ::testing::Test {
protected:
  // The form has to stay the first member: lang and kinds are bound by dereferencing its pointers,
  // and members are initialised in the order they are declared.
  TfrmExtended form;
  TqkLang& lang = *form.lang;
  TKinds& kinds = *form.kinds;
};

// The walk stops one name short of the end. For btOK.Font.Style it finds btOK, follows Font and
// returns that font, leaving Style unresolved. That is why kinds.Missing still gives an object
// while kinds.Heading.Height, where the unknown name lies on the way, does not.
TEST_F(PropertyPaths, GetObjByPathStartsAtTheOwnerOrOneOfItsComponents) {
  struct Case {
    const char16_t* path;
    TObject* object;
  };
  const Case cases[] = {
      {u"TfrmExtended.Width", &form},
      {u"btOK.Caption", form.btOK},
      {u"BTOK.Caption", form.btOK},  // component names in any letter case
      {u"btOK.Font.Style", form.btOK->Font()},
      {u"kinds.Header.Height", kinds.Header()},
      {u"kinds.Header.Columns[1].Width", kinds.Column(1)},
      {u"kinds.Header.Columns[2].Font.Name", kinds.Column(2)->Font()},
      {u"kinds.Missing", &kinds},                   // the holder, whatever the last name
      {u"tfrmextended.Width", nullptr},             // the owner's class name is exact
      {u"TfrmExtended", nullptr},                   // no segment after the start
      {u"btCancel.Caption", nullptr},               // no such component
      {u"kinds.PopupMenu.Items", nullptr},          // through an empty property
      {u"kinds.Count.Value", nullptr},              // through a property that holds no object
      {u"kinds.Heading.Height", nullptr},           // through an unknown property
  };
  for (const auto& c : cases) EXPECT_EQ(lang.GetObjByPath(c.path), c.object) << StringToUtf8(c.path);

  // With no owner there is neither a class name nor a component list to match the first segment
  // against, so a path that works on the form leads nowhere.
  TqkLang ownerless(nullptr);
  EXPECT_EQ(ownerless.GetObjByPath(u"btOK.Caption"), nullptr);
}

// An unknown name gives a quiet nullptr, but an index that cannot be used raises, even from the
// setter that otherwise swallows failures. Columns 0 to 2 exist, so 3 is the first index past the
// end.
TEST_F(PropertyPaths, ABadIndexRaisesFromEveryPathOperation) {
  EXPECT_THROW(lang.GetObjByPath(u"kinds.Header.Columns[one].Width"), EConvertError);
  EXPECT_THROW(lang.GetPropTypeByPath(u"kinds.Header.Columns[3].Width"), EListError);
  EXPECT_THROW(lang.GetPropValueByPath(u"kinds.Header.Columns[3].Width"), EListError);
  // The minus sign belongs to the number, so -1 converts and then fails the range check instead of
  // failing as text.
  EXPECT_THROW(lang.SetPropValueByPath(u"kinds.Header.Columns[-1].Width", u"5"), EListError);
}

// For string lists the answer depends on the object held and not just on the declaration: Lines
// gives tkClass, NoLines gives tkUnknown. A caller cannot tell an empty list property from a
// holder that was not found, since nobody.Caption gives tkUnknown as well. Property names match in
// any letter case, as kinds.count shows.
TEST_F(PropertyPaths, GetPropTypeByPathGivesTheKind) {
  const std::pair<const char16_t*, TTypeKind> cases[] = {
      {u"TfrmExtended.Width", tkInteger},       {u"kinds.count", tkInteger},
      {u"kinds.Letter", tkWChar},               {u"kinds.Ansi", tkChar},
      {u"kinds.Shape", tkEnumeration},          {u"kinds.Flag", tkEnumeration},
      {u"kinds.Options", tkSet},                {u"kinds.Ratio", tkFloat},
      {u"kinds.Big", tkInt64},                  {u"kinds.Caption", tkUString},
      {u"btOK.Font.Style", tkSet},              {u"kinds.Lines", tkClass},  // a string list
      {u"kinds.NoLines", tkUnknown},            // a string-list property holding none
      {u"btOK.Font", tkUnknown},                // an object that is no string list
      {u"btOK.OnClick", tkMethod},              {u"kinds.Colour", tkUnknown},
      {u"nobody.Caption", tkUnknown},
  };
  for (const auto& [path, kind] : cases)
    EXPECT_EQ(lang.GetPropTypeByPath(path), kind) << StringToUtf8(path);
}

TEST_F(PropertyPaths, GetPropValueByPathGivesTheTextOfEachKind) {
  // The values are set on the objects directly, not by path, so a failure here points at reading
  // alone.
  form.SetWidth(528);
  form.btOK->Font()->SetStyle(TFontStyles{fsBold, fsItalic});
  kinds.Count = -3;
  kinds.Letter = u'Z';
  kinds.Shape = ksTriangle;
  kinds.Options = TKindOptions{koWide, koHidden};
  kinds.Flag = true;
  kinds.Ratio = 2.5;
  // Larger than 2147483647, the top of a signed 32-bit number, so reading it through a 32-bit
  // value would change the digits.
  kinds.Big = 5000000000;
  kinds.Caption = u"Fertig";
  // The quotes keep the space from splitting the second item, so the list holds two items; they
  // return on reading because that item contains a space.
  kinds.Lines()->SetCommaText(u"one,\"two words\"");
  kinds.Column(1)->Width = 75;
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"TfrmExtended.Width", u"528"},       {u"kinds.Count", u"-3"},
      {u"kinds.Shape", u"ksTriangle"},       {u"kinds.Flag", u"True"},
      {u"kinds.Options", u"koWide,koHidden"},  // no brackets
      {u"btOK.Font.Style", u"fsBold,fsItalic"},
      {u"kinds.Ratio", u"2.5"},              {u"kinds.Big", u"5000000000"},
      {u"kinds.Caption", u"Fertig"},         {u"kinds.Lines", u"one,\"two words\""},
      {u"kinds.Header.Columns[1].Width", u"75"},
      {u"kinds.Letter", u""},                // character kinds have no text here
      {u"kinds.Ansi", u""},                  {u"btOK.Font", u""},
      {u"btOK.OnClick", u""},                {u"kinds.Colour", u""},
      {u"kinds.PopupMenu.Name", u""},
  };
  for (const auto& [path, text] : cases)
    EXPECT_EQ(lang.GetPropValueByPath(path), text) << StringToUtf8(path);
}

// Every kind of the table, with what it does to a text it cannot take: the
// property keeps its value and nothing is raised.
TEST_F(PropertyPaths, SetPropValueByPathConvertsByKindAndSwallowsFailures) {
  // One write and the text expected afterwards. A set is accepted with or without brackets, but a
  // single unknown member spoils the whole text: koBold,koHeavy does not even set koBold.
  struct Case {
    const char16_t* path;
    const char16_t* value;
    const char16_t* after;  // read back through GetPropValueByPath
  };
  const Case cases[] = {
      {u"TfrmExtended.Width", u"640", u"640"},
      {u"kinds.Count", u"-12", u"-12"},
      {u"kinds.Count", u"twelve", u"0"},
      {u"kinds.Count", u"4294967296", u"0"},      // beyond 32 bits
      {u"kinds.Shape", u"KSSQUARE", u"ksSquare"},
      {u"kinds.Shape", u"ksHexagon", u"ksCircle"},  // none of the names
      {u"kinds.Flag", u"True", u"True"},
      {u"kinds.Options", u"[koBold, koHidden]", u"koBold,koHidden"},
      {u"kinds.Options", u"koWide", u"koWide"},
      {u"kinds.Options", u"koBold,koHeavy", u""},   // a member that does not exist
      {u"btOK.Font.Style", u"fsUnderline", u"fsUnderline"},
      {u"kinds.Ratio", u"0.25", u"0.25"},
      {u"kinds.Ratio", u"0,25", u"0"},              // not with "." as the separator
      {u"kinds.Big", u"-5000000000", u"-5000000000"},
      {u"kinds.Big", u"lots", u"0"},
      {u"kinds.Caption", u"Abbrechen", u"Abbrechen"},
      {u"kinds.Header.Columns[2].Caption", u"Wert", u"Wert"},
      {u"kinds.Header.Columns[0].Font.Name", u"Arial", u"Arial"},
      {u"kinds.Fixed", u"9", u"7"},                 // read-only
      {u"kinds.Refusing", u"3", u"0"},              // the writer raises
      {u"kinds.PopupMenu", u"pmMain", u""},         // an object that is no string list
      {u"kinds.Colour", u"5", u""},                 // nothing to write
      {u"nobody.Caption", u"x", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.path) + " <- " + StringToUtf8(c.value));
    // A new form for each row keeps the rows independent. Otherwise the row writing twelve to
    // kinds.Count would start from the -12 of an earlier row.
    TfrmExtended fresh;
    EXPECT_NO_THROW(fresh.lang->SetPropValueByPath(c.path, c.value));
    EXPECT_EQ(fresh.lang->GetPropValueByPath(c.path), c.after);
  }
  // Character kinds take no text at all.
  lang.SetPropValueByPath(u"kinds.Letter", u"Q");
  lang.SetPropValueByPath(u"kinds.Ansi", u"Q");
  // Compared on the object itself, because GetPropValueByPath gives an empty text for character
  // kinds whether or not a write got through.
  EXPECT_EQ(kinds.Letter, u'a');
  EXPECT_EQ(kinds.Ansi, 'b');
}

TEST_F(PropertyPaths, AStringListEndsWithExactlyTheItemsGiven) {
  // The list starts empty, shorter and longer than the two items written. Overwriting by index
  // without trimming would leave c and d behind in the last case.
  for (const char16_t* before : {u"", u"a", u"a,b,c,d"}) {
    kinds.Lines()->SetCommaText(before);
    lang.SetPropValueByPath(u"kinds.Lines", u"Option:,\"Value here:\"");
    ASSERT_EQ(kinds.Lines()->Count(), 2) << StringToUtf8(before);
    EXPECT_EQ(kinds.Lines()->Strings(0), u"Option:");
    EXPECT_EQ(kinds.Lines()->Strings(1), u"Value here:");
  }
}

TEST_F(PropertyPaths, FloatsFollowTheDecimalSeparatorInForce) {
  // FormatSettings is shared by the whole program, so the old value is put back at the end. The
  // checks are EXPECT and not ASSERT, so a failing one does not return before that happens.
  const TFormatSettings saved = FormatSettings;
  FormatSettings.DecimalSeparator = u',';
  lang.SetPropValueByPath(u"kinds.Ratio", u"1,5");
  EXPECT_EQ(kinds.Ratio, 1.5);
  EXPECT_EQ(lang.GetPropValueByPath(u"kinds.Ratio"), u"1,5");
  FormatSettings.DecimalSeparator = u'.';
  lang.SetPropValueByPath(u"kinds.Ratio", u"2,5");
  // With the point in force 2,5 is no number, and the earlier 1.5 stays.
  EXPECT_EQ(kinds.Ratio, 1.5);
  FormatSettings = saved;
}

TEST_F(PropertyPaths, StringsGoThroughTheValueHook) {
  // The hook edits the text in place before it is stored. Had it run for Count as well, the text
  // would be Count:4, which does not convert, and Count would not become 4.
  TranslateValueHook = [](TObject*, const TPropInfo* prop, String& text) { text = prop->Name() + u":" + text; };
  lang.SetPropValueByPath(u"btOK.Caption", u"OK");
  lang.SetPropValueByPath(u"kinds.Count", u"4");  // not a string: no hook
  // The hook is global and would go on changing strings written by later tests.
  TranslateValueHook = nullptr;
  EXPECT_EQ(form.btOK->Caption(), u"Caption:OK");
  EXPECT_EQ(kinds.Count, 4);
}

}  // namespace
}  // namespace qk::test
