// What the control models publish: the run time finds every property it
// translates by name and kind, and form streams write them by their
// defaults and stored rules.
#include "platform/core/classregistry.h"
#include "platform/core/rtti.h"
#include "platform/core/utf.h"
#include "platform/forms/actnlist.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/forms.h"
#include "platform/forms/frames.h"
#include "platform/forms/listctrls.h"
#include "platform/forms/menus.h"
#include "platform/forms/stdctrls.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qk::test {
namespace {

// One expected property: its name, its kind and the name of its type. The type name tells apart
// what shares a kind, such as Integer, TColor and TCursor, which are all tkInteger.
struct TPublished {
  const char16_t* Property;
  TTypeKind Kind;
  const char16_t* TypeName;
};

// Every visual control publishes these.
const std::vector<TPublished> ControlProperties = {
    {u"Left", tkInteger, u"Integer"},
    {u"Top", tkInteger, u"Integer"},
    {u"Width", tkInteger, u"Integer"},
    {u"Height", tkInteger, u"Integer"},
    {u"Action", tkClass, u"TBasicAction"},
    {u"Align", tkEnumeration, u"TAlign"},
    {u"Anchors", tkSet, u"TAnchors"},
    {u"Color", tkInteger, u"TColor"},
    {u"Cursor", tkInteger, u"TCursor"},
    {u"Enabled", tkEnumeration, u"Boolean"},
    {u"Font", tkClass, u"TFont"},
    {u"HelpContext", tkInteger, u"THelpContext"},
    {u"Hint", tkUString, u"string"},
    {u"ParentFont", tkEnumeration, u"Boolean"},
    {u"PopupMenu", tkClass, u"TPopupMenu"},
    {u"ShowHint", tkEnumeration, u"Boolean"},
    {u"Visible", tkEnumeration, u"Boolean"},
    {u"OnClick", tkMethod, u"TNotifyEvent"},
};

// What one class must publish and must not. Own leaves out what the test adds itself:
// ControlProperties for a control, and Name and Tag for every class.
struct TClassCase {
  TClass Class;
  bool IsControl;
  std::vector<TPublished> Own;
  // Names the class must not publish: the run time picks texts by exact
  // property names, so an edit must not look as if it had a Caption.
  std::vector<const char16_t*> Absent;
};

// The table serves both the test of the properties and the test of creation by name, so a class
// added here is covered by both. A published property listed nowhere goes unnoticed; only names
// under Absent are checked to be missing.
std::vector<TClassCase> Classes() {
  // Entries shared by several classes, copied into each list that needs them. PasswordChar,
  // Checked and others that occur with few classes are written out in place.
  const TPublished caption{u"Caption", tkUString, u"string"};
  const TPublished text{u"Text", tkUString, u"string"};
  const TPublished tabOrder{u"TabOrder", tkInteger, u"Integer"};
  const TPublished items{u"Items", tkClass, u"TStrings"};
  const TPublished itemIndex{u"ItemIndex", tkInteger, u"Integer"};
  return {
      {TLabel::StaticClass(),
       true,
       {caption,
        {u"Alignment", tkEnumeration, u"TAlignment"},
        {u"FocusControl", tkClass, u"TWinControl"},
        {u"Layout", tkEnumeration, u"TTextLayout"},
        {u"Transparent", tkEnumeration, u"Boolean"},
        {u"WordWrap", tkEnumeration, u"Boolean"}},
       {u"Text", u"TabOrder"}},
      {TButton::StaticClass(),
       true,
       {caption,
        tabOrder,
        {u"Default", tkEnumeration, u"Boolean"},
        {u"Cancel", tkEnumeration, u"Boolean"},
        {u"ModalResult", tkInteger, u"TModalResult"},
        {u"OnKeyDown", tkMethod, u"TKeyEvent"}},
       {u"Text"}},
      {TEdit::StaticClass(),
       true,
       {text,
        tabOrder,
        {u"PasswordChar", tkWChar, u"Char"},
        {u"MaxLength", tkInteger, u"Integer"},
        {u"OnChange", tkMethod, u"TNotifyEvent"}},
       {u"Caption"}},
      {TMemo::StaticClass(),
       true,
       {{u"Lines", tkClass, u"TStrings"},
        {u"WordWrap", tkEnumeration, u"Boolean"},
        {u"OnChange", tkMethod, u"TNotifyEvent"}},
       {u"Caption", u"Text"}},
      {TListBox::StaticClass(), true, {items, itemIndex, tabOrder}, {u"Caption", u"Text"}},
      {TComboBox::StaticClass(),
       true,
       {items, itemIndex, text, {u"OnChange", tkMethod, u"TNotifyEvent"},
        {u"OnSelect", tkMethod, u"TNotifyEvent"}},
       {u"Caption"}},
      {TCheckBox::StaticClass(),
       true,
       {caption, tabOrder, {u"Checked", tkEnumeration, u"Boolean"}},
       {u"Text"}},
      {TGroupBox::StaticClass(), true, {caption, tabOrder}, {u"Text"}},
      {TRadioGroup::StaticClass(),
       true,
       {caption, items, itemIndex, {u"Columns", tkInteger, u"Integer"}},
       {u"Text"}},
      {TPanel::StaticClass(), true, {caption, tabOrder}, {u"Text"}},
      {TForm::StaticClass(),
       true,
       {caption,
        {u"ActiveControl", tkClass, u"TWinControl"},
        {u"BorderIcons", tkSet, u"TBorderIcons"},
        {u"BorderStyle", tkEnumeration, u"TFormBorderStyle"},
        {u"ClientHeight", tkInteger, u"Integer"},
        {u"ClientWidth", tkInteger, u"Integer"},
        {u"FormStyle", tkEnumeration, u"TFormStyle"},
        {u"KeyPreview", tkEnumeration, u"Boolean"},
        {u"Position", tkEnumeration, u"TPosition"},
        {u"WindowState", tkEnumeration, u"TWindowState"},
        {u"OnClose", tkMethod, u"TCloseEvent"},
        {u"OnCloseQuery", tkMethod, u"TCloseQueryEvent"},
        {u"OnCreate", tkMethod, u"TNotifyEvent"},
        {u"OnShow", tkMethod, u"TNotifyEvent"},
        {u"OnKeyDown", tkMethod, u"TKeyEvent"}},
       {u"Text"}},
      // A frame has no caption: its entries are translated like any
      // component's, not as the owner's.
      {TFrame::StaticClass(), true, {tabOrder}, {u"Caption", u"Text"}},
      {TDataModule::StaticClass(), false, {{u"OnCreate", tkMethod, u"TNotifyEvent"}}, {u"Caption"}},
      {TAction::StaticClass(),
       false,
       {{u"AutoCheck", tkEnumeration, u"Boolean"},
        caption,
        {u"Category", tkUString, u"string"},
        {u"Checked", tkEnumeration, u"Boolean"},
        {u"Enabled", tkEnumeration, u"Boolean"},
        {u"GroupIndex", tkInteger, u"Integer"},
        {u"HelpContext", tkInteger, u"THelpContext"},
        {u"Hint", tkUString, u"string"},
        {u"ImageIndex", tkInteger, u"TImageIndex"},
        {u"ShortCut", tkInteger, u"TShortCut"},
        {u"Visible", tkEnumeration, u"Boolean"},
        {u"OnExecute", tkMethod, u"TNotifyEvent"},
        {u"OnUpdate", tkMethod, u"TNotifyEvent"}},
       {}},
      {TActionList::StaticClass(),
       false,
       {{u"OnChange", tkMethod, u"TNotifyEvent"},
        {u"OnExecute", tkMethod, u"TActionEvent"},
        {u"OnUpdate", tkMethod, u"TActionEvent"}},
       {u"Caption"}},
      {TMenuItem::StaticClass(),
       false,
       {{u"Action", tkClass, u"TBasicAction"},
        {u"AutoCheck", tkEnumeration, u"Boolean"},
        caption,
        {u"Checked", tkEnumeration, u"Boolean"},
        {u"Enabled", tkEnumeration, u"Boolean"},
        {u"GroupIndex", tkInteger, u"Integer"},
        {u"HelpContext", tkInteger, u"THelpContext"},
        {u"Hint", tkUString, u"string"},
        {u"ImageIndex", tkInteger, u"TImageIndex"},
        {u"RadioItem", tkEnumeration, u"Boolean"},
        {u"ShortCut", tkInteger, u"TShortCut"},
        {u"Visible", tkEnumeration, u"Boolean"},
        {u"OnClick", tkMethod, u"TNotifyEvent"}},
       {}},
      {TPopupMenu::StaticClass(),
       false,
       {{u"AutoPopup", tkEnumeration, u"Boolean"}, {u"OnPopup", tkMethod, u"TNotifyEvent"}},
       {u"Caption"}},
      {TMainMenu::StaticClass(), false, {}, {u"Caption"}},
  };
}

// Looks up each expected property through the class information alone; no component is created.
// For TLabel that makes 18 common properties, 6 of its own, and Name and Tag, 26 in all; for
// TMainMenu only the last two.
TEST(PublishedProperties, EveryModelPublishesItsPropertiesByKindAndTypeName) {
  for (auto& c : Classes()) {
    SCOPED_TRACE(testing::Message() << StringToUtf8(c.Class->Name()));
    // A copy, since the common properties are added to it.
    auto expected = c.Own;
    if (c.IsControl) expected.insert(expected.begin(), ControlProperties.begin(), ControlProperties.end());
    expected.push_back({u"Name", tkUString, u"string"});
    expected.push_back({u"Tag", tkInteger, u"Integer"});
    for (auto& p : expected) {
      SCOPED_TRACE(testing::Message() << StringToUtf8(p.Property));
      // The search begins at the class itself but also finds what its ancestors publish, so Left
      // may be declared once for all controls.
      auto prop = GetPropInfo(c.Class, p.Property);
      // A missing property ends the whole test here, because the checks below use the pointer.
      ASSERT_NE(prop, nullptr);
      EXPECT_EQ(prop->Kind(), p.Kind);
      EXPECT_EQ(prop->TypeName(), p.TypeName);
      // Streams and translations both read and write through these, so a property with only one of
      // the two does not pass.
      EXPECT_TRUE(prop->HasGetProc());
      EXPECT_TRUE(prop->HasSetProc());
    }
    // An inherited property counts as published too. A Caption that an ancestor of TEdit began to
    // publish would be caught here.
    for (auto name : c.Absent)
      EXPECT_EQ(GetPropInfo(c.Class, name), nullptr) << StringToUtf8(name);
  }
}

// Checks both directions: the name leads to the class, and creation by that name gives exactly
// this class and not an ancestor.
TEST(PublishedProperties, EveryModelIsRegisteredAndCreatedByName) {
  // Owns the components created below and frees them at its end, so the test deletes none.
  TForm owner(nullptr);
  for (auto& c : Classes()) {
    SCOPED_TRACE(testing::Message() << StringToUtf8(c.Class->Name()));
    EXPECT_EQ(GetClass(c.Class->Name()), c.Class);
    auto component = CreateComponent(c.Class->Name(), &owner);
    // A class without class information of its own would answer with its parent's; comparing the
    // class itself shows that.
    EXPECT_EQ(component->ClassType(), c.Class);
    EXPECT_EQ(component->Owner(), &owner);
  }
}

// One property with the value a stream may leave out. The number is wide enough for every ordinal
// kind used here: 0 and 1 for a Boolean, the ordinal for an enumeration, the bit mask for a set.
struct TDefaultCase {
  TClass Class;
  const char16_t* Property;
  std::int64_t Default;
};

// Compares two things that are set in different places: the default published for a property and
// the value a new component really holds. They must agree, because a writer leaves out a value
// equal to the default and a reader then keeps what the constructor set. If TabOrder were
// published with -1 but started at 0, a stored -1 would come back as 0.
TEST(PublishedProperties, StreamDefaultsMatchTheValuesOfANewComponent) {
  // Some classes differ from others in the same property: Color is clWindow for TEdit but
  // clBtnFace for TButton, and Visible is 1 for TButton but 0 for TForm. A class that changes such
  // a value in its constructor has to publish the new default as well.
  const std::vector<TDefaultCase> cases = {
      {TButton::StaticClass(), u"Enabled", 1},
      {TButton::StaticClass(), u"Visible", 1},
      {TButton::StaticClass(), u"ShowHint", 0},
      {TButton::StaticClass(), u"ParentFont", 1},
      {TButton::StaticClass(), u"Color", clBtnFace},
      {TButton::StaticClass(), u"Cursor", crDefault},
      {TButton::StaticClass(), u"ModalResult", mrNone},
      {TButton::StaticClass(), u"TabOrder", -1},
      {TButton::StaticClass(), u"Anchors", static_cast<std::int64_t>(TAnchors{akLeft, akTop}.Mask())},
      {TEdit::StaticClass(), u"Color", clWindow},
      {TEdit::StaticClass(), u"MaxLength", 0},
      {TEdit::StaticClass(), u"PasswordChar", 0},
      {TMemo::StaticClass(), u"WordWrap", 1},
      {TListBox::StaticClass(), u"ItemIndex", -1},
      {TComboBox::StaticClass(), u"ItemIndex", -1},
      {TRadioGroup::StaticClass(), u"Columns", 1},
      {TRadioGroup::StaticClass(), u"ItemIndex", -1},
      {TForm::StaticClass(), u"Visible", 0},
      {TForm::StaticClass(), u"ParentFont", 0},
      {TForm::StaticClass(), u"Color", clBtnFace},
      {TForm::StaticClass(), u"BorderStyle", bsSizeable},
      {TForm::StaticClass(), u"BorderIcons", 
       static_cast<std::int64_t>(TBorderIcons{biSystemMenu, biMinimize, biMaximize}.Mask())},
      {TForm::StaticClass(), u"Position", poDefaultPosOnly},
      {TForm::StaticClass(), u"FormStyle", fsNormal},
      {TForm::StaticClass(), u"KeyPreview", 0},
      {TAction::StaticClass(), u"Enabled", 1},
      {TAction::StaticClass(), u"ImageIndex", -1},
      {TAction::StaticClass(), u"Checked", 0},
      {TMenuItem::StaticClass(), u"Enabled", 1},
      {TMenuItem::StaticClass(), u"ImageIndex", -1},
      {TMenuItem::StaticClass(), u"ShortCut", 0},
      {TPopupMenu::StaticClass(), u"AutoPopup", 1},
  };
  // Declared outside the loop, it owns the new component of each case until the test ends.
  TForm owner(nullptr);
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << StringToUtf8(c.Class->Name()) << "."
                                    << StringToUtf8(c.Property));
    auto prop = GetPropInfo(c.Class, c.Property);
    ASSERT_NE(prop, nullptr);
    // The first half of the comparison: what the class publishes.
    EXPECT_EQ(prop->Default(), c.Default);
    // A new component holds its default, so that it writes nothing for it.
    auto component = CreateComponent(c.Class, &owner);
    // The second half: what the constructor set, read through the same property.
    EXPECT_EQ(GetOrdProp(component, prop), c.Default);
  }
}

// The outer size is never stored, only the client size, so a design carries the area inside the
// border. Writing the client size by name must also reach the form.
TEST(PublishedProperties, FormSizeIsStoredAsClientSize) {
  TForm form(nullptr);
  EXPECT_FALSE(IsStoredProp(&form, u"Width"));
  EXPECT_FALSE(IsStoredProp(&form, u"Height"));
  EXPECT_TRUE(IsStoredProp(&form, u"ClientWidth"));
  SetOrdProp(&form, u"ClientWidth", 528);
  SetOrdProp(&form, u"ClientHeight", 600);
  EXPECT_EQ(form.ClientWidth(), 528);
  EXPECT_EQ(form.ClientHeight(), 600);
}

// The run time writes translations through the type information only; each
// write must reach the model.
TEST(PublishedProperties, TranslatedValuesReachTheModels) {
  // The form on the stack owns all that is created with new below and frees it at the end.
  TForm form(nullptr);
  auto button = new TButton(&form);
  auto edit = new TEdit(&form);
  auto memo = new TMemo(&form);
  auto radio = new TRadioGroup(&form);
  auto item = new TMenuItem(&form);
  auto action = new TAction(&form);

  SetStrProp(&form, u"Caption", u"Fenster");
  SetStrProp(button, u"Caption", u"Knopf");
  SetStrProp(button, u"Hint", u"Hinweis");
  SetStrProp(edit, u"Text", u"Eingabe");
  SetStrProp(item, u"Caption", u"Hilfe");
  SetStrProp(action, u"Caption", u"Deutsch");
  EXPECT_EQ(form.Caption(), u"Fenster");
  EXPECT_EQ(button->Caption(), u"Knopf");
  EXPECT_EQ(button->Hint(), u"Hinweis");
  EXPECT_EQ(edit->Text(), u"Eingabe");
  EXPECT_EQ(item->Caption(), u"Hilfe");
  EXPECT_EQ(action->Caption(), u"Deutsch");

  // The class given is the least the object must be, which allows the cast from the general object
  // type.
  auto font = static_cast<TFont*>(GetObjectProp(button, u"Font", TFont::StaticClass()));
  // The property gives the button's own font, not a copy. Otherwise the new name would be set on
  // an object nobody shows.
  ASSERT_EQ(font, button->Font());
  SetStrProp(font, u"Name", u"Segoe UI");
  EXPECT_EQ(button->Font()->Name(), u"Segoe UI");
  // Giving the font a value of its own ends the tie to the parent's font, which a new button
  // starts with. Without that, the parent's font could replace the translated one.
  EXPECT_FALSE(button->ParentFont());

  // The list is changed in place through the object that was read; the property itself is not
  // written.
  auto lines = static_cast<TStrings*>(GetObjectProp(memo, u"Lines", TStrings::StaticClass()));
  lines->SetCommaText(u"eins,zwei");
  // The comma separates the entries, so "eins,zwei" becomes two lines.
  EXPECT_EQ(memo->Lines()->Count(), 2);
  auto items = static_cast<TStrings*>(GetObjectProp(radio, u"Items", TStrings::StaticClass()));
  items->SetCommaText(u"&Pascal,&C++");
  // Counting starts at 0, so index 1 is the second entry. Its ampersand must come through the
  // comma text unchanged.
  EXPECT_EQ(radio->Items()->Strings(1), u"&C++");

  auto popup = new TPopupMenu(&form);
  // Here the reference itself is written, unlike the font and the lists above, whose objects stay
  // the same.
  SetObjectProp(button, u"PopupMenu", popup);
  EXPECT_EQ(button->PopupMenu(), popup);
  // The value is given by its identifier, as a design text has it, and not by its number.
  SetEnumProp(&form, u"Position", u"poScreenCenter");
  EXPECT_EQ(form.Position(), poScreenCenter);
  // Writing a set replaces it as a whole. Of the default three icons only the named one is left.
  // The text may come without brackets.
  SetSetProp(&form, u"BorderIcons", u"biSystemMenu");
  EXPECT_EQ(form.BorderIcons(), TBorderIcons{biSystemMenu});
}

// A cursor is an integer to the run time, but its type information also holds a table of names.
// Both directions are checked, number to name and name to number, each with a different cursor.
TEST(PublishedProperties, CursorsHaveThePlatformNumbersAndNames) {
  auto info = TypeInfoOf<TCursor>();
  String name;
  // Asserted, because the name is filled in only when the number is known.
  ASSERT_TRUE(IntToIdent(info, -11, name));
  EXPECT_EQ(name, u"crHourGlass");
  std::int64_t value = 0;
  ASSERT_TRUE(IdentToInt(info, u"crHandPoint", value));
  EXPECT_EQ(value, -21);
  // The constants used in C++ are checked as well, since code and designs must mean the same
  // cursor by the same name.
  EXPECT_EQ(crDefault, 0);
  EXPECT_EQ(crSizeAll, -22);
}

}  // namespace
}  // namespace qk::test
