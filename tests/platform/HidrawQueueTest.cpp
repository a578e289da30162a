#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "DescriptorFixture.h"
#include "FakeFdWatcher.h"
#include "HidReportDescriptorParser.h"
#include "HidrawQueue.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A hidraw node stand-in: a packet socket pair hands over one report per read, as hidraw
// does. The test writes reports into one end; the queue reads the other.
class HidrawQueueTest : public ::testing::Test {
 protected:
  HidrawQueueTest() {
    int fds[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK, 0, fds), 0);
    node = std::make_shared<UniqueFd>(fds[0]);
    device.Reset(fds[1]);
    descriptor = std::make_shared<HidReportDescriptor>(
        HidReportDescriptorParser::Parse(LoadDescriptor("tablet-1234-0010.hex")));
  }

  std::unique_ptr<HidrawQueue> MakeQueue(uint32_t depth, const std::vector<uint32_t>& cookies) {
    auto queue = std::make_unique<HidrawQueue>(watcher, std::vector<HidrawSource>{{node, descriptor}});
    EXPECT_TRUE(queue->Create(depth));
    for (uint32_t c : cookies) EXPECT_TRUE(queue->AddElement(c));
    queue->SetCallback([this] { ++wakeUps; });
    EXPECT_TRUE(queue->Start());
    return queue;
  }

  void Send(const Bytes& report) { ASSERT_EQ(::write(device.Get(), report.data(), report.size()), ssize_t(report.size())); }

  std::vector<HidValue> Drain(HidQueue& queue) {
    std::vector<HidValue> values;
    HidValue v;
    while (queue.GetNextEvent(v)) values.push_back(v);
    return values;
  }

  // Cookies of the pen report's elements at positions 1..7.
  std::vector<uint32_t> PenCookies() const {
    std::vector<uint32_t> cookies;
    for (size_t k = 1; k < 8; ++k) cookies.push_back(descriptor->elements[0].children[0].children[k].cookie);
    return cookies;
  }

  FakeFdWatcher watcher;
  std::shared_ptr<UniqueFd> node;
  UniqueFd device;
  std::shared_ptr<HidReportDescriptor> descriptor;
  int wakeUps = 0;
};

TEST_F(HidrawQueueTest, ABatchOfReportsWakesOnceWithEveryValueOfTheAddedCookies) {
  const std::vector<uint32_t> pen = PenCookies();
  auto queue = MakeQueue(100, pen);
  ASSERT_TRUE(watcher.Watching(node->Get()));
  Send({0x02, 0xAA, 0x80, 0x10, 0x00, 0x20, 0x00, 0x05, 0x00});
  Send({0x02, 0xAA, 0x80, 0x11, 0x00, 0x20, 0x00, 0x05, 0x00});  // unchanged values come again
  Send({0x03, 0xAA, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});  // board: no cookie added
  watcher.Fire(node->Get());
  EXPECT_EQ(wakeUps, 1);
  std::vector<HidValue> values = Drain(*queue);
  ASSERT_EQ(values.size(), 14u);
  EXPECT_EQ(values[0].cookie, pen[0]);
  EXPECT_EQ(values[0].value, 0x80);
  EXPECT_EQ(values[1].value, 0x10);
  EXPECT_EQ(values[8].value, 0x11);
  EXPECT_EQ(values[13].cookie, pen[6]);
}

TEST_F(HidrawQueueTest, ReportsWithNothingWantedDoNotWake) {
  auto queue = MakeQueue(100, PenCookies());
  Send({0x04, 0, 1, 2, 3, 4, 5, 6, 7});  // tablet mouse
  Send({0x09, 0, 1, 2, 3, 4, 5, 6, 7});  // no such report
  Send({0x09, 0});
  watcher.Fire(node->Get());
  EXPECT_EQ(wakeUps, 0);
  EXPECT_TRUE(Drain(*queue).empty());
  // Counted by report ID, for an owner that says what it did not take.
  EXPECT_EQ(queue->SkippedReports(0x04), 1u);
  EXPECT_EQ(queue->SkippedReports(0x09), 2u);
  EXPECT_EQ(queue->SkippedReports(0x02), 0u);
}

TEST_F(HidrawQueueTest, AFullQueueWaitsForTheOwnerBeforeReadingOn) {
  auto queue = MakeQueue(10, PenCookies());  // room for one pen report at a time
  for (uint8_t i = 1; i <= 3; ++i) Send({0x02, 0, i, 0, 0, 0, 0, 0, 0});
  watcher.Fire(node->Get());
  std::vector<HidValue> first = Drain(*queue);
  ASSERT_EQ(first.size(), 7u);
  EXPECT_EQ(first[0].value, 1);
  watcher.Fire(node->Get());
  watcher.Fire(node->Get());
  // Nothing drained in between: the third report is read and loses what does not fit.
  std::vector<HidValue> rest = Drain(*queue);
  ASSERT_EQ(rest.size(), 10u);
  EXPECT_EQ(rest[0].value, 2);
  EXPECT_EQ(rest[7].value, 3);
  EXPECT_EQ(wakeUps, 3);
  EXPECT_EQ(queue->SkippedReports(0x02), 0u);  // wanted, only cut short
}

TEST_F(HidrawQueueTest, ANodeThatGoesAwayIsNoLongerWatched) {
  auto queue = MakeQueue(100, PenCookies());
  device.Reset();  // the device is gone: reads now end
  watcher.Fire(node->Get());
  EXPECT_FALSE(watcher.Watching(node->Get()));
  EXPECT_EQ(wakeUps, 0);
}

TEST_F(HidrawQueueTest, StopAndDestructionUnwatch) {
  auto queue = MakeQueue(100, PenCookies());
  queue->Stop();
  EXPECT_FALSE(watcher.Watching(node->Get()));
  EXPECT_TRUE(queue->Start());
  EXPECT_TRUE(watcher.Watching(node->Get()));
  queue.reset();
  EXPECT_EQ(watcher.Count(), 0u);
}

TEST_F(HidrawQueueTest, TheCallbackMayDestroyItsQueue) {
  auto queue = MakeQueue(100, PenCookies());
  queue->SetCallback([&] {
    ++wakeUps;
    queue.reset();
  });
  Send({0x02, 0, 1, 2, 3, 4, 5, 6, 7});
  watcher.Fire(node->Get());
  EXPECT_EQ(wakeUps, 1);
  EXPECT_EQ(queue, nullptr);
  EXPECT_EQ(watcher.Count(), 0u);
}

TEST_F(HidrawQueueTest, SetUpMistakesAnswerNo) {
  HidrawQueue queue(watcher, {{node, descriptor}});
  EXPECT_FALSE(queue.Start());  // not created
  EXPECT_FALSE(queue.Create(0));
  EXPECT_FALSE(queue.AddElement(0));
  HidValue v;
  EXPECT_FALSE(queue.GetNextEvent(v));

  HidrawQueue empty(watcher, {});
  EXPECT_TRUE(empty.Create(100));
  EXPECT_FALSE(empty.Start());  // nothing to read
}

}  // namespace
