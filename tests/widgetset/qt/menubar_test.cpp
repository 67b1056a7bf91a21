// A form's main menu as the window's menu bar: the items with their
// settings, kept current as they change, chosen by click or shortcut, and
// the controls below the bar in a client area of the model's size.
#include "qt_fixture.h"

#include "platform/forms/actnlist.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/forms/stdctrls.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <string>
#include <vector>

namespace qk::test {
namespace {

class MenuBar : public QtTest {
protected:
  void SetUp() override {
    QtTest::SetUp();
    Form.SetBounds(100, 100, 400, 300);
    Menu = new TMainMenu(&Form);
    File = Item(Menu->Items(), u"&File");
    Open = Item(File, u"&Open...");
    Open->SetShortCut(ShortCut('O', scCtrl));
    Open->OnClick = [this](TObject*) { Chosen.push_back("open"); };
    Save = Item(File, u"&Save");
    Save->SetEnabled(false);
    // A caption of "-" makes a separator. It takes a position of its own, which puts Wrap at 3.
    Item(File, u"-");
    Wrap = Item(File, u"&Word wrap");
    // Lets a click flip the check mark without a handler; Wrap has no OnClick.
    Wrap->SetAutoCheck(true);
    Wrap->SetChecked(true);
    Help = Item(Menu->Items(), u"&Help");
    Button = new TButton(&Form);
    Button->SetBounds(0, 0, 75, 25);
    Button->SetParent(&Form);
    Form.SetMenu(Menu);
  }

  TMenuItem* Item(TMenuItem* parent, const char16_t* caption) {
    auto item = new TMenuItem(&Form);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
  }

  QWidget* Window() { return WidgetOf(Form); }
  QMenuBar* Bar() { return Window() ? Window()->findChild<QMenuBar*>() : nullptr; }
  // A separator as "-" and whatever text it has, which a style would draw beside its line.
  static QStringList Texts(const QWidget& menu) {
    QStringList texts;
    for (auto action : menu.actions()) texts << (action->isSeparator() ? "-" + action->text() : action->text());
    return texts;
  }

  TForm Form{nullptr};
  TMainMenu* Menu = nullptr;
  TMenuItem *File = nullptr, *Open = nullptr, *Save = nullptr, *Wrap = nullptr, *Help = nullptr;
  TButton* Button = nullptr;
  std::vector<std::string> Chosen;
};

TEST_F(MenuBar, ShowsTheItemsWithTheirSettingsAboveTheClientArea) {
  Form.Show();
  auto bar = Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(Texts(*bar), QStringList({"&File", "&Help"}));
  auto file = bar->actions()[0]->menu();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(Texts(*file), QStringList({"&Open...", "&Save", "-", "&Word wrap"}));
  const auto items = file->actions();
  EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_FALSE(items[1]->isEnabled());
  EXPECT_TRUE(items[3]->isCheckable());
  EXPECT_TRUE(items[3]->isChecked());

  // The bar lies outside the model's bounds, as a title bar does.
  const int barHeight = bar->height();
  EXPECT_GT(barHeight, 0);
  // The model's height of 300 covers the client area alone, so the window is taller by the bar.
  EXPECT_EQ(Window()->height(), 300 + barHeight);
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 400, barHeight));
  // The button sits at 0, 0 in the model, which is directly below the bar in the window.
  EXPECT_EQ(WidgetOf(*Button)->mapTo(Window(), QPoint(0, 0)), QPoint(0, barHeight));
  EXPECT_EQ(Form.Height(), 300);
  // The user resizing the window resizes the client area.
  Window()->resize(420, 340 + barHeight);
  // The bar's height is taken off again on the way back: 340 + barHeight in the window gives 340
  // in the model.
  EXPECT_EQ(Form.Width(), 420);
  EXPECT_EQ(Form.Height(), 340);
}

TEST_F(MenuBar, FollowsTheItemsAsTheyChange) {
  Form.Show();
  auto bar = Bar();
  ASSERT_NE(bar, nullptr);
  // All these changes come after Show, so they have to reach the existing bar and actions.
  File->SetCaption(u"&Datei");
  Save->SetEnabled(true);
  Wrap->SetChecked(false);
  Open->SetShortCut(ShortCut(0x71, 0));  // F2
  Item(Menu->Items(), u"&Language");
  Help->SetVisible(false);
  // The hidden Help keeps its place in the list, so Language comes third and the next line can
  // check Help at position 1.
  EXPECT_EQ(Texts(*bar), QStringList({"&Datei", "&Help", "&Language"}));
  EXPECT_FALSE(bar->actions()[1]->isVisible());
  const auto items = bar->actions()[0]->menu()->actions();
  EXPECT_TRUE(items[1]->isEnabled());
  EXPECT_FALSE(items[3]->isChecked());
  EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::Key_F2));

  // An item linked to an action shows the action's state.
  auto actions = new TActionList(&Form);
  auto toggle = new TAction(&Form);
  toggle->SetActionList(actions);
  toggle->SetCaption(u"&Toolbar");
  Help->SetVisible(true);
  // The empty caption makes sure that the text checked below can come only from the action.
  auto linked = Item(Help, u"");
  linked->SetAction(toggle);
  // Changed after linking, so the state must pass through the action and the item to Qt.
  toggle->SetChecked(true);
  toggle->SetEnabled(false);
  // value(0) gives null for an empty list where indexing would be invalid, so the assertion below
  // can report it.
  auto action = bar->actions()[1]->menu()->actions().value(0);
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->text(), QString("&Toolbar"));
  EXPECT_TRUE(action->isChecked());
  EXPECT_FALSE(action->isEnabled());
}

TEST_F(MenuBar, ChosenItemsReachTheModel) {
  Form.Show();
  // Qt delivers a window's shortcuts only while that window is active, which the key clicks below
  // depend on.
  ASSERT_TRUE(WaitActive(Window()));
  auto file = Bar()->actions()[0]->menu();
  file->actions()[0]->trigger();
  file->actions()[3]->trigger();
  // Triggering Wrap adds nothing here, as only Open records its clicks; its effect is the cleared
  // check mark.
  EXPECT_EQ(Chosen, std::vector<std::string>{"open"});
  EXPECT_FALSE(Wrap->Checked());
  // The shortcut works while the window is active, the menu closed.
  QTest::keyClick(Window(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(Chosen, (std::vector<std::string>{"open", "open"}));
  // A disabled item does nothing.
  Open->SetEnabled(false);
  QTest::keyClick(Window(), Qt::Key_O, Qt::ControlModifier);
  // Still the two earlier entries: the shortcut must not get past the disabled item.
  EXPECT_EQ(Chosen.size(), 2u);
}

TEST_F(MenuBar, LeavesTheWindowWithItsMenu) {
  Form.Show();
  // Measured while the bar exists, for the comparison after the menu is assigned again.
  const int barHeight = Bar()->height();
  Form.SetMenu(nullptr);
  EXPECT_EQ(Bar(), nullptr);
  // Without the bar the window shrinks back to the model's height, and the button moves up to the
  // top edge.
  EXPECT_EQ(Window()->height(), 300);
  EXPECT_EQ(WidgetOf(*Button)->mapTo(Window(), QPoint(0, 0)), QPoint(0, 0));

  Form.SetMenu(Menu);
  ASSERT_NE(Bar(), nullptr);
  EXPECT_EQ(Window()->height(), 300 + barHeight);
  // Deletes the menu while the form still uses it: the form has to drop its reference and the bar.
  // The fixture's Menu pointer is dangling from here on and must not be used again.
  delete Menu;
  EXPECT_EQ(Form.Menu(), nullptr);
  EXPECT_EQ(Bar(), nullptr);
  EXPECT_EQ(Window()->height(), 300);
  // A main menu without items takes no room.
  auto empty = new TMainMenu(&Form);
  Form.SetMenu(empty);
  EXPECT_EQ(Window()->height(), 300);
}

}  // namespace
}  // namespace qk::test
