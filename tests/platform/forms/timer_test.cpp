// A timer asks the widget set for ticks only while it can run.
#include "forms_fixture.h"

#include "platform/forms/timer.h"

namespace qk::test {
namespace {

TEST_F(WidgetSetTest, ATimerTicksOnlyWhileEnabledWithAnIntervalAndAHandler) {
  TTimer timer(nullptr);
  int ticks = 0;
  EXPECT_TRUE(Fake.TimerLog->empty()) << "no handler yet";
  timer.SetOnTimer([&](TObject*) { ++ticks; });
  ASSERT_EQ(Fake.TimerLog->size(), 1u);
  EXPECT_EQ(Fake.TimerLog->back().second, 1000u);
  timer.SetInterval(100);
  EXPECT_EQ(Fake.TimerLog->back().second, 100u);

  timer.Timer();
  EXPECT_EQ(ticks, 1);
  timer.SetEnabled(false);
  EXPECT_FALSE(timer.Running());
  timer.Timer();
  EXPECT_EQ(ticks, 1) << "a disabled timer does not fire";

  // Enabling again makes a new peer, told the current interval.
  Fake.TimerLog->clear();
  timer.SetEnabled(true);
  ASSERT_EQ(Fake.TimerLog->size(), 1u);
  EXPECT_EQ(Fake.TimerLog->back().second, 100u);
  timer.SetInterval(0);
  EXPECT_FALSE(timer.Running());
}

TEST(Timer, HeadlessATimerFiresOnlyFromCode) {
  TTimer timer(nullptr);
  int ticks = 0;
  timer.SetOnTimer([&](TObject*) { ++ticks; });
  EXPECT_TRUE(timer.Running());
  timer.Timer();
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace qk::test
