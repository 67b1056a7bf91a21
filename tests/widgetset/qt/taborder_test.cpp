// Where Tab goes in a rendered window: the models' tab orders, not the
// order the controls were made in; past a control that is no tab stop; into
// a group box's controls in their own order.
#include "qt_fixture.h"

#include "platform/core/utf.h"
#include "platform/forms/forms.h"
#include "platform/forms/stdctrls.h"
#include "platform/streams/componentstreams.h"
#include "platform/streams/stream.h"
#include "platform/streams/textform.h"

#include <QApplication>
#include <QTest>

#include <string>

namespace qk::test {
namespace {

// Made in this order; tabbed through as edStreet, edCity, edName, memNotes
// (btOK is first in the order but no tab stop).
const char* const TabForm = R"(object frmTabs: TForm
  ClientWidth = 400
  ClientHeight = 300
  object edName: TEdit
    Left = 8
    Top = 8
    Width = 200
    Height = 24
    TabOrder = 2
  end
  object btOK: TButton
    Left = 300
    Top = 260
    Width = 75
    Height = 25
    Caption = 'OK'
    TabOrder = 0
    TabStop = False
  end
  object gbAddress: TGroupBox
    Left = 8
    Top = 40
    Width = 380
    Height = 100
    Caption = 'Address'
    TabOrder = 1
    object edCity: TEdit
      Left = 8
      Top = 60
      Width = 200
      Height = 24
      TabOrder = 1
    end
    object edStreet: TEdit
      Left = 8
      Top = 24
      Width = 200
      Height = 24
      TabOrder = 0
    end
  end
  object memNotes: TMemo
    Left = 8
    Top = 150
    Width = 380
    Height = 100
    TabOrder = 3
  end
end
)";

class TabOrder : public QtTest {
protected:
  void SetUp() override {
    QtTest::SetUp();
    TMemoryStream text, binary;
    text.WriteBuffer(TabForm, std::char_traits<char>::length(TabForm));
    text.SetPosition(0);
    ObjectTextToBinary(text, binary);
    binary.SetPosition(0);
    ReadComponentFromStream(binary, &Form);
    Form.Show();
    ASSERT_TRUE(WaitActive(WidgetOf(Form)));
  }

  TWinControl* Control(const char16_t* name) { return static_cast<TWinControl*>(Form.FindComponent(name)); }

  // The model's name of the focused widget after each press of key.
  std::string Walk(const char16_t* from, Qt::Key key, int presses) {
    Control(from)->SetFocus();
    std::string names;
    for (int i = 0; i < presses; ++i) {
      QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
      auto peer = qt::TQtControlPeer::Find(QApplication::focusWidget());
      names += (names.empty() ? "" : " ") + (peer ? StringToUtf8(peer->Control().Name()) : std::string("?"));
    }
    return names;
  }

  TForm Form{nullptr};
};

TEST_F(TabOrder, TabFollowsTheModelsOrderIntoTheGroupAndPastNonStops) {
  EXPECT_EQ(Walk(u"edStreet", Qt::Key_Tab, 5), "edCity edName memNotes edStreet edCity");
  EXPECT_EQ(Walk(u"edName", Qt::Key_Backtab, 4), "edCity edStreet memNotes edName");
  // Tab moving on lets the model know which control is active.
  EXPECT_EQ(Form.ActiveControl(), Control(u"edName"));
  // No tab stop, yet a click (or code) still gives it the focus.
  Control(u"btOK")->SetFocus();
  EXPECT_EQ(qt::TQtControlPeer::Find(QApplication::focusWidget())->Control().Name(), u"btOK");
}

TEST_F(TabOrder, ChangesAtRunTimeReachTheWindow) {
  Control(u"edName")->SetTabOrder(0);
  Control(u"btOK")->SetTabStop(true);
  Control(u"edStreet")->SetTabOrder(1);
  EXPECT_EQ(Walk(u"edName", Qt::Key_Tab, 5), "btOK edCity edStreet memNotes edName");
  Control(u"btOK")->SetTabStop(false);
  EXPECT_EQ(Walk(u"edName", Qt::Key_Tab, 2), "edCity edStreet");
}

// A control that comes later takes its place in the chain too, and one
// moved into the group follows the group's order.
TEST_F(TabOrder, ControlsAddedOrMovedJoinTheChain) {
  auto zip = new TEdit(&Form);
  zip->SetName(u"edZip");
  zip->SetBounds(220, 24, 100, 24);
  zip->SetParent(static_cast<TGroupBox*>(Control(u"gbAddress")));
  zip->SetTabOrder(0);
  EXPECT_EQ(Walk(u"edName", Qt::Key_Tab, 4), "memNotes edZip edStreet edCity");
  Control(u"memNotes")->SetParent(static_cast<TGroupBox*>(Control(u"gbAddress")));
  EXPECT_EQ(Walk(u"edName", Qt::Key_Tab, 5), "edZip edStreet edCity memNotes edName");
}

}  // namespace
}  // namespace qk::test
