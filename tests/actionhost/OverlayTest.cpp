/*
 * Checks how long the function text and the resolution value stay on screen, using a fake clock
 * that moves only when a test advances it. Showing a value starts a timer on that clock, and the
 * timer's ticks change the view, whose state the tests read. The last test sends the same
 * functions through the controller, to show that both windows keep their own time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "FakeClock.h"
#include "FakeFunctionTextView.h"
#include "FakeResolutionView.h"
#include "OverlayWindow.h"
#include "ShowDPIPanel.h"

namespace {

class OverlayTest : public ::testing::Test {
 protected:
  // Alpha of the box at each half-tick from `from` for `count` ticks; 0 when hidden.
  std::vector<float> AlphaAfterEachTick(double from, int count) {
    std::vector<float> alphas;
    for (int i = 1; i <= count; ++i) {
      // Sampling half a tick late avoids depending on whether a timer due at exactly i * 0.1 has
      // fired yet. Tick 11, for example, is read at 1.15.
      clock.AdvanceTo(from + i * 0.1 + 0.05);
      alphas.push_back(view.Visible() ? view.Alpha() : 0.0f);
    }
    return alphas;
  }

  FakeClock clock;
  FakeFunctionTextView view;
  // Declared after the clock and the view it is built on, so it is destroyed first and can still
  // stop its timer.
  OverlayWindow overlay{clock, view};
};

TEST_F(OverlayTest, StartsHidden) {
  EXPECT_FALSE(view.Visible());
  EXPECT_EQ(clock.ActiveTimers(), 0u);
}

TEST_F(OverlayTest, FullyVisibleForOneSecondThenFadesAndHidesAtTwo) {
  overlay.ShowStr("Copy");
  EXPECT_TRUE(view.Visible());
  EXPECT_EQ(view.Text(), "Copy");
  EXPECT_FLOAT_EQ(view.Alpha(), 1.0f);
  // Ten ticks at full alpha, then 0.1 less per tick: tick 11 gives 0.9 and tick 19 gives 0.1. At
  // tick 20 the view is hidden, which the helper reports as 0.
  const std::vector<float> expected = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f,
                                       0.4f, 0.3f, 0.2f, 0.1f, 0};
  const std::vector<float> alphas = AlphaAfterEachTick(0, 20);
  ASSERT_EQ(alphas.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(alphas[i], expected[i]) << "tick " << i + 1;
  EXPECT_EQ(clock.ActiveTimers(), 0u);
}

TEST_F(OverlayTest, ASecondTextHalfASecondLaterGetsItsOwnFullTwoSeconds) {
  overlay.ShowStr("Copy");
  clock.AdvanceTo(0.5);
  overlay.ShowStr("Paste");
  EXPECT_EQ(view.Text(), "Paste");
  // The restart replaces the running timer. A second one beside it would keep the first text's
  // schedule alive.
  EXPECT_EQ(clock.ActiveTimers(), 1u);

  clock.AdvanceTo(2.05);  // the first text would have gone
  EXPECT_TRUE(view.Visible());
  // Time counts from the second text at 0.5, so 2.05 is 1.55 into it: 15 ticks, five of them
  // fading, leave 0.5. At 2.45 it is 19 ticks and 0.1, and at 2.55 the twentieth has hidden it.
  EXPECT_FLOAT_EQ(view.Alpha(), 0.5f);
  clock.AdvanceTo(2.45);
  EXPECT_TRUE(view.Visible());
  EXPECT_FLOAT_EQ(view.Alpha(), 0.1f);
  clock.AdvanceTo(2.55);
  EXPECT_FALSE(view.Visible());
}

TEST_F(OverlayTest, ARestartDuringTheFadeIsFullyVisibleAgain) {
  overlay.ShowStr("Copy");
  clock.AdvanceTo(1.55);
  EXPECT_FLOAT_EQ(view.Alpha(), 0.5f);
  overlay.ShowStr("Copy");
  // The alpha is back at once, before the clock moves again.
  EXPECT_FLOAT_EQ(view.Alpha(), 1.0f);
  EXPECT_TRUE(view.Visible());
}

TEST_F(OverlayTest, StyleIsPassedToTheView) {
  overlay.setStrInfo(RGBAColor{0.2f, 0.4f, 0.6f, 0.8f}, 60);
  EXPECT_EQ(view.Color(), (RGBAColor{0.2f, 0.4f, 0.6f, 0.8f}));
  EXPECT_EQ(view.Size(), 60);
}

TEST_F(OverlayTest, GoingAwayStopsTheTimer) {
  {
    // The inner scope destroys the window while its timer is running; the clock outlives it.
    FakeFunctionTextView other;
    OverlayWindow shortLived(clock, other);
    shortLived.ShowStr("x");
    EXPECT_EQ(clock.ActiveTimers(), 1u);
  }
  EXPECT_EQ(clock.ActiveTimers(), 0u);
  // Moves past the whole display time, so a callback left on the clock would run into the
  // destroyed window.
  clock.AdvanceBy(5);
}

class ShowDPIPanelTest : public ::testing::Test {
 protected:
  FakeClock clock;
  FakeResolutionView view;
  ShowDPIPanel panel{clock, view};
};

TEST_F(ShowDPIPanelTest, ShowsTheValueForOneSecond) {
  panel.ShowDPI(800);
  EXPECT_TRUE(view.Visible());
  EXPECT_EQ(view.Text(), "800");
  clock.AdvanceTo(0.95);
  EXPECT_TRUE(view.Visible());
  clock.AdvanceTo(1.05);
  EXPECT_FALSE(view.Visible());
  EXPECT_EQ(clock.ActiveTimers(), 0u);
}

TEST_F(ShowDPIPanelTest, ASecondValueRestartsTheSecond) {
  panel.ShowDPI(800);
  clock.AdvanceTo(0.3);
  panel.ShowDPI(1600);
  EXPECT_EQ(view.Text(), "1600");
  EXPECT_EQ(clock.ActiveTimers(), 1u);
  // Restarted at 0.3, the value is due to go at 1.3, so it is still there at 1.25 and gone at
  // 1.35.
  clock.AdvanceTo(1.25);
  EXPECT_TRUE(view.Visible());
  EXPECT_EQ(view.Text(), "1600");
  clock.AdvanceTo(1.35);
  EXPECT_FALSE(view.Visible());
}

TEST_F(ShowDPIPanelTest, AValueAfterThePanelWentIsShownAgain) {
  panel.ShowDPI(-400);
  clock.AdvanceTo(2);
  panel.ShowDPI(2000);
  EXPECT_TRUE(view.Visible());
  EXPECT_EQ(view.Shown(), (std::vector<std::string>{"-400", "2000"}));
  clock.AdvanceTo(3.05);
  EXPECT_FALSE(view.Visible());
}

// The same timing reached through forwarded functions.
using ControllerTimingTest = ControllerFixture;

// Copy starts at 0 and Paste at 0.5, so the text goes at 2.5. The resolution restarts at 0.8 and
// goes at 1.8. The checks sit 0.05 either side of each end.
TEST_F(ControllerTimingTest, ForwardedFunctionsDriveBothWindows) {
  Start();
  Send("Office", "Copy");
  ports.clock.AdvanceTo(0.5);
  Send("Office", "Paste");
  Send("Mouse", "ShowDPI", "800");
  ports.clock.AdvanceTo(0.8);
  Send("Mouse", "ShowDPI", "1600");
  ports.clock.AdvanceTo(1.75);
  EXPECT_TRUE(resolution.Visible());
  EXPECT_EQ(resolution.Text(), "1600");
  ports.clock.AdvanceTo(1.85);
  EXPECT_FALSE(resolution.Visible());
  ports.clock.AdvanceTo(2.45);
  EXPECT_TRUE(text.Visible());
  EXPECT_EQ(text.Text(), "Paste");
  ports.clock.AdvanceTo(2.55);
  EXPECT_FALSE(text.Visible());
}

}  // namespace
