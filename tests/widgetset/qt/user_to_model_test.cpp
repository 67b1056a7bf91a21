// Every user action comes back as the model's state and event.
#include "qt_fixture.h"

#include "widgetset/qt/menupeers.h"

#include "platform/forms/extctrls.h"
#include "platform/forms/forms.h"
#include "platform/forms/listctrls.h"
#include "platform/forms/menus.h"
#include "platform/forms/stdctrls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <string>

namespace qk::test {
namespace {

// A shown form with one control; Events counts what the model reported.
class UserActions : public QtTest {
protected:
  // The form is already shown when a test calls this, so the control joins a live window and its
  // widget can be fetched straight away. Each control gets the same bounds, 8 to 88 from the top;
  // a test that adds several moves the later ones where an overlap would matter.
  template <class T>
  T* Add() {
    auto control = new T(&Form);
    control->SetBounds(8, 8, 200, 80);
    control->SetParent(&Form);
    return control;
  }
  // The base class comes first because it installs the widget set that gives the form its window.
  // Keyboard focus needs an active window, so SetUp waits for that; if the wait fails, the
  // assertion keeps the test body from running.
  void SetUp() override {
    QtTest::SetUp();
    Form.SetBounds(100, 100, 400, 300);
    Form.Show();
    ASSERT_TRUE(WaitActive(WidgetOf(Form)));
  }
  TForm Form{nullptr};
  std::vector<std::string> Events;
  // The name is captured by value, so the handler keeps its own copy after Log returns. The order
  // of entries in Events is the order in which the handlers ran.
  TNotifyEvent Log(std::string name) {
    return [this, name](TObject*) { Events.push_back(name); };
  }
};

TEST_F(UserActions, ClickingAButtonClicksItsModel) {
  auto button = Add<TButton>();
  button->OnClick = Log("click");
  QTest::mouseClick(WidgetOf(*button), Qt::LeftButton);
  EXPECT_EQ(Events, std::vector<std::string>{"click"});
}

TEST_F(UserActions, TypingReachesTheEditAndTheMemo) {
  auto edit = Add<TEdit>();
  edit->OnChange = Log("edit");
  QTest::keyClicks(WidgetOf(*edit), "abc");
  EXPECT_EQ(edit->Text(), u"abc");
  // One change is reported for each key typed, three for "abc".
  EXPECT_EQ(Events.size(), 3u);

  auto memo = Add<TMemo>();
  // Moves the memo clear of the edit, which ends at 88.
  memo->SetTop(100);
  QTest::keyClicks(WidgetOf(*memo), "one");
  QTest::keyClick(WidgetOf(*memo), Qt::Key_Return);
  QTest::keyClicks(WidgetOf(*memo), "two");
  // Return splits the text into two lines; Strings counts from 0, so index 1 is the line typed
  // last.
  EXPECT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(1), u"two");
}

TEST_F(UserActions, CheckingABoxChecksAndClicksItsModel) {
  auto box = Add<TCheckBox>();
  box->SetCaption(u"&Read-only");
  box->OnClick = Log("click");
  box->SetFocus();
  QTest::keyClick(WidgetOf(*box), Qt::Key_Space);
  EXPECT_TRUE(box->Checked());
  // Exactly one click: passing the new state between widget and model must not report it a second
  // time.
  EXPECT_EQ(Events, std::vector<std::string>{"click"});
}

TEST_F(UserActions, ChoosingItemsSelectsThemInTheModels) {
  auto list = Add<TListBox>();
  list->Items()->SetCommaText(u"a,b,c");
  auto listWidget = WidgetOf<QListWidget>(*list);
  // A list widget takes its mouse events on the viewport, and visualItemRect is in viewport
  // coordinates too, so the click lands in the middle of the second item.
  QTest::mouseClick(listWidget->viewport(), Qt::LeftButton, {},
                    listWidget->visualItemRect(listWidget->item(1)).center());
  EXPECT_EQ(list->ItemIndex(), 1);

  auto combo = Add<TComboBox>();
  combo->SetTop(100);
  combo->Items()->SetCommaText(u"x.pas,y.pas");
  combo->OnSelect = Log("select");
  auto comboWidget = WidgetOf<QComboBox>(*combo);
  comboWidget->setFocus();
  // Nothing is chosen yet, so Down moves to the first item, index 0.
  QTest::keyClick(comboWidget, Qt::Key_Down);
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(combo->Text(), u"x.pas");
  EXPECT_EQ(Events, std::vector<std::string>{"select"});

  auto group = Add<TRadioGroup>();
  group->SetTop(150);
  group->Items()->SetCommaText(u"Pascal,C++");
  group->OnClick = Log("group");
  auto radios = WidgetOf(*group)->findChildren<QRadioButton*>();
  ASSERT_EQ(radios.size(), 2);
  // Clicks near the left edge, at half height, where the indicator is. A radio button reacts only
  // on its indicator and text, so the centre of a button wider than its text could miss.
  QTest::mouseClick(radios[1], Qt::LeftButton, {}, QPoint(6, radios[1]->height() / 2));
  EXPECT_EQ(group->ItemIndex(), 1);
  // Only the last entry is compared, since the combo box has already logged "select".
  EXPECT_EQ(Events.back(), "group");
}

TEST_F(UserActions, TypingInTheComboBoxSetsItsText) {
  auto combo = Add<TComboBox>();
  combo->Items()->SetCommaText(u"x.pas");
  combo->OnChange = Log("change");
  auto edit = WidgetOf<QComboBox>(*combo)->lineEdit();
  QTest::keyClicks(edit, "x.pas");
  EXPECT_EQ(combo->Text(), u"x.pas");
  EXPECT_EQ(combo->ItemIndex(), 0) << "typed text that equals an item selects it";
}

// The box follows its model's text; while the user types it, it shows that
// text already and is left alone, so that the cursor stays where the user
// types and Ctrl+Z takes back what was typed.
TEST_F(UserActions, TypingInsideTheComboBoxsTextKeepsTheCursorAndItsUndo) {
  auto combo = Add<TComboBox>();
  combo->Items()->SetCommaText(u"/src/x.pas,/src/y.pas");
  auto box = WidgetOf<QComboBox>(*combo);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Down);
  ASSERT_EQ(combo->Text(), u"/src/x.pas");
  auto edit = box->lineEdit();
  // Position 5 lies just behind "/src/". Typing the four characters of "old/" there must leave the
  // cursor at 9; if the model's text were written back into the box, the cursor would jump to the
  // end, at 14, and the undo history would be lost.
  edit->setCursorPosition(5);
  QTest::keyClicks(edit, "old/");
  EXPECT_EQ(combo->Text(), u"/src/old/x.pas");
  EXPECT_EQ(edit->cursorPosition(), 9);
  // The line edit joins characters typed in a row into one undo step, so a single Ctrl+Z removes
  // all of "old/".
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(combo->Text(), u"/src/x.pas");
  // A text the program sets still shows.
  combo->SetText(u"/src/y.pas");
  EXPECT_EQ(edit->text(), QString("/src/y.pas"));
  // The text set equals the second item, so both the model and the box must now have index 1
  // selected.
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(box->currentIndex(), 1);
}

TEST_F(UserActions, ClickingALabelClicksItsModel) {
  auto label = Add<TLabel>();
  label->OnClick = Log("label");
  QTest::mouseClick(WidgetOf(*label), Qt::LeftButton);
  EXPECT_EQ(Events, std::vector<std::string>{"label"});
}

TEST_F(UserActions, FocusMakesTheActiveControl) {
  auto first = Add<TEdit>();
  auto second = Add<TEdit>();
  // Checked both ways: focus given to the widget reaches the form's ActiveControl, and SetFocus on
  // the model reaches the widget. The two edits lie on top of each other, which does not matter
  // for focus.
  WidgetOf(*second)->setFocus();
  EXPECT_EQ(Form.ActiveControl(), second);
  first->SetFocus();
  EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*first));
}

TEST_F(UserActions, KeysGoThroughThePreviewingFormToTheControl) {
  auto edit = Add<TEdit>();
  Form.SetKeyPreview(true);
  Form.OnKeyDown = [&](TObject*, Word& key, TShiftState shift) {
    if (key == u'Q' && shift == TShiftState{ssCtrl}) {
      Events.push_back("form");
      // Setting the key to 0 marks it as used up, so the edit's handler does not run for Ctrl+Q.
      // The plain A does not match the condition, passes through the form unlogged and reaches the
      // edit.
      key = 0;
    }
  };
  edit->OnKeyDown = [&](TObject*, Word& key, TShiftState) { Events.push_back("edit"); };
  edit->SetFocus();
  QTest::keyClick(WidgetOf(*edit), Qt::Key_Q, Qt::ControlModifier);
  QTest::keyClick(WidgetOf(*edit), Qt::Key_A);
  EXPECT_EQ(Events, (std::vector<std::string>{"form", "edit"}));
  EXPECT_EQ(edit->Text(), u"a") << "a key the form took does not reach the edit";
}

TEST_F(UserActions, ClosingTheWindowAsksTheModel) {
  bool allow = false;
  // The handler reads allow by reference, so the same handler refuses the first close and permits
  // the second.
  Form.OnCloseQuery = [&](TObject*, bool& canClose) { canClose = allow; };
  Form.OnClose = [&](TObject*, TCloseAction&) { Events.push_back("close"); };
  WidgetOf(Form)->close();
  // A refused close must leave model and window alike visible. It must not run OnClose either,
  // which is why two attempts log only one "close" at the end.
  EXPECT_TRUE(Form.Visible());
  EXPECT_TRUE(WidgetOf(Form)->isVisible());
  allow = true;
  WidgetOf(Form)->close();
  EXPECT_FALSE(Form.Visible());
  EXPECT_FALSE(WidgetOf(Form)->isVisible());
  EXPECT_EQ(Events, std::vector<std::string>{"close"});
}

TEST_F(UserActions, MenuItemsAndPopupMenus) {
  auto menu = new TPopupMenu(&Form);
  auto help = new TMenuItem(&Form);
  help->SetCaption(u"Help");
  help->OnClick = Log("help");
  auto language = new TMenuItem(&Form);
  language->SetCaption(u"Language");
  auto german = new TMenuItem(&Form);
  german->SetCaption(u"German");
  german->SetAutoCheck(true);
  language->Add(german);
  menu->Items()->Add(help);
  menu->Items()->Add(language);
  menu->OnPopup = Log("popup");
  auto edit = Add<TEdit>();
  // The menu belongs to the form, not to the edit, so the right click below has to find its way up
  // to the parent.
  Form.SetPopupMenu(menu);

  // A right click on a control without a menu of its own opens the form's.
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(150, 150));
  QApplication::sendEvent(WidgetOf(*edit), &rightClick);
  EXPECT_EQ(Events, std::vector<std::string>{"popup"});
  // The component reported is the form whose menu opened, although the click was on the edit.
  EXPECT_EQ(menu->PopupComponent(), &Form);
  auto peer = dynamic_cast<qt::TQtMenuPeer*>(menu->Peer());
  ASSERT_NE(peer, nullptr);
  EXPECT_TRUE(peer->Menu()->isVisible());

  // Triggering the actions stands in for picking the items. German has no OnClick, so "help" stays
  // the last event, while its AutoCheck flips the check mark in the model and in the action.
  peer->ActionOf(help)->trigger();
  peer->ActionOf(german)->trigger();
  EXPECT_EQ(Events.back(), "help");
  EXPECT_TRUE(german->Checked());
  EXPECT_TRUE(peer->ActionOf(german)->isChecked());

  // Changes of the model reach the actions.
  german->SetEnabled(false);
  help->SetCaption(u"Hilfe");
  EXPECT_FALSE(peer->ActionOf(german)->isEnabled());
  EXPECT_EQ(peer->ActionOf(help)->text(), "Hilfe");
  auto about = new TMenuItem(&Form);
  about->SetCaption(u"About...");
  menu->Items()->Add(about);
  ASSERT_NE(peer->ActionOf(about), nullptr);
  // Help, Language and About make three; German sits in the submenu of Language and is not counted
  // here.
  EXPECT_EQ(peer->Menu()->actions().size(), 3);
  // The popup is still open at this point and is closed before the form goes away.
  peer->Menu()->hide();
}

}  // namespace
}  // namespace qk::test
