#include <gtest/gtest.h>

#include "CommandBar.h"
#include "FakeClock.h"
#include "FakeLog.h"
#include "RecordingViews.h"

namespace {

using settings::CommandBar;

class CommandBarTest : public ::testing::Test {
 protected:
  CommandBarTest() {
    bar.Configure({[this] {
                     ++saves;
                     return saveWorks;
                   },
                   [this] { ++notifies; }, [this] { ++defaults; }, {}, {}});
  }
  // One tick of the busy timer.
  void Tick() { clock.AdvanceBy(CommandBar::kTickSeconds); }

  FakeClock clock;
  FakeLog log;
  RecordingCommandBarView view;
  int quits = 0, saves = 0, notifies = 0, defaults = 0;
  bool saveWorks = true;
  CommandBar bar{clock, log, view, [this] { ++quits; }};
};

TEST_F(CommandBarTest, ApplySavesNotifiesAndRunsTheBusyPeriodOfSixteenTicks) {
  bar.OnApply();
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(notifies, 1);
  EXPECT_FALSE(view.enabled);
  EXPECT_TRUE(view.visible);
  EXPECT_FALSE(view.failure);
  for (int tick = 1; tick <= 15; ++tick) {
    Tick();
    EXPECT_FALSE(view.enabled) << tick;
  }
  EXPECT_EQ(view.values, (std::vector<int>{0, 6, 13, 20, 26, 33, 40, 46, 53, 60, 66, 73, 80, 86, 93, 100}));
  Tick();
  EXPECT_TRUE(view.enabled);
  EXPECT_FALSE(view.visible);
  EXPECT_FALSE(bar.IsBusy());
  EXPECT_EQ(clock.ActiveTimers(), 0u);
  EXPECT_EQ(quits, 0);
}

TEST_F(CommandBarTest, OkQuitsOnlyWhenTheBusyPeriodEnds) {
  bar.OnOk();
  EXPECT_EQ(bar.GetTimerState(), 1);
  for (int tick = 1; tick <= 15; ++tick) Tick();
  EXPECT_EQ(quits, 0);
  Tick();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(bar.GetTimerState(), 0);
}

TEST_F(CommandBarTest, AFailedSaveIsNotSuccess) {
  saveWorks = false;
  for (void (CommandBar::*command)() : {&CommandBar::OnApply, &CommandBar::OnOk}) {
    (bar.*command)();
    EXPECT_EQ(notifies, 0);
    EXPECT_FALSE(bar.IsBusy());
    EXPECT_TRUE(view.enabled);
    EXPECT_TRUE(view.failure);
    EXPECT_EQ(view.status, "The settings could not be saved.");
  }
  clock.AdvanceBy(10);
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(bar.GetTimerState(), 0);
  // The next save that works clears the failure.
  saveWorks = true;
  bar.OnApply();
  EXPECT_FALSE(view.failure);
  EXPECT_EQ(notifies, 1);
}

TEST_F(CommandBarTest, CancelQuitsAtOnceWithoutSaving) {
  bar.OnCancel();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(saves, 0);
}

TEST_F(CommandBarTest, DefaultChangesMemoryOnlyAndRunsTheBusyPeriod) {
  bar.OnDefault();
  EXPECT_EQ(defaults, 1);
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(bar.IsBusy());
  // Commands are disabled meanwhile; one that arrives anyway does nothing.
  bar.OnApply();
  EXPECT_EQ(saves, 0);
  for (int tick = 0; tick < 16; ++tick) Tick();
  EXPECT_FALSE(bar.IsBusy());
  EXPECT_EQ(quits, 0);
}

TEST_F(CommandBarTest, DestroyingABusyBarStopsItsTimer) {
  {
    RecordingCommandBarView other;
    CommandBar shortLived(clock, log, other, [] {});
    shortLived.Configure({[] { return true; }, {}, {}, {}, {}});
    shortLived.OnApply();
    EXPECT_EQ(clock.ActiveTimers(), 1u);
  }
  EXPECT_EQ(clock.ActiveTimers(), 0u);
  clock.AdvanceBy(5);
}

}  // namespace

namespace {

// A bar over a one-value document: what Apply would write is {"Value": value}.
class CommandBarChangesTest : public ::testing::Test {
 public:
  CommandBarChangesTest() {
    bar.Configure({[this] {
                     if (!saveWorks) return false;
                     stored = value;
                     return true;
                   },
                   [this] { ++notifies; }, [this] { value = 1; },
                   [this] {
                     PlistDict dict;
                     dict.emplace("Value", PlistValue(int64_t{value}));
                     return dict;
                   },
                   [this] { return saveWorks ? std::string() : std::string("/home/ann/Pen.xml is read-only"); }});
    bar.MarkSaved();
  }

  FakeClock clock;
  FakeLog log;
  RecordingCommandBarView view;
  CommandBar bar{clock, log, view, [] {}};
  int value = 5, stored = 5, notifies = 0;
  bool saveWorks = true;
};

TEST_F(CommandBarChangesTest, ChangedMeansDifferentFromWhatWasLoadedOrLastSaved) {
  struct Step {
    const char* what;
    std::function<void(CommandBarChangesTest&)> act;
    bool changed;
  };
  const Step steps[] = {
      {"as loaded", [](CommandBarChangesTest&) {}, false},
      {"edited", [](CommandBarChangesTest& t) { t.value = 7; }, true},
      {"edited back", [](CommandBarChangesTest& t) { t.value = 5; }, false},
      {"Default", [](CommandBarChangesTest& t) { t.bar.OnDefault(); }, true},
      {"saved", [](CommandBarChangesTest& t) { t.bar.StopTimer(), t.bar.OnApply(); }, false},
      {"edited after the save", [](CommandBarChangesTest& t) { t.value = 9; }, true},
  };
  for (const Step& step : steps) {
    step.act(*this);
    EXPECT_EQ(bar.HasUnsavedChanges(), step.changed) << step.what;
  }
}

TEST_F(CommandBarChangesTest, SavingBeforeClosingWritesOnlyWhatChangedAndSaysWhyItCouldNot) {
  EXPECT_TRUE(bar.SaveBeforeClosing());
  EXPECT_EQ(notifies, 0);
  value = 7;
  saveWorks = false;
  EXPECT_FALSE(bar.SaveBeforeClosing());
  EXPECT_TRUE(view.failure);
  EXPECT_EQ(view.status, "The settings could not be saved. /home/ann/Pen.xml is read-only.");
  EXPECT_TRUE(bar.HasUnsavedChanges());
  saveWorks = true;
  EXPECT_TRUE(bar.SaveBeforeClosing());
  EXPECT_EQ(stored, 7);
  EXPECT_EQ(notifies, 1);
  EXPECT_FALSE(bar.IsBusy());  // closing: no busy period
  EXPECT_FALSE(bar.HasUnsavedChanges());
}

}  // namespace
