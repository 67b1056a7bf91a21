// The peer hears of every real change once and of nothing else.
#include "forms_fixture.h"

#include "platform/forms/extctrls.h"
#include "platform/forms/forms.h"
#include "platform/forms/listctrls.h"
#include "platform/forms/menus.h"
#include "platform/forms/stdctrls.h"

#include <functional>
#include <string>
#include <vector>

namespace qk::test {
namespace {

// One row of the table below: Make builds the control on a given form, Set makes the change and
// Expected is the one kind of change the peer should hear of. Name only labels failures.
struct TSetterCase {
  std::string Name;
  std::function<TControl*(TForm&)> Make;
  std::function<void(TControl&)> Set;
  TControlChange Expected;
};

template <class T>
std::function<TControl*(TForm&)> Make() {
  // Returns a function that builds the control, not the control itself, so each row gets a new one
  // on the form of its own test round. For TForm this puts one form inside another.
  return [](TForm& form) -> TControl* {
    auto control = new T(&form);
    control->SetParent(&form);
    return control;
  };
}

template <class T>
std::function<void(TControl&)> On(std::function<void(T&)> set) {
  // The cast is unchecked, so a row must name the same class in Make and On.
  return [set](TControl& control) { set(static_cast<T&>(control)); };
}

std::vector<TSetterCase> SetterCases() {
  using C = TControlChange;
  // A new row needs a value that differs from the control's initial one, or the first call reports
  // nothing and the test fails. Related setters may share a kind: Anchors reports Align, ShowHint
  // reports Hint, Cancel reports Default and TabStop reports TabOrder.
  return {
      {"Left", Make<TButton>(), On<TButton>([](auto& c) { c.SetLeft(8); }), C::Bounds},
      {"Top", Make<TButton>(), On<TButton>([](auto& c) { c.SetTop(8); }), C::Bounds},
      {"Width", Make<TButton>(), On<TButton>([](auto& c) { c.SetWidth(75); }), C::Bounds},
      {"Height", Make<TButton>(), On<TButton>([](auto& c) { c.SetHeight(25); }), C::Bounds},
      {"SetBounds", Make<TButton>(), On<TButton>([](auto& c) { c.SetBounds(1, 2, 3, 4); }),
       C::Bounds},
      {"ClientWidth", Make<TForm>(), On<TForm>([](auto& c) { c.SetClientWidth(528); }), C::Bounds},
      {"Caption", Make<TButton>(), On<TButton>([](auto& c) { c.SetCaption(u"OK"); }), C::Text},
      {"Text", Make<TEdit>(), On<TEdit>([](auto& c) { c.SetText(u"abc"); }), C::Text},
      {"Hint", Make<TLabel>(), On<TLabel>([](auto& c) { c.SetHint(u"tip"); }), C::Hint},
      {"ShowHint", Make<TLabel>(), On<TLabel>([](auto& c) { c.SetShowHint(true); }), C::Hint},
      {"Color", Make<TPanel>(), On<TPanel>([](auto& c) { c.SetColor(clWhite); }), C::Color},
      {"Cursor", Make<TLabel>(), On<TLabel>([](auto& c) { c.SetCursor(crHandPoint); }),
       C::Cursor},
      {"Enabled", Make<TButton>(), On<TButton>([](auto& c) { c.SetEnabled(false); }),
       C::Enabled},
      {"Visible", Make<TButton>(), On<TButton>([](auto& c) { c.SetVisible(false); }),
       C::Visible},
      {"Align", Make<TPanel>(), On<TPanel>([](auto& c) { c.SetAlign(alClient); }), C::Align},
      {"Anchors", Make<TPanel>(), On<TPanel>([](auto& c) { c.SetAnchors({akRight}); }), C::Align},
      {"Font.Name", Make<TLabel>(), On<TLabel>([](auto& c) { c.Font()->SetName(u"Segoe UI"); }),
       C::Font},
      {"Font.Style", Make<TLabel>(),
       On<TLabel>([](auto& c) { c.Font()->SetStyle(TFontStyles{fsBold}); }), C::Font},
      {"WordWrap (label)", Make<TLabel>(), On<TLabel>([](auto& c) { c.SetWordWrap(true); }),
       C::WordWrap},
      {"Layout", Make<TLabel>(), On<TLabel>([](auto& c) { c.SetLayout(tlCenter); }),
       C::Alignment},
      {"Default", Make<TButton>(), On<TButton>([](auto& c) { c.SetDefault(true); }), C::Default},
      {"Cancel", Make<TButton>(), On<TButton>([](auto& c) { c.SetCancel(true); }), C::Default},
      {"PasswordChar", Make<TEdit>(), On<TEdit>([](auto& c) { c.SetPasswordChar(u'*'); }),
       C::PasswordChar},
      {"MaxLength", Make<TEdit>(), On<TEdit>([](auto& c) { c.SetMaxLength(10); }), C::MaxLength},
      {"WordWrap (memo)", Make<TMemo>(), On<TMemo>([](auto& c) { c.SetWordWrap(false); }),
       C::WordWrap},
      {"Checked", Make<TCheckBox>(), On<TCheckBox>([](auto& c) { c.SetChecked(true); }),
       C::Checked},
      {"Columns", Make<TRadioGroup>(), On<TRadioGroup>([](auto& c) { c.SetColumns(2); }),
       C::Columns},
      {"BorderStyle", Make<TForm>(), On<TForm>([](auto& c) { c.SetBorderStyle(bsDialog); }),
       C::BorderStyle},
      {"BorderIcons", Make<TForm>(), On<TForm>([](auto& c) { c.SetBorderIcons({}); }),
       C::BorderStyle},
      {"Position", Make<TForm>(), On<TForm>([](auto& c) { c.SetPosition(poScreenCenter); }),
       C::Position},
      {"FormStyle", Make<TForm>(), On<TForm>([](auto& c) { c.SetFormStyle(fsStayOnTop); }),
       C::FormStyle},
      {"WindowState", Make<TForm>(),
       On<TForm>([](auto& c) { c.SetWindowState(wsMaximized); }), C::WindowState},
      {"ModalResult", Make<TForm>(), On<TForm>([](auto& c) { c.SetModalResult(mrOk); }),
       C::ModalResult},
      {"TabStop", Make<TEdit>(), On<TEdit>([](auto& c) { c.SetTabStop(false); }), C::TabOrder},
      {"Menu", Make<TForm>(), On<TForm>([](auto& c) {
         // Static because the form only refers to the menu, which has to outlive this call, and
         // because the second call must pass the same menu to count as a repeat.
         static TMainMenu menu(nullptr);
         c.SetMenu(&menu);
       }),
       C::Menu},
  };
}

TEST(ControlPeer, EachRealChangeIsReportedOnceAndARepeatNotAtAll) {
  for (auto& c : SetterCases()) {
    SCOPED_TRACE(c.Name);
    TForm form(nullptr);
    auto control = c.Make(form);
    // Attached only after the control is made and has its parent, so that building it leaves
    // nothing in the log.
    auto log = AttachPeer(*control);
    c.Set(*control);
    // The count for the expected kind and the total are both needed: the first shows that the
    // right change was reported, the second that no other came with it.
    EXPECT_EQ(log->Changes[c.Expected], 1);
    EXPECT_EQ(log->Total(), 1);
    // The same value again must leave the total at 1.
    c.Set(*control);
    EXPECT_EQ(log->Total(), 1);
  }
}

// A string list reports every assignment, as one change however many lines
// it replaces.
TEST(ControlPeer, AListAssignmentIsReportedOnceWithItsSelectionKept) {
  TForm form(nullptr);
  auto list = new TListBox(&form);
  list->Items()->SetCommaText(u"a,b,c");
  // The selection is set before the peer is attached, so the log holds only what the new list
  // causes.
  list->SetItemIndex(2);
  auto memo = new TMemo(&form);
  auto listLog = AttachPeer(*list);
  auto memoLog = AttachPeer(*memo);
  // All three items are replaced, so the selection is kept by position: index 2 was "c" and is now
  // "z".
  list->Items()->SetCommaText(u"x,y,z");
  // Three lines at once, but one change for the peer and not three.
  memo->Lines()->SetText(u"one\r\ntwo\r\nthree");
  EXPECT_EQ(listLog->Changes[TControlChange::Items], 1);
  EXPECT_EQ(listLog->Total(), 1);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(memoLog->Changes[TControlChange::Items], 1);
  EXPECT_EQ(memoLog->Total(), 1);
}

TEST(ControlPeer, ListSelectionChangesAreReportedWithoutItemNoise) {
  TForm form(nullptr);
  auto list = new TListBox(&form);
  list->Items()->SetCommaText(u"a,b,c");
  auto log = AttachPeer(*list);
  list->SetItemIndex(1);
  list->SetItemIndex(1);
  list->SetItemIndex(7);  // outside the items: no selection
  // From none to 1 and from 1 to none make two changes; the repeated 1 makes none. The total of 2
  // shows that no change of the items is reported along with them.
  EXPECT_EQ(log->Changes[TControlChange::ItemIndex], 2);
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(log->Total(), 2);
}

TEST(ControlPeer, AFormFontReachesTheChildrenThatFollowIt) {
  TForm form(nullptr);
  auto panel = new TPanel(&form);
  panel->SetParent(&form);
  auto follower = new TLabel(&form);
  follower->SetParent(panel);
  auto own = new TLabel(&form);
  own->SetParent(panel);
  // Setting a font on the label itself ends its following of the parent, so this must come before
  // the form's font changes.
  own->Font()->SetName(u"Courier New");
  auto panelLog = AttachPeer(*panel);
  auto followerLog = AttachPeer(*follower);
  auto ownLog = AttachPeer(*own);

  // Has to pass through two levels, from the form to the panel and from the panel to the label on
  // it. Each peer on the way hears of it once.
  form.Font()->SetName(u"Segoe UI");
  EXPECT_EQ(panel->Font()->Name(), u"Segoe UI");
  EXPECT_EQ(follower->Font()->Name(), u"Segoe UI");
  EXPECT_EQ(own->Font()->Name(), u"Courier New");
  EXPECT_EQ(panelLog->Changes[TControlChange::Font], 1);
  EXPECT_EQ(followerLog->Changes[TControlChange::Font], 1);
  EXPECT_EQ(ownLog->Total(), 0);
  // Following the parent does not count as the control's own font.
  EXPECT_TRUE(follower->ParentFont());
  // A font that is merely followed need not be stored with the control, while one of its own must
  // be.
  EXPECT_FALSE(follower->IsFontStored());
  EXPECT_FALSE(own->ParentFont());
  EXPECT_TRUE(own->IsFontStored());

  // Takes over the parent's font at once, without waiting for its next change. This is the first
  // entry in this label's log.
  own->SetParentFont(true);
  EXPECT_EQ(own->Font()->Name(), u"Segoe UI");
  EXPECT_EQ(ownLog->Changes[TControlChange::Font], 1);
}

TEST(ControlPeer, AControlAddedToAShownFormGetsAPeerFromTheWidgetSet) {
  TFakeWidgetSet fake;
  SetWidgetSet(&fake);
  {
    // The inner block destroys the form and its controls while the fake widget set is still
    // installed.
    TForm form(nullptr);
    auto before = new TButton(&form);
    before->SetParent(&form);
    EXPECT_EQ(before->Peer(), nullptr);
    // Showing the form gives a peer to the form and to the children it already has.
    form.Show();
    EXPECT_NE(form.Peer(), nullptr);
    EXPECT_NE(before->Peer(), nullptr);
    auto after = new TEdit(&form);
    // The form is already shown, so setting the parent is enough to give the control its peer.
    after->SetParent(&form);
    EXPECT_NE(after->Peer(), nullptr);
    EXPECT_EQ(fake.ControlPeers.count(after), 1u);
  }
  // The installed widget set is a local of this test, so the global pointer to it must be cleared
  // before it goes.
  SetWidgetSet(nullptr);
}

TEST(ControlPeer, RepaintAsksThePeer) {
  TForm form(nullptr);
  form.Repaint();  // no peer: nothing to do
  auto log = AttachPeer(form);
  form.Repaint();
  // Only the second call counts, as the first came before there was a peer.
  EXPECT_EQ(log->Repaints, 1);
}

}  // namespace
}  // namespace qk::test
