/*
 * Checks the walk that brings a named program to the front. It begins at the front process,
 * follows the process list with wrap-around, skips background processes and stops at the first
 * match or after one round. The fake list records what was brought forward and how often process
 * information was read.
 */
#include <gtest/gtest.h>

#include "FakeLog.h"
#include "FakeProcessList.h"
#include "PostKeyChord.h"

namespace {

using Id = ProcessList::ProcessId;

class ProcessWalkTest : public ::testing::Test {
 protected:
  FakeProcessList processes;
  FakeLog log;
};

TEST_F(ProcessWalkTest, WrapsPastTheEndAndSkipsBackgroundProcessesOfTheSameName) {
  const Id finder = processes.Add("Finder");
  processes.Add("Safari");
  const Id mail = processes.Add("Mail");
  // Starting from Mail, this helper comes up before the real Finder does, so matching by name
  // alone would pick the wrong process.
  processes.Add("Finder", true);  // a background helper with the same name
  processes.SetFront(mail);
  getProcessToFront(processes, log, "Finder");
  EXPECT_EQ(processes.BroughtToFront(), std::vector<Id>{finder});
  EXPECT_EQ(processes.Front(), finder);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ProcessWalkTest, StopsAfterOneRoundWhenTheTargetDoesNotRun) {
  processes.Add("Safari");
  const Id mail = processes.Add("Mail");
  processes.Add("Dock", true);
  processes.SetFront(mail);
  getProcessToFront(processes, log, "Finder");
  EXPECT_TRUE(processes.BroughtToFront().empty());
  EXPECT_EQ(processes.Front(), mail);
}

TEST_F(ProcessWalkTest, OnlyThisProgramAndBackgroundProcessesChangeNothing) {
  processes.Add("loginwindow", true);
  // The front process is the only one in the foreground, so the walk comes back to where it began
  // without finding a target.
  const Id self = processes.Add("T_ActionHost");
  processes.Add("SystemUIServer", true);
  processes.SetFront(self);
  getProcessToFront(processes, log, "Finder");
  EXPECT_TRUE(processes.BroughtToFront().empty());
}

TEST_F(ProcessWalkTest, OnlyBackgroundProcessesEndTheWalkAfterOneRound) {
  processes.Add("loginwindow", true);
  const Id dock = processes.Add("Dock", true);
  processes.Add("SystemUIServer", true);
  processes.SetFront(dock);
  getProcessToFront(processes, log, "Finder");
  EXPECT_TRUE(processes.BroughtToFront().empty());
  // Three processes and three reads make exactly one round. An end condition that looked only at
  // foreground processes would never be met here.
  EXPECT_EQ(processes.InformationReads(), 3u);
}

TEST_F(ProcessWalkTest, UnknownFrontProcessIsReportedAndNothingElseHappens) {
  processes.Add("Finder");
  // No front process was set, so there is no starting point and the function gives up before
  // reading any process.
  getProcessToFront(processes, log, "Finder");
  EXPECT_TRUE(log.Contains("GetFrontProcess error"));
  EXPECT_TRUE(processes.BroughtToFront().empty());
  EXPECT_EQ(processes.InformationReads(), 0u);
}

TEST_F(ProcessWalkTest, UnreadableProcessEndsTheWalk) {
  const Id mail = processes.Add("Mail");
  const Id broken = processes.Add("Broken");
  processes.Add("Finder");
  processes.SetFront(mail);
  // Broken stands between Mail and Finder, so the walk ends before it reaches Finder, although
  // Finder is running.
  processes.FailInformationFor(broken);
  getProcessToFront(processes, log, "Finder");
  EXPECT_TRUE(processes.BroughtToFront().empty());
}

TEST_F(ProcessWalkTest, EmptyProcessListEndsTheWalk) {
  // Sets a front id although the list is empty; without it this would repeat the case of the
  // unknown front process.
  processes.SetFront(1);
  getProcessToFront(processes, log, "Finder");
  EXPECT_TRUE(processes.BroughtToFront().empty());
}

}  // namespace
