#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DIController.h"
#include "FakeClock.h"
#include "FakeDisplays.h"
#include "FakeEventPoster.h"
#include "FakeFdWatcher.h"
#include "FakeFrontApplication.h"
#include "FakeKeyPoster.h"
#include "FakeLog.h"
#include "FakeNotificationCenter.h"
#include "FakeSystemEvents.h"
#include "FakeUsbHost.h"
#include "HidReportDescriptorParser.h"
#include "Replay.h"
#include "TabletRecorder.h"
#include "TestFolder.h"
#include "Trace.h"
#include "platform/DescriptorFixture.h"
#include "platform/SocketHidDevice.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint32_t kTablet = 0x100;
constexpr uint32_t kOther = 0x200;
constexpr uint32_t kSketch = 0x534B5443;  // 'SKTC'

// The made-up tablet's descriptor with its command report under the catalogue's ID (7).
std::shared_ptr<const HidReportDescriptor> TabletDescriptor() {
  Bytes bytes = LoadDescriptor("tablet-1234-0010.hex");
  for (size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == 0x85 && bytes[i + 1] == 0x06) bytes[i + 1] = 0x07;
  return std::make_shared<HidReportDescriptor>(HidReportDescriptorParser::Parse(bytes));
}

struct Step {
  double time;
  Bytes report;  // empty: the tablet is unplugged
};

// What a user did: hover in, draw, press a board button, move the tablet mouse, switch a
// touch strip's mode, send a report the catalogue does not know, and pull the cable.
const std::vector<Step> kSession = {
    {0.500, {0x02, 0x00, 0x80, 0x20, 0x4e, 0x98, 0x3a, 0x00, 0x00}},
    {0.520, {0x02, 0x00, 0x81, 0x30, 0x4e, 0xa0, 0x3a, 0x2c, 0x01}},
    {0.540, {0x02, 0x00, 0x81, 0x40, 0x4e, 0xa8, 0x3a, 0x40, 0x01}},
    {0.560, {0x02, 0x00, 0x80, 0x50, 0x4e, 0xb0, 0x3a, 0x00, 0x00}},
    {0.700, {0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {0.800, {0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {1.000, {0x09, 0x55, 0x55}},
    {1.300, {0x04, 0x00, 0x80, 0x10, 0x27, 0x10, 0x27, 0x00, 0x00}},
    {1.320, {0x04, 0x00, 0x81, 0x20, 0x27, 0x10, 0x27, 0x00, 0x00}},
    {1.340, {0x04, 0x00, 0x80, 0x20, 0x27, 0x10, 0x27, 0x01, 0x00}},
    {1.500, {0x07, 0x00, 0x02, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00}},
    {2.000, {}},
};

class TabletRecorderTest : public ::testing::Test {
 protected:
  TabletRecorderTest() : usb(watcher) {
    root.CopyShippedData();
    displays.SetDisplays({CGRectF{0, 0, 1920, 1080}, CGRectF{1920, 0, 1280, 1024}});
    front.Set("com.example.Sketch", kSketch);
  }

  Locations Where() const { return Locations(root.File("Applications"), root.File("home"), root.File("Resources")); }

  // Records the steps (each report read on its own wake-up) into a trace file; answers its text.
  std::string Record(const std::vector<Step>& steps, SocketHidDevice& node, uint32_t location = kTablet) {
    const std::string path = root.File("session.trace");
    TraceWriter out(UniqueFd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)));
    {
      TabletRecorder recorder(TabletRecorder::Sources{clock, usb, displays, front},
                              TabletRecorder::Options{Where(), "1.2.3", "2026-12-16 12:00:00 UTC", {}}, out);
      std::string error;
      EXPECT_TRUE(recorder.Start(error)) << error;
      for (const Step& s : steps) {
        clock.AdvanceTo(s.time);
        if (s.report.empty()) {
          usb.Unplug(location);
          continue;
        }
        EXPECT_TRUE(node.Send(s.report));
        watcher.Fire(node.Node());
      }
      recorder.Stop();
    }
    return TestFolder::Read(path);
  }

  static std::vector<std::string> Lines(const std::string& text, bool comments) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
      if ((line.rfind("#", 0) == 0) == comments) out.push_back(line);
    return out;
  }

  TestFolder root;
  FakeClock clock;
  FakeFdWatcher watcher;
  SocketUsbHost usb;
  FakeDisplays displays;
  FakeFrontApplication front;
};

TEST_F(TabletRecorderTest, RecordsEveryKindAsTheAgentsRawBufferAndNothingOfOtherDevices) {
  SocketHidDevice& tablet = usb.Add({kTablet, 0x1234, 0x0010, 0x100}, TabletDescriptor());
  SocketHidDevice& other = usb.Add({kOther, 0x9999, 0x0001, 0x100}, TabletDescriptor());
  const std::string text = Record(kSession, tablet);
  EXPECT_FALSE(watcher.Watching(other.Node()));

  const std::vector<std::string> expected = {
      "display 0 0 1920 1080",
      "display 1920 0 1280 1024",
      "front com.example.Sketch 'SKTC'",
      "0.000 plug 0x1234 0x10 0x100",
      "0.500 pen 0x100 80 20 4e 98 3a 00 00",
      "0.520 pen 0x100 81 30 4e a0 3a 2c 01",
      "0.540 pen 0x100 81 40 4e a8 3a 40 01",
      "0.560 pen 0x100 80 50 4e b0 3a 00 00",
      "0.700 board 0x100 01 00 00 00 00 00 00",
      "0.800 board 0x100 00 00 00 00 00 00 00",
      "1.300 tmouse 0x100 80 10 27 10 27 00 00",
      "1.320 tmouse 0x100 81 20 27 10 27 00 00",
      "1.340 tmouse 0x100 80 20 27 10 27 01 00",
      "1.500 command 0x100 02 01 02 00 00 00 00",
      "2.000 unplug 0x100",
  };
  EXPECT_EQ(Lines(text, false), expected);

  const std::vector<std::string> comments = Lines(text, true);
  auto has = [&comments](const std::string& part) {
    return std::any_of(comments.begin(), comments.end(),
                       [&part](const std::string& c) { return c.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("2026-12-16 12:00:00 UTC"));
  EXPECT_TRUE(has("1.2.3"));
  EXPECT_TRUE(has("0x1234:0x10 Borvale Slate 10"));
  EXPECT_FALSE(has("0x9999"));
  EXPECT_TRUE(has("skipped 1 report(s) of report ID 9 from 0x100"));
  EXPECT_TRUE(has("end of recording at 2.000: 10 report line(s)"));

  std::string error;
  EXPECT_TRUE(Trace::Parse(text, error)) << error;
}

TEST_F(TabletRecorderTest, ATabletPluggedLaterAndTheDesktopsChangesAreTimedLines) {
  const std::string path = root.File("later.trace");
  TraceWriter out(UniqueFd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)));
  {
    TabletRecorder recorder(TabletRecorder::Sources{clock, usb, displays, front},
                            TabletRecorder::Options{Where(), "1.2.3", "today", {}}, out);
    std::string error;
    ASSERT_TRUE(recorder.Start(error)) << error;
    clock.AdvanceTo(0.5);
    SocketHidDevice& tablet = usb.Add({kTablet, 0x1234, 0x0010, 0x100}, TabletDescriptor());
    front.Set("org.example.Word Processor", 0);  // not one token: written as unknown
    clock.AdvanceTo(1.0);
    front.Set("org.example.Writer", 0x01020304);  // a creator code that is not text
    clock.AdvanceTo(2.0);
    front.SetNone();
    clock.AdvanceTo(3.0);
    displays.ChangeDisplays({CGRectF{0, 0, 2560, 1440.5f}});
    tablet.Send({0x02, 0x00, 0x80, 0x20, 0x4e, 0x98, 0x3a, 0x00, 0x00});
    watcher.Fire(tablet.Node());
    recorder.Stop();
  }
  const std::string text = TestFolder::Read(path);
  const std::vector<std::string> expected = {
      "display 0 0 1920 1080",   "display 1920 0 1280 1024",
      "front com.example.Sketch 'SKTC'",
      "0.500 plug 0x1234 0x10 0x100",
      "1.000 front none",
      "2.000 front org.example.Writer 0x1020304",
      "3.000 front none",
      "3.000 displays 0 0 2560 1440.5",
      "3.000 pen 0x100 80 20 4e 98 3a 00 00",
  };
  EXPECT_EQ(Lines(text, false), expected);
  std::string error;
  EXPECT_TRUE(Trace::Parse(text, error)) << error;
}

TEST_F(TabletRecorderTest, ATabletWithoutHidServiceIsPluggedWithoutInput) {
  usb.Plug({kTablet, 0x1234, 0x0010, 0x100}, std::nullopt);
  SocketHidDevice unused(watcher, TabletDescriptor());
  const std::string text = Record({{1.0, {}}}, unused);
  const std::vector<std::string> lines = Lines(text, false);
  EXPECT_EQ(lines, (std::vector<std::string>{"display 0 0 1920 1080", "display 1920 0 1280 1024",
                                             "front com.example.Sketch 'SKTC'", "0.000 plug 0x1234 0x10 0x100 nohid",
                                             "1.000 unplug 0x100"}));
}

// The same reports fed to the agent directly over the same reading code give the events that
// the recorded trace gives in the replay tool.
TEST_F(TabletRecorderTest, ARecordedSessionReplaysAsTheAgentSawIt) {
  const std::string text =
      Record(kSession, usb.Add({kTablet, 0x1234, 0x0010, 0x100}, TabletDescriptor()));

  std::vector<std::string> direct;
  {
    FakeClock agentClock;
    FakeFdWatcher agentWatcher;
    SocketUsbHost agentUsb(agentWatcher);
    SocketHidDevice& node = agentUsb.Add({kTablet, 0x1234, 0x0010, 0x100}, TabletDescriptor());
    FakeLog log;
    FakeNotificationCenter notifications;
    FakeEventPoster events;
    FakeKeyPoster keys;
    FakeSystemEvents system;
    events.SetPointer(960, 540);  // where the replay puts it: the main display's centre
    events.SetObserver([&](const PostedEvent& e) { direct.push_back(Replay::EventJson(agentClock.Now(), e)); },
                       false);
    AgentPlatform platform{agentClock, log, notifications, agentUsb, events, keys, displays, front, system, Where()};
    DIController agent(platform);
    agent.awakeFromNib();
    for (const Step& s : kSession) {
      agentClock.AdvanceTo(s.time);
      if (s.report.empty()) {
        agentUsb.Unplug(kTablet);
        continue;
      }
      ASSERT_TRUE(node.Send(s.report));
      agentWatcher.Fire(node.Node());
    }
    agent.applicationWillTerminate();
  }
  ASSERT_GT(direct.size(), 10u);

  std::string error;
  auto trace = Trace::Parse(text, error);
  ASSERT_TRUE(trace) << error;
  TestFolder replayRoot;
  replayRoot.CopyShippedData();
  std::ostringstream out;
  Replay(replayRoot.Path(), out).Run(*trace);
  std::vector<std::string> replayed;
  for (const std::string& line : Lines(out.str(), false))
    if (line.find("\"kind\":\"event\"") != std::string::npos) replayed.push_back(line);
  EXPECT_EQ(replayed, direct);
}

// The program itself: a signal ends it between lines, never inside one, so the trace it
// leaves is complete and parses.
TEST(TabletRecordProgram, ASignalLeavesACompleteTrace) {
  for (int signo : {SIGTERM, SIGINT}) {
    TestFolder root;
    root.CopyShippedData();
    const std::string path = root.File("signal.trace");
    int err[2];
    ASSERT_EQ(::pipe2(err, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    const std::string program = std::string(SUITE_BIN_DIR) + "/tablet-record";
    std::vector<std::string> args = {program, "--root", root.Path(), path};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string platform = "QT_QPA_PLATFORM=offscreen";
    char* envp[] = {platform.data(), nullptr};  // no desktop: no display, no front application
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(err[1]);
    // Its word that it records: the opening lines are written by then.
    std::string said;
    char buffer[256];
    while (said.find("recording to") == std::string::npos) {
      const ssize_t n = ::read(err[0], buffer, sizeof buffer);
      if (n <= 0) break;
      said.append(buffer, static_cast<size_t>(n));
    }
    ASSERT_NE(said.find("recording to"), std::string::npos) << said;
    ASSERT_EQ(::kill(pid, signo), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(err[0]);
    ASSERT_TRUE(WIFEXITED(status)) << signo;
    EXPECT_EQ(WEXITSTATUS(status), 0) << signo;

    const std::string text = TestFolder::Read(path);
    std::string error;
    EXPECT_TRUE(Trace::Parse(text, error)) << error;
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text.find("# end of recording at "), std::string::npos) << text;
    EXPECT_NE(text.find("\nfront none\n"), std::string::npos) << text;
  }
}

// Runs tablet-record without a desktop and answers its exit status and what it said.
std::pair<int, std::string> RunRecord(std::vector<std::string> args) {
  int err[2];
  EXPECT_EQ(::pipe2(err, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  const std::string program = std::string(SUITE_BIN_DIR) + "/tablet-record";
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string platform = "QT_QPA_PLATFORM=offscreen";
  char* envp[] = {platform.data(), nullptr};
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(err[1]);
  std::string said;
  char buffer[256];
  for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
  ::close(err[0]);
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status), said};
}

// What is at the output path is looked at before anything is written, and only a regular
// file is written; an existing one keeps its content until the recording starts.
TEST(TabletRecordProgram, TheOutputIsARegularFileEmptiedOnlyOnceRecordingStarts) {
  TestFolder root;
  root.CopyShippedData();
  const std::string precious = root.Write("precious", "keep me\n");
  std::filesystem::create_symlink(precious, root.File("link.trace"));
  std::filesystem::create_symlink(root.File("created-elsewhere"), root.File("dangling.trace"));
  ASSERT_EQ(::mkfifo(root.File("fifo.trace").c_str(), 0600), 0);
  std::filesystem::create_directories(root.File("folder.trace"));
  // A bounded run: without the checks none of these would end otherwise.
  for (const char* name : {"link.trace", "dangling.trace", "fifo.trace", "folder.trace"}) {
    const auto [code, said] = RunRecord({"--root", root.Path(), "--duration", "1", root.File(name)});
    EXPECT_EQ(code, 2) << name << ": " << said;
    EXPECT_NE(said.find("cannot write " + root.File(name)), std::string::npos) << said;
  }
  EXPECT_EQ(TestFolder::Read(precious), "keep me\n");
  EXPECT_FALSE(std::filesystem::exists(root.File("created-elsewhere")));
  EXPECT_TRUE(std::filesystem::is_symlink(root.File("link.trace")));

  // A recording that does not start (no catalogue under this root) leaves the file as it was.
  TestFolder empty;
  const auto [code, said] = RunRecord({"--root", empty.Path(), "--duration", "1", precious});
  EXPECT_EQ(code, 1) << said;
  EXPECT_EQ(TestFolder::Read(precious), "keep me\n");
}

TEST(TabletRecordProgram, ADurationBeyondTheTimersRangeIsRefused) {
  TestFolder root;
  root.CopyShippedData();
  for (const char* duration : {"2147484", "3000000", "1e7", "0", "-1", "nan"}) {
    const auto [code, said] = RunRecord({"--root", root.Path(), "--duration", duration, root.File("out.trace")});
    EXPECT_EQ(code, 2) << duration;
    EXPECT_NE(said.find("usage:"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(root.File("out.trace"))) << duration;
  }
}

}  // namespace
