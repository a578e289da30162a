// A settings file survives a writer that dies in the middle of a save, and two writers
// taking turns on one file leave it whole.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "BoardXmlManager.h"
#include "PlistValue.h"
#include "TestFolder.h"

namespace {

const char* const kShippedBoard = SUITE_DATA_DIR "/Applications/Tavrin/Borvale/Database/305397776/User/Board.xml";

// The shipped board with its profiles repeated until the file is a few hundred kilobytes,
// so that a save takes many writes.
std::string LargeBoardText() {
  auto file = PlistValue::ReadFile(kShippedBoard);
  EXPECT_TRUE(file.has_value());
  PlistArray& profiles = *file->Find("Board")->Find("Profile")->AsArray();
  const PlistArray once = profiles;
  for (int i = 0; i < 3; ++i) profiles.insert(profiles.end(), once.begin(), once.end());
  return file->ToXml();
}

// The document's speed setting tells which save a file came from.
int32_t LoadedSpeed(const std::string& path) {
  BoardXmlManager manager;
  if (!manager.LoadBoardXml(path)) return -1;
  return manager.GetBoardXml().GetScrollSpeedValue();
}

class SettingsCrashSafety : public ::testing::Test {
 protected:
  SettingsCrashSafety() { path = dir.Write("Board.xml", LargeBoardText()); }

  // A child that saves the document over and over with speed 1, 2, 1, ... and reports each
  // finished save on a pipe. Answers the child's id and the pipe's reading end.
  pid_t StartSaver(int& readEnd) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      BoardXmlManager manager;
      if (!manager.LoadBoardXml(path)) _exit(2);
      for (int32_t speed = 1;; speed = 3 - speed) {
        manager.GetBoardXml().SetScrollSpeedValue(speed);
        if (!manager.SaveBoardFile()) _exit(3);
        if (write(fds[1], "s", 1) != 1) _exit(4);
      }
    }
    close(fds[1]);
    readEnd = fds[0];
    return child;
  }

  TestFolder dir;
  std::string path;
};

TEST_F(SettingsCrashSafety, WriterKilledDuringSaveLeavesTheLastWholeFile) {
  // Kills land after a varying number of finished saves, most of them inside the next one.
  for (int round = 0; round < 6; ++round) {
    int readEnd = -1;
    const pid_t child = StartSaver(readEnd);
    ASSERT_GT(child, 0);
    char done = 0;
    for (int saves = 0; saves <= round % 3; ++saves) ASSERT_EQ(read(readEnd, &done, 1), 1) << "round " << round;
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself with " << status;
    close(readEnd);

    const int32_t speed = LoadedSpeed(path);
    EXPECT_TRUE(speed == 1 || speed == 2) << "round " << round << ": the file does not load or is a mix (" << speed
                                          << ")";
  }
}

TEST_F(SettingsCrashSafety, TruncatedTemporaryFileBesideTheTargetIsIgnored) {
  BoardXmlManager writer;
  ASSERT_TRUE(writer.LoadBoardXml(path));
  writer.GetBoardXml().SetScrollSpeedValue(7);
  ASSERT_TRUE(writer.SaveBoardFile());
  // What a writer killed half-way leaves: its temporary file, cut short.
  const std::string whole = TestFolder::Read(path);
  dir.Write("Board.xml.tmp-Xq3Zk1", whole.substr(0, whole.size() / 2));

  EXPECT_EQ(LoadedSpeed(path), 7);
  // The next save is unhindered by the leftover.
  writer.GetBoardXml().SetScrollSpeedValue(8);
  ASSERT_TRUE(writer.SaveBoardFile());
  EXPECT_EQ(LoadedSpeed(path), 8);
}

TEST_F(SettingsCrashSafety, TwoManagersSavingInTurnLeaveTheLastSave) {
  BoardXmlManager first, second;
  ASSERT_TRUE(first.LoadBoardXml(path));
  ASSERT_TRUE(second.LoadBoardXml(path));
  for (int32_t turn = 0; turn < 6; ++turn) {
    BoardXmlManager& writer = turn % 2 ? second : first;
    writer.GetBoardXml().SetScrollSpeedValue(10 + turn);
    ASSERT_TRUE(writer.SaveBoardFile());
    EXPECT_EQ(LoadedSpeed(path), 10 + turn);
  }
  // No temporary file stays behind after finished saves.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(SettingsCrashSafety, TwoProcessesSavingAtOnceLeaveAWholeFile) {
  int readA = -1, readB = -1;
  const pid_t a = StartSaver(readA);
  const pid_t b = StartSaver(readB);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  char done = 0;
  for (int saves = 0; saves < 4; ++saves) {
    ASSERT_EQ(read(readA, &done, 1), 1);
    ASSERT_EQ(read(readB, &done, 1), 1);
    const int32_t speed = LoadedSpeed(path);
    EXPECT_TRUE(speed == 1 || speed == 2) << "a reader met a broken file (" << speed << ")";
  }
  for (pid_t child : {a, b}) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  close(readA);
  close(readB);
  const int32_t speed = LoadedSpeed(path);
  EXPECT_TRUE(speed == 1 || speed == 2) << speed;
}

}  // namespace
