// Aligned and anchored controls follow their parent's size; constraints
// hold whatever sets the size.
#include "forms_fixture.h"

#include "platform/forms/extctrls.h"
#include "platform/forms/forms.h"
#include "platform/forms/stdctrls.h"

namespace qk::test {
namespace {

// The panel is owned by the parent's owner, or by the parent itself if that has none, so
// everything ends up with the form. The alignment is set last, once size and parent are known: an
// alTop panel keeps its height of the given bounds and takes its width from the parent.
TPanel* AddPanel(TWinControl& parent, TAlign align, TRect bounds) {
  auto panel = new TPanel(parent.Owner() ? parent.Owner() : &parent);
  panel->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  panel->SetParent(&parent);
  panel->SetAlign(align);
  return panel;
}

// Rows are placed before columns, and the client panel gets what is left. At 400 x 300 the rows
// leave 40 to 270 in height, the columns then leave 50 to 340 in width. The client panel's own
// bounds do not matter.
TEST(Align, RowsColumnsAndClientShareTheClientArea) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  auto top = AddPanel(form, alTop, {0, 0, 10, 40});
  auto bottom = AddPanel(form, alBottom, {0, 0, 10, 30});
  auto left = AddPanel(form, alLeft, {0, 0, 50, 10});
  auto right = AddPanel(form, alRight, {0, 0, 60, 10});
  auto client = AddPanel(form, alClient, {5, 5, 6, 6});
  EXPECT_EQ(top->BoundsRect(), (TRect{0, 0, 400, 40}));
  EXPECT_EQ(bottom->BoundsRect(), (TRect{0, 270, 400, 300}));
  EXPECT_EQ(left->BoundsRect(), (TRect{0, 40, 50, 270}));
  EXPECT_EQ(right->BoundsRect(), (TRect{340, 40, 400, 270}));
  EXPECT_EQ(client->BoundsRect(), (TRect{50, 40, 340, 270}));

  form.SetBounds(0, 0, 500, 400);
  EXPECT_EQ(bottom->BoundsRect(), (TRect{0, 370, 500, 400}));
  EXPECT_EQ(right->BoundsRect(), (TRect{440, 40, 500, 370}));
  EXPECT_EQ(client->BoundsRect(), (TRect{50, 40, 440, 370}));

  // A hidden row gives its room to the others.
  top->Hide();
  EXPECT_EQ(client->BoundsRect(), (TRect{50, 0, 440, 370}));
}

TEST(Align, TopRowsStackInTheirOrderOnScreen) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 200, 200);
  auto first = AddPanel(form, alTop, {0, 0, 10, 20});
  auto second = AddPanel(form, alTop, {0, 50, 10, 80});
  EXPECT_EQ(first->BoundsRect(), (TRect{0, 0, 200, 20}));
  EXPECT_EQ(second->BoundsRect(), (TRect{0, 20, 200, 50}));
  // Moved above the first, the second row comes first.
  second->SetTop(-1);
  EXPECT_EQ(second->Top(), 0);
  EXPECT_EQ(first->Top(), 30);
}

TEST(Anchors, ControlsMoveOrStretchByWhatTheParentGrows) {
  struct TCase {
    TAnchors Anchors;
    TRect Expected;
  };
  // The control sits at (10, 20) sized 30 x 40 in a 200 x 100 panel that
  // grows by 100 x 50.
  const TCase cases[] = {
      {{akLeft, akTop}, {10, 20, 40, 60}},
      {{akRight, akBottom}, {110, 70, 140, 110}},
      {{akLeft, akRight, akTop}, {10, 20, 140, 60}},
      {{akLeft, akTop, akBottom}, {10, 20, 40, 110}},
      {{}, {60, 45, 90, 85}},
  };
  for (const auto& c : cases) {
    TForm form(nullptr);
    auto panel = AddPanel(form, alNone, {0, 0, 200, 100});
    auto button = new TButton(&form);
    button->SetBounds(10, 20, 30, 40);
    button->SetParent(panel);
    // Anchors must be set while the panel still has its old size, since the distances to keep come
    // from it.
    button->SetAnchors(c.Anchors);
    panel->SetBounds(0, 0, 300, 150);
    EXPECT_EQ(button->BoundsRect(), c.Expected);
  }
}

TEST(Constraints, EverySizeStaysWithinTheLimits) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 528, 600);
  form.Constraints()->SetMinWidth(400);
  form.Constraints()->SetMinHeight(550);
  form.SetBounds(0, 0, 300, 500);
  EXPECT_EQ(form.Width(), 400);
  EXPECT_EQ(form.Height(), 550);
  form.SetClientWidth(450);
  EXPECT_EQ(form.Width(), 450);

  // A new limit applies at once to the current size.
  form.Constraints()->SetMaxWidth(420);
  EXPECT_EQ(form.Width(), 420);
  // A minimum above the maximum wins.
  form.Constraints()->SetMinWidth(430);
  EXPECT_EQ(form.Width(), 430);
}

TEST_F(WidgetSetTest, ConstraintsAreReportedToThePeer) {
  TForm form(nullptr);
  auto log = AttachPeer(form);
  form.Constraints()->SetMinWidth(400);
  EXPECT_EQ(log->Changes[TControlChange::Constraints], 1);
  // The new minimum also widens the form, so the peer hears of the bounds as well, once.
  EXPECT_EQ(log->Changes[TControlChange::Bounds], 1);
}

}  // namespace
}  // namespace qk::test
