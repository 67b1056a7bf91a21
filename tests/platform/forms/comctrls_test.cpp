// Progress bars keep their position within the range and step through it.
#include "forms_fixture.h"

#include "platform/forms/comctrls.h"

namespace qk::test {
namespace {

TEST(ProgressBar, PositionStaysWithinTheRange) {
  TProgressBar bar(nullptr);
  bar.SetPosition(150);
  EXPECT_EQ(bar.Position(), 100);
  bar.SetPosition(-5);
  EXPECT_EQ(bar.Position(), 0);
  bar.SetPosition(80);
  bar.SetMax(50);
  EXPECT_EQ(bar.Position(), 50);
  // A minimum above the maximum takes the maximum along.
  bar.SetMin(70);
  EXPECT_EQ(bar.Max(), 70);
  EXPECT_EQ(bar.Position(), 70);
}

TEST(ProgressBar, StepsWrapAroundAtTheEnd) {
  struct TCase {
    int Position, Step, Expected;
  };
  const TCase cases[] = {{0, 10, 10}, {90, 10, 100}, {95, 10, 4}, {100, 10, 9}, {5, -10, 0}};
  for (const auto& c : cases) {
    TProgressBar bar(nullptr);
    bar.SetPosition(c.Position);
    bar.SetStep(c.Step);
    bar.StepIt();
    EXPECT_EQ(bar.Position(), c.Expected) << c.Position << " + " << c.Step;
  }
}

TEST_F(WidgetSetTest, EveryStateChangeReachesThePeerOnce) {
  TProgressBar bar(nullptr);
  auto log = AttachPeer(bar);
  bar.SetPosition(10);
  bar.SetPosition(10);
  bar.SetSmooth(true);
  bar.SetStyle(pbstMarquee);
  bar.SetMax(100);  // unchanged
  bar.SetMax(5);    // moves the position too: still one change
  EXPECT_EQ(log->Changes[TControlChange::Progress], 4);
  EXPECT_EQ(log->Total(), 4);
}

}  // namespace
}  // namespace qk::test
