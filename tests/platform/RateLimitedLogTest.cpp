#include <gtest/gtest.h>

#include "FakeClock.h"
#include "FakeLog.h"
#include "RateLimitedLog.h"

TEST(RateLimitedLog, FloodGetsBurstThenOneSummaryPerInterval) {
  FakeClock clock;
  FakeLog log;
  {
    RateLimitedLog limited(log, clock, "bad notifications", 3, 60);
    for (int i = 0; i < 1000; ++i) limited.Write(Log::Sink::System, "line " + std::to_string(i));
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[2].text, "line 2");

    clock.AdvanceBy(60);
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[3].text, "bad notifications: 997 more such lines suppressed in the last 60 s");

    // The flood goes on: a fresh burst, then counting again.
    for (int i = 0; i < 10; ++i) limited.Write(Log::Sink::System, "again");
    EXPECT_EQ(log.Lines().size(), 7u);
    clock.AdvanceBy(30);
    EXPECT_EQ(log.Lines().size(), 7u);
    limited.Write(Log::Sink::System, "late");
    EXPECT_EQ(log.Lines().size(), 7u);
  }
  // The count pending at destruction is written, and the timer is gone.
  ASSERT_EQ(log.Lines().size(), 8u);
  EXPECT_EQ(log.Lines()[7].text, "bad notifications: 8 more such lines suppressed");
  EXPECT_EQ(clock.ActiveTimers(), 0u);
}

TEST(RateLimitedLog, QuietSenderIsNeverSummarised) {
  FakeClock clock;
  FakeLog log;
  RateLimitedLog limited(log, clock, "x", 2, 10);
  for (int i = 0; i < 5; ++i) {
    limited.Write(Log::Sink::Err, "one");
    clock.AdvanceBy(11);
  }
  EXPECT_EQ(log.Lines().size(), 5u);
  EXPECT_EQ(clock.ActiveTimers(), 0u);
}
