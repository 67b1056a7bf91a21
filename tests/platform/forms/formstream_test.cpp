// A real form of control models through the form streams: written, turned
// into text and back, read into a fresh form.
#include "forms_fixture.h"

#include "platform/core/classregistry.h"
#include "platform/core/collection.h"
#include "platform/core/published.h"
#include "platform/core/utf.h"
#include "platform/forms/actnlist.h"
#include "platform/forms/comctrls.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/forms.h"
#include "platform/forms/listctrls.h"
#include "platform/forms/menus.h"
#include "platform/forms/stdctrls.h"
#include "platform/streams/componentstreams.h"
#include "platform/streams/reader.h"
#include "platform/streams/textform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qk::test {
namespace {

using ::testing::HasSubstr;

// The one published string is enough to show that the properties of collection items travel too:
// an item with Text "a note" becomes an item block holding Text = 'a note' in the text form.
class TNoteItem : public TCollectionItem {
  QK_CLASS(TNoteItem, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
  String Text;
};

// A non-visual component with a collection, a reference and a block of
// extra binary data, as translation containers have.
class TNotes : public TComponent {
  QK_CLASS(TNotes, TComponent)
public:
  explicit TNotes(TComponent* owner) : TComponent(owner) {}
  // Callers borrow the collection, the component keeps it. It is published without a setter, so
  // reading has to fill this collection in place and cannot swap in another.
  TOwnedCollection* Items() const { return FItems.get(); }
  // A borrowed pointer to a control of the form. It is streamed as the control's name, so reading
  // can set it only once that control exists.
  TControl* Subject = nullptr;
  // Raw bytes that may contain zeros, so the string's length counts and not a terminator.
  std::string Data;
  // Names of TNotes components at Loaded, "+subject" once the reference is set.
  static std::vector<String>& Log() {
    // One log for the whole process, shared by every TNotes of every test. A test that compares it
    // must start with it empty, which SetUp sees to.
    static std::vector<String> log;
    return log;
  }

protected:
  void DefineProperties(TFiler& filer) override {
    inherited::DefineProperties(filer);
    // One declaration serves both directions: the first function reads the block, the second
    // writes it. The last argument decides whether there is anything to write, so a component with
    // empty Data leaves the property out altogether, as the design position test expects of its
    // Notes.
    filer.DefineBinaryProperty(
        u"Data",
        [this](TStream& s) {
          // The stream's size is the size of the block. The string must be resized before the
          // read, because ReadBuffer writes straight into its storage.
          Data.resize(static_cast<std::size_t>(s.Size()));
          s.ReadBuffer(Data.data(), s.Size());
        },
        [this](TStream& s) { s.WriteBuffer(Data.data(), static_cast<std::int64_t>(Data.size())); },
        !Data.empty());
  }
  void Loaded() override {
    inherited::Loaded();
    // Subject is looked at here, while Loaded runs, so the log tells whether references were set
    // before the call and not merely by the end of the read.
    Log().push_back(Name() + (Subject ? u"+subject" : u""));
  }

private:
  // Made together with the component, so Items() has a collection from the start, both for the
  // test that adds a note and for the reader. The class passed here is what Add creates.
  std::unique_ptr<TOwnedCollection> FItems = std::make_unique<TOwnedCollection>(this, TNoteItem::StaticClass());
};

// The root class of the streamed forms. It publishes one handler, so that an event can be written
// as a method name and bound again to whichever instance is being read.
class TfrmMain : public TForm {
  QK_CLASS(TfrmMain, TForm)
public:
  using TForm::TForm;
  void ButtonClick(TObject*) { ++Clicks; }
  int Clicks = 0;
};

// These tables are what the streams see of the classes: a getter with a null setter for Items, a
// plain member for Subject and a method under its name for ButtonClick. A member that is not
// listed, such as Clicks, does not travel.
QK_IMPLEMENT_CLASS(TNoteItem, Prop(u"Text", &TNoteItem::Text))
QK_IMPLEMENT_CLASS(TNotes, Prop(u"Items", &TNotes::Items, nullptr), Prop(u"Subject", &TNotes::Subject))
QK_IMPLEMENT_CLASS(TfrmMain, Method(u"ButtonClick", &TfrmMain::ButtonClick))

template <class T>
T* Make(TComponent* owner, const char16_t* name, TWinControl* parent = nullptr) {
  // The raw pointer is not leaked: the owner frees the component. Each call here passes a form as
  // owner.
  auto component = new T(owner);
  component->SetName(name);
  // Actions, menus and TNotes have no SetParent, so the call must be dropped at compile time for
  // them. A control made without a parent argument gets a null parent.
  if constexpr (std::is_base_of_v<TControl, T>) component->SetParent(parent);
  return component;
}

// The bytes are copied out because the stream ends with this function. Tests compare these strings
// to tell whether two forms would be stored identically.
std::string BinaryOf(TComponent* component) {
  TMemoryStream stream;
  WriteComponentToStream(stream, component);
  return std::string(stream.Bytes());
}

// Goes through the binary form, as there is no direct way to text here. The bytes stay in a local,
// so they outlive the stream that reads them.
std::string TextOf(TComponent& component) {
  const std::string binary = BinaryOf(&component);
  TReadOnlyMemoryStream input(binary);
  TMemoryStream text;
  ObjectBinaryToText(input, text);
  return std::string(text.Bytes());
}

class FormStreaming : public ::testing::Test {
protected:
  void SetUp() override {
    // Streams name classes as text, so the test's own classes must be registered before one can be
    // read. This runs again for each test of the fixture.
    RegisterClasses({TfrmMain::StaticClass(), TNotes::StaticClass()});
    TNotes::Log().clear();
  }
};

TEST_F(FormStreaming, AFormOfControlsRoundTrips) {
  // Declared before the forms that use its action, so it is destroyed after them. It must also be
  // alive while the fresh form is read, since the reference to its action is looked up through the
  // name frmOther.
  TForm other(nullptr);
  other.SetName(u"frmOther");
  auto otherList = Make<TActionList>(&other, u"OtherActions");
  auto shared = Make<TAction>(&other, u"SharedAction");
  shared->SetActionList(otherList);
  shared->SetCaption(u"Shared");

  TfrmMain form(nullptr);
  form.SetName(u"frmMain");
  form.SetCaption(u"Recover strings");
  form.SetPosition(poScreenCenter);
  form.SetBorderIcons({biSystemMenu});
  form.Font()->SetName(u"Segoe UI");
  auto actions = Make<TActionList>(&form, u"ActionList1");
  auto process = Make<TAction>(&form, u"actProcess");
  process->SetActionList(actions);
  process->SetCaption(u"&Process");
  process->SetHint(u"Process the file");
  auto panel = Make<TPanel>(&form, u"Panel1", &form);
  panel->SetBounds(0, 0, 400, 50);
  auto button = Make<TButton>(&form, u"btProcess", panel);
  // The button is given no caption of its own. It takes "&Process" from the action, and the fresh
  // button must end up with the same text.
  button->SetAction(process);
  button->SetDefault(true);
  // The handler carries its object and method name beside the callable. A lambda cannot be stored,
  // so the name is what reaches the text form, as OnClick = ButtonClick.
  button->OnClick = TNotifyEvent([&form](TObject* s) { form.ButtonClick(s); }, &form, u"ButtonClick");
  auto other2 = Make<TButton>(&form, u"btShared", panel);
  // This action belongs to the other form, so a bare name would not find it; it is written as
  // frmOther.SharedAction.
  other2->SetAction(shared);
  auto label = Make<TLabel>(&form, u"lblFile", panel);
  label->SetCaption(u"Source file:");
  auto edit = Make<TEdit>(&form, u"edSourceFile", &form);
  edit->SetText(u"C:\\src\\main.pas");
  edit->SetMaxLength(260);
  label->SetFocusControl(edit);
  auto memo = Make<TMemo>(&form, u"Memo1", &form);
  memo->Lines()->Add(u"first line");
  // A character outside ASCII, so the text form has to carry it and give back the same bytes.
  memo->Lines()->Add(u"zweite Zeile \u00FC");
  auto list = Make<TListBox>(&form, u"ListBox1", &form);
  list->Items()->Add(u"one");
  list->Items()->Add(u"two");
  auto combo = Make<TComboBox>(&form, u"ComboBox1", &form);
  combo->Items()->Add(u"ANSI");
  combo->Items()->Add(u"UTF-8");
  auto check = Make<TCheckBox>(&form, u"cbBackup", &form);
  check->SetCaption(u"Backup");
  check->SetChecked(true);
  auto group = Make<TGroupBox>(&form, u"GroupBox1", &form);
  auto radios = Make<TRadioGroup>(&form, u"rgEncoding", group);
  radios->Items()->Add(u"ANSI");
  radios->Items()->Add(u"UTF-8");
  radios->SetItemIndex(1);
  // Menus and menu items have two relations: the form owns them all, so they count among its
  // components and are found by name, while Items()->Add places them in the menu's tree.
  auto popup = Make<TPopupMenu>(&form, u"pmLanguage");
  auto english = Make<TMenuItem>(&form, u"miEnglish");
  english->SetCaption(u"English");
  popup->Items()->Add(english);
  auto german = Make<TMenuItem>(&form, u"miGerman");
  german->SetCaption(u"Deutsch");
  popup->Items()->Add(german);
  form.SetPopupMenu(popup);
  auto notes = Make<TNotes>(&form, u"Notes");
  // The cast holds because the collection was created with TNoteItem as its item class.
  static_cast<TNoteItem*>(notes->Items()->Add())->Text = u"a note";
  notes->Subject = button;
  // The length is given because the bytes contain zeros: without it the string would end after the
  // first byte. The six bytes show up as 730074000100 in the text form.
  notes->Data = std::string("\x73\x00\x74\x00\x01\x00", 6);

  // The yardstick for both comparisons below: the text form turned back to binary, and the fresh
  // form written again.
  const std::string binary = BinaryOf(&form);
  TMemoryStream text;
  {
    TReadOnlyMemoryStream input(binary);
    ObjectBinaryToText(input, text);
  }
  const std::string textForm(text.Bytes());
  // Nesting shows as two spaces a level: the form at none, Panel1 at two, btProcess inside the
  // panel at four and the button's own properties at six. The line breaks in the patterns keep a
  // longer name or value from matching.
  EXPECT_THAT(textForm, HasSubstr("object frmMain: TfrmMain\n"));
  EXPECT_THAT(textForm, HasSubstr("  object Panel1: TPanel\n"));
  EXPECT_THAT(textForm, HasSubstr("    object btProcess: TButton\n"));
  EXPECT_THAT(textForm, HasSubstr("      Action = actProcess\n"));
  EXPECT_THAT(textForm, HasSubstr("      Action = frmOther.SharedAction\n"));
  EXPECT_THAT(textForm, HasSubstr("      OnClick = ButtonClick\n"));
  // The form owns actProcess, yet it is written inside ActionList1: nesting follows the action
  // list here, not the owner.
  EXPECT_THAT(textForm, HasSubstr("  object ActionList1: TActionList\n    object actProcess: TAction\n"));
  EXPECT_THAT(textForm, HasSubstr("    Lines.Strings = (\n      'first line'\n"));
  EXPECT_THAT(textForm, HasSubstr("    Items = <\n      item\n        Text = 'a note'\n      end>\n"));
  EXPECT_THAT(textForm, HasSubstr("    Data = {\n      730074000100}\n"));
  // Writing left the position at the end, so the text must be rewound before it is parsed. The
  // same goes for the binary stream further down.
  text.SetPosition(0);
  TMemoryStream back;
  ObjectTextToBinary(text, back);
  EXPECT_EQ(std::string(back.Bytes()), binary);

  TfrmMain fresh(nullptr);
  back.SetPosition(0);
  // Reads into the form it is given, which already exists; the components below it are created
  // from the stream.
  ReadComponentFromStream(back, &fresh);
  EXPECT_EQ(fresh.ComponentCount(), form.ComponentCount());
  EXPECT_EQ(fresh.Caption(), u"Recover strings");
  EXPECT_EQ(fresh.Position(), poScreenCenter);
  EXPECT_EQ(fresh.Font()->Name(), u"Segoe UI");
  auto freshButton = static_cast<TButton*>(fresh.FindComponent(u"btProcess"));
  auto freshPanel = static_cast<TPanel*>(fresh.FindComponent(u"Panel1"));
  auto freshAction = static_cast<TAction*>(fresh.FindComponent(u"actProcess"));
  // Stops the test here if a component is missing, since the lines below use these pointers.
  ASSERT_TRUE(freshButton && freshPanel && freshAction);
  EXPECT_EQ(freshButton->Parent(), freshPanel);
  EXPECT_EQ(freshButton->Action(), freshAction);
  EXPECT_EQ(freshButton->Caption(), u"&Process");  // from the action
  EXPECT_EQ(freshAction->ActionList(), fresh.FindComponent(u"ActionList1"));
  // Must be the very action of the other form, not a copy: the qualified name was resolved to the
  // living object.
  EXPECT_EQ(static_cast<TButton*>(fresh.FindComponent(u"btShared"))->Action(), shared);
  // Clicks rises on the fresh form, so the handler was bound to the form being read and not to the
  // one that was written.
  freshButton->OnClick(freshButton);
  EXPECT_EQ(fresh.Clicks, 1);
  EXPECT_EQ(static_cast<TMemo*>(fresh.FindComponent(u"Memo1"))->Lines()->Text(), memo->Lines()->Text());
  EXPECT_EQ(static_cast<TRadioGroup*>(fresh.FindComponent(u"rgEncoding"))->ItemIndex(), 1);
  EXPECT_EQ(static_cast<TRadioGroup*>(fresh.FindComponent(u"rgEncoding"))->Parent(),
            fresh.FindComponent(u"GroupBox1"));
  EXPECT_EQ(static_cast<TPopupMenu*>(fresh.FindComponent(u"pmLanguage"))->Items()->Count(), 2);
  EXPECT_EQ(fresh.PopupMenu(), fresh.FindComponent(u"pmLanguage"));
  auto freshNotes = static_cast<TNotes*>(fresh.FindComponent(u"Notes"));
  EXPECT_EQ(freshNotes->Subject, freshButton);
  EXPECT_EQ(freshNotes->Data, notes->Data);
  // Exactly one entry: only the fresh component was loaded, and only once, with its reference
  // already set. The component made by hand above has not gone through Loaded.
  EXPECT_EQ(TNotes::Log(), std::vector<String>{u"Notes+subject"});
  for (int i = 0; i < fresh.ComponentCount(); ++i)
    EXPECT_FALSE(fresh.Components(i)->ComponentState().Contains(csLoading)) << i;
  // Covers the streamed settings that are not looked at one by one, such as the list box items or
  // the note's text: if one were lost or changed, the bytes would differ.
  EXPECT_EQ(BinaryOf(&fresh), binary);
}

// Non-visual components keep their design position as extra Left/Top; a
// control has its own published Left/Top and writes nothing more.
TEST_F(FormStreaming, DesignPositionsOfNonVisualComponentsOnly) {
  TfrmMain form(nullptr);
  form.SetName(u"frmMain");
  auto button = Make<TButton>(&form, u"Button1", &form);
  button->SetBounds(10, 20, 75, 25);
  auto actions = Make<TActionList>(&form, u"ActionList1");
  auto popup = Make<TPopupMenu>(&form, u"PopupMenu1");
  auto notes = Make<TNotes>(&form, u"Notes");
  // Taken before any design position is set, to show at the end that clearing them brings back the
  // same bytes.
  const std::string plain = BinaryOf(&form);

  // Packs top into the upper and left into the lower 16 bits: at(24, 8) is 8 * 65536 + 24 =
  // 524312. The mask matters for a negative left: -8 becomes 0xFFF8, whereas unmasked its sign
  // bits would overwrite top.
  const auto at = [](int left, int top) { return static_cast<std::int32_t>((top << 16) | (left & 0xFFFF)); };
  // The button and the form get positions as well, to prove that theirs are not written.
  button->SetDesignInfo(at(300, 400));
  form.SetDesignInfo(at(1, 1));
  actions->SetDesignInfo(at(24, 8));
  popup->SetDesignInfo(at(-8, 16));
  notes->SetDesignInfo(at(0, 48));
  const std::string binary = BinaryOf(&form);
  TMemoryStream text;
  {
    TReadOnlyMemoryStream input(binary);
    ObjectBinaryToText(input, text);
  }
  const std::string textForm(text.Bytes());
  EXPECT_THAT(textForm, HasSubstr("  object Button1: TButton\n    Left = 10\n    Top = 20\n"));
  EXPECT_EQ(textForm.find("Left = 300"), std::string::npos);
  // The line break is part of the pattern, as "Left = 1" alone would also match the button's Left
  // = 10.
  EXPECT_EQ(textForm.find("Left = 1\n"), std::string::npos);
  EXPECT_THAT(textForm, HasSubstr("  object ActionList1: TActionList\n    Left = 24\n    Top = 8\n  end\n"));
  EXPECT_THAT(textForm, HasSubstr("  object PopupMenu1: TPopupMenu\n    Left = -8\n    Top = 16\n  end\n"));
  // Left is 0 here and is therefore left out; only Top appears. Data is empty and missing too.
  EXPECT_THAT(textForm, HasSubstr("  object Notes: TNotes\n    Items = <>\n    Top = 48\n  end\n"));

  button->SetDesignInfo(0);
  form.SetDesignInfo(0);
  actions->SetDesignInfo(0);
  popup->SetDesignInfo(0);
  notes->SetDesignInfo(0);
  EXPECT_EQ(BinaryOf(&form), plain);

  TfrmMain fresh(nullptr);
  TReadOnlyMemoryStream input(binary);
  ReadComponentFromStream(input, &fresh);
  EXPECT_EQ(fresh.FindComponent(u"ActionList1")->DesignInfo(), at(24, 8));
  EXPECT_EQ(fresh.FindComponent(u"PopupMenu1")->DesignInfo(), at(-8, 16));
  // The left that was not written comes back as 0, while top is still 48.
  EXPECT_EQ(fresh.FindComponent(u"Notes")->DesignInfo(), at(0, 48));
  auto freshButton = static_cast<TButton*>(fresh.FindComponent(u"Button1"));
  EXPECT_EQ(freshButton->Left(), 10);
  EXPECT_EQ(freshButton->Top(), 20);
  // The source button held at(300, 400) when the binary was written, so 0 shows that a control's
  // design position does not travel.
  EXPECT_EQ(freshButton->DesignInfo(), 0);
}

// Controls that hold others are no tab stops unless the design says so;
// only a setting that differs from its class's default is written.
TEST_F(FormStreaming, TabStopsAreWrittenOnlyWhereTheyDifferFromTheClassDefault) {
  struct TCase {
    TWinControl* Control;
    bool Default;
  };
  TfrmMain form(nullptr);
  form.SetName(u"frmMain");
  // Four controls that are tab stops by default and four that are not, so flipping them all gives
  // four lines of each kind below.
  const TCase cases[] = {
      {Make<TEdit>(&form, u"Edit1", &form), true},           {Make<TButton>(&form, u"Button1", &form), true},
      {Make<TMemo>(&form, u"Memo1", &form), true},           {Make<TComboBox>(&form, u"Combo1", &form), true},
      {Make<TPanel>(&form, u"Panel1", &form), false},        {Make<TGroupBox>(&form, u"Group1", &form), false},
      {Make<TRadioGroup>(&form, u"Radios1", &form), false},  {Make<TProgressBar>(&form, u"Bar1", &form), false},
  };
  EXPECT_FALSE(form.TabStop());
  for (const auto& c : cases) EXPECT_EQ(c.Control->TabStop(), c.Default) << StringToUtf8(c.Control->Name());
  // With each control at its default the word must not occur at all, neither as True nor as False.
  EXPECT_EQ(TextOf(form).find("TabStop"), std::string::npos);

  for (const auto& c : cases) c.Control->SetTabStop(!c.Default);
  const std::string text = TextOf(form);
  // Counts the places where the line occurs, going on one character after each hit.
  const auto count = [&text](const std::string& line) {
    std::size_t found = 0;
    for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++found;
    return found;
  };
  EXPECT_EQ(count("    TabStop = False\n"), 4u);
  EXPECT_EQ(count("    TabStop = True\n"), 4u);
  const std::string binary = BinaryOf(&form);
  TfrmMain fresh(nullptr);
  TReadOnlyMemoryStream input(binary);
  ReadComponentFromStream(input, &fresh);
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<TWinControl*>(fresh.FindComponent(c.Control->Name()))->TabStop(), !c.Default)
        << StringToUtf8(c.Control->Name());
}

// The main menu is a reference like any other: written by name, set again
// once the fresh form's menu is read, with its items and their settings.
TEST_F(FormStreaming, TheFormsMainMenuRoundTrips) {
  TfrmMain form(nullptr);
  form.SetName(u"frmMain");
  // Also rules out a PopupMenu line, since that contains the same text.
  EXPECT_EQ(TextOf(form).find("Menu ="), std::string::npos);
  auto bar = Make<TMainMenu>(&form, u"MainMenu1");
  auto file = Make<TMenuItem>(&form, u"miFile");
  file->SetCaption(u"&File");
  bar->Items()->Add(file);
  auto open = Make<TMenuItem>(&form, u"miOpen");
  open->SetCaption(u"&Open...");
  // Only its survival matters here: the same value is expected from the fresh item.
  open->SetShortCut(TShortCut(0x4000 | 'O'));
  open->SetEnabled(false);
  file->Add(open);
  form.SetMenu(bar);

  const std::string binary = BinaryOf(&form);
  EXPECT_THAT(TextOf(form), HasSubstr("  Menu = MainMenu1\n"));
  TfrmMain fresh(nullptr);
  TReadOnlyMemoryStream input(binary);
  ReadComponentFromStream(input, &fresh);
  ASSERT_NE(fresh.Menu(), nullptr);
  EXPECT_EQ(fresh.Menu(), fresh.FindComponent(u"MainMenu1"));
  ASSERT_EQ(fresh.Menu()->Items()->Count(), 1);
  // First item of the bar, then first item of that: miFile and miOpen, so the nesting of the tree
  // is checked along the way.
  auto freshOpen = fresh.Menu()->Items()->Items(0)->Items(0);
  EXPECT_EQ(freshOpen->Caption(), u"&Open...");
  EXPECT_EQ(freshOpen->ShortCut(), TShortCut(0x4000 | 'O'));
  EXPECT_FALSE(freshOpen->Enabled());
  EXPECT_EQ(BinaryOf(&fresh), binary);
}

}  // namespace
}  // namespace qk::test
