// Settings files under attack and bad luck: what reaches the readers, how saves replace a
// file, first-use copies, and the agent's strip-mode save against what is on disk.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BoardXmlManager.h"
#include "MyFileManager.h"
#include "PlistValue.h"
#include "SettingsFile.h"
#include "TestFolder.h"

namespace fs = std::filesystem;
using Problem = SettingsFile::Problem;

namespace {

const char* const kShippedBoard = SUITE_DATA_DIR "/Applications/Tavrin/Borvale/Database/305397776/User/Board.xml";

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

int FilesIn(const std::string& folder) {
  int n = 0;
  for (const auto& entry : fs::directory_iterator(folder)) n += entry.is_regular_file() || entry.is_symlink();
  return n;
}

// Runs body in a child process and answers its exit code; body answers 0 for success.
template <class Body>
int InChild(Body body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// A board whose first touch strip is in mode 0, with what a hand edit leaves behind: a key
// outside "Board", a string where a number belongs, another strip's mode changed.
std::string HandEditedBoard() {
  return PlistText(
      "<dict><key>Board</key><dict>"
      "<key>Profile</key><array/>"
      "<key>RawDataType</key><string>0x0</string>"
      "<key>ScrollAdjust</key><dict><key>ScrollSpeed</key><string>fast</string>"
      "<key>ErrorValue_Z1</key><integer>99999999999999999999999</integer></dict>"
      "<key>TouchScroll</key><array>"
      "<dict><key>ButtonIndex</key><integer>1</integer><key>TouchScrollModel</key><integer>0</integer>"
      "<key>ProfileNumber</key><integer>4</integer><key>Note</key><string>mine</string></dict>"
      "<dict><key>ButtonIndex</key><integer>2</integer><key>TouchScrollModel</key><integer>3</integer></dict>"
      "</array></dict>"
      "<key>Comment</key><string>kept by hand</string></dict>");
}

std::string Nested(int depth, const std::string& inner) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<array>";
  text += inner;
  for (int i = 0; i < depth; ++i) text += "</array>";
  return text;
}

}  // namespace

TEST(SettingsFileRead, OnlyRegularFilesOfBoundedSize) {
  TestFolder dir;
  const std::string fifo = dir.File("fifo.xml");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = dir.File("zero.xml");
  fs::create_symlink("/dev/zero", zero);
  const std::string folder = dir.File("folder.xml");
  fs::create_directories(folder);
  // A sparse file: refused by its size before any byte is read.
  const std::string huge = dir.Write("huge.xml", "");
  ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(SettingsFile::kMaxBytes) + 1), 0);
  const std::string dangling = dir.File("dangling.xml");
  fs::create_symlink(dir.File("gone.xml"), dangling);

  struct Case {
    std::string path;
    Problem problem;
  } cases[] = {
      {fifo, Problem::NotRegularFile},   {zero, Problem::NotRegularFile}, {folder, Problem::NotRegularFile},
      {huge, Problem::TooLarge},         {dangling, Problem::DanglingLink}, {dir.File("none.xml"), Problem::Missing},
      {dir.Write("text.xml", "hello"), Problem::NotPropertyList},
  };
  for (const auto& c : cases) {
    SettingsFile::Status status;
    EXPECT_FALSE(PlistValue::ReadFile(c.path, &status)) << c.path;
    EXPECT_EQ(status.problem, c.problem) << c.path;
    EXPECT_EQ(status.path, c.path);
  }
  // A long dictionary in the plain layout is read up to the bound; with a comment it would go to
  // libplist's parser, whose time grows with its square, and is refused above a smaller bound.
  std::string entries;
  for (int i = 0; entries.size() <= SettingsFile::kMaxGeneralBytes; ++i)
    entries += "<key>k" + std::to_string(i) + "</key><real>0.5</real>\n";
  EXPECT_TRUE(PlistValue::ReadFile(dir.Write("long.xml", PlistText("<dict>" + entries + "</dict>"))));
  SettingsFile::Status status;
  const std::string commented = dir.Write("commented.xml", PlistText("<!-- mine --><dict>" + entries + "</dict>"));
  EXPECT_FALSE(PlistValue::ReadFile(commented, &status));
  EXPECT_EQ(status.problem, Problem::TooLargeForGeneralReader);

  // Exactly at the bound is still read.
  std::string atBound = PlistText("<dict/>");
  atBound.append(SettingsFile::kMaxBytes - atBound.size(), '\n');
  EXPECT_TRUE(PlistValue::ReadFile(dir.Write("bound.xml", atBound)));
}

TEST(SettingsFileRead, NestingDeeperThanTheReadersFailsTheWholeLoad) {
  TestFolder dir;
  const int limit = SettingsFile::kMaxDepth;
  struct Case {
    const char* name;
    int depth;      // arrays around the innermost value, inside the document's dictionary
    bool comment;   // a comment sends the document to the general reader
    bool loads;
  } cases[] = {
      {"plain, within", limit - 2, false, true},
      {"general, within", limit - 2, true, true},
      {"plain, too deep", limit + 1, false, false},
      {"general, too deep", limit + 1, true, false},
      {"general, far too deep", 200000, true, false},
  };
  for (const auto& c : cases) {
    const std::string inner = std::string(c.comment ? "<!-- x -->" : "") + "<string>deep</string>";
    const std::string path = dir.Write("deep.xml", PlistText("<dict><key>Board</key><dict><key>Profile</key><array/>"
                                                             "<key>Deep</key>" +
                                                             Nested(c.depth, inner) + "</dict></dict>"));
    BoardXmlManager manager;
    EXPECT_EQ(manager.LoadBoardXml(path), c.loads) << c.name;
    if (!c.loads) {
      EXPECT_EQ(manager.UserFileStatus().problem, Problem::TooDeep) << c.name;
    }
  }
}

TEST(SettingsFileRead, PlainRealsAreReadWithoutTheGeneralReader) {
  // Colours are reals; a document of them must not take libplist's path, whose time grows with
  // the square of a large dictionary.
  const std::string text = PlistText(
      "<dict><key>a</key><real>0.5</real><key>b</key><real>-2</real><key>c</key><real>1.25e3</real>"
      "<key>d</key><real/></dict>");
  const auto value = PlistValue::FromXml(text);
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, PlistValue(PlistDict{{"a", PlistValue(0.5)},
                                         {"b", PlistValue(-2.0)},
                                         {"c", PlistValue(1250.0)},
                                         {"d", PlistValue(0.0)}}));
}

TEST(SettingsFileWrite, KeepsPermissionBitsAndSavesThroughLinks) {
  TestFolder dir;
  const std::string file = dir.Write("Board.xml", TestFolder::Read(kShippedBoard));
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  // Another group, where this user may give the file one.
  const bool grouped = ::chown(file.c_str(), static_cast<uid_t>(-1), 65534) == 0;
  BoardXmlManager manager;
  ASSERT_TRUE(manager.LoadBoardXml(file));
  manager.GetBoardXml().SetScrollSpeedValue(3);
  ASSERT_TRUE(manager.SaveBoardFile());
  EXPECT_EQ(ModeOf(file), 0640u);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  if (grouped) {
    EXPECT_EQ(st.st_gid, 65534u);
  }

  // Settings kept in a dotfiles folder: the link stays, its target is replaced in its folder.
  const std::string target = dir.Write("dotfiles/Board.xml", TestFolder::Read(kShippedBoard));
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  fs::create_directories(dir.File("prefs"));
  const std::string link = dir.File("prefs/Board.xml");
  fs::create_symlink("../dotfiles/Board.xml", link);
  BoardXmlManager linked;
  ASSERT_TRUE(linked.LoadBoardXml(link));
  linked.GetBoardXml().SetScrollSpeedValue(9);
  ASSERT_TRUE(linked.SaveBoardFile());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ModeOf(target), 0640u);
  BoardXmlManager reread;
  ASSERT_TRUE(reread.LoadBoardXml(target));
  EXPECT_EQ(reread.GetBoardXml().GetScrollSpeedValue(), 9);
  EXPECT_EQ(FilesIn(dir.File("dotfiles")), 1);
  EXPECT_EQ(FilesIn(dir.File("prefs")), 1);

  // A dangling link is not followed to create a file elsewhere.
  fs::remove(target);
  SettingsFile::Status status;
  EXPECT_FALSE(PlistValue(PlistDict{}).WriteFile(link, &status));
  EXPECT_EQ(status.problem, Problem::DanglingLink);
  EXPECT_FALSE(fs::exists(target));
}

TEST(SettingsFileWrite, ReadOnlyFileAndFolderAnswerNoAndChangeNothing) {
  TestFolder dir;
  const std::string file = dir.Write("ro/Board.xml", TestFolder::Read(kShippedBoard));
  const std::string before = TestFolder::Read(file);
  const std::string folder = dir.File("ro");
  // Permissions bind only a user without root's override: the saves run as "nobody".
  ASSERT_EQ(::chown(dir.Path().c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  struct Case {
    mode_t fileMode, folderMode;
    Problem problem;
  } cases[] = {{0444, 0755, Problem::ReadOnly}, {0644, 0555, Problem::WriteFailed}};
  for (const auto& c : cases) {
    ASSERT_EQ(::chmod(file.c_str(), c.fileMode), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    const int code = InChild([&] {
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
      BoardXmlManager manager;
      if (!manager.LoadBoardXml(file)) return 11;
      manager.GetBoardXml().SetScrollSpeedValue(5);
      if (manager.SaveBoardFile()) return 12;
      if (manager.UserFileStatus().problem != c.problem) return 13;
      if (manager.SaveTouchScrollModel(0, 1)) return 14;
      return 0;
    });
    EXPECT_EQ(code, 0) << std::oct << c.fileMode << " in " << c.folderMode;
    EXPECT_EQ(TestFolder::Read(file), before);
    EXPECT_EQ(FilesIn(folder), 1);
  }
  ::chmod(folder.c_str(), 0755);
}

// A program run as root with a user's settings folder: that user's links lead only to that
// user's files, a replaced file stays its owner's, and read-only means read-only.
TEST(SettingsFileWrite, AsRootLinksLeadOnlyToTheirOwnersFilesAndFilesKeepTheirOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root";
  constexpr uid_t kUser = 65534;
  TestFolder dir;
  const std::string board = TestFolder::Read(kShippedBoard);
  const std::string system = dir.Write("etc/passwd", board);
  const std::string before = TestFolder::Read(system);
  fs::create_directories(dir.File("home"));
  const std::string link = dir.File("home/Board.xml");
  fs::create_symlink(system, link);
  ASSERT_EQ(::lchown(link.c_str(), kUser, kUser), 0);
  SettingsFile::Status status;
  EXPECT_FALSE(SettingsFile::Write(link, "x", &status));
  EXPECT_EQ(status.problem, Problem::LinkToOtherOwner);
  // The agent's strip-mode save goes the same way.
  BoardXmlManager agent;
  ASSERT_TRUE(agent.LoadBoardXml(link));
  EXPECT_FALSE(agent.SaveTouchScrollModel(0, 2));
  EXPECT_EQ(agent.UserFileStatus().problem, Problem::LinkToOtherOwner);
  EXPECT_EQ(TestFolder::Read(system), before);
  EXPECT_TRUE(fs::is_symlink(link));

  // The user's link to the user's own file is followed; the file stays theirs.
  const std::string own = dir.Write("dotfiles/Board.xml", board);
  ASSERT_EQ(::chown(own.c_str(), kUser, kUser), 0);
  ASSERT_EQ(::chmod(own.c_str(), 0640), 0);
  fs::remove(link);
  fs::create_symlink(own, link);
  ASSERT_EQ(::lchown(link.c_str(), kUser, kUser), 0);
  ASSERT_TRUE(agent.SaveTouchScrollModel(0, 2)) << agent.UserFileStatus().Describe();
  ASSERT_TRUE(SettingsFile::Write(own, TestFolder::Read(own), &status)) << status.Describe();
  struct stat st {};
  ASSERT_EQ(::stat(own.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kUser);
  EXPECT_EQ(st.st_gid, kUser);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(FilesIn(dir.File("dotfiles")), 1);

  // 0444 is refused as it is for a user.
  ASSERT_EQ(::chmod(system.c_str(), 0444), 0);
  EXPECT_FALSE(SettingsFile::Write(system, "x", &status));
  EXPECT_EQ(status.problem, Problem::ReadOnly);
  EXPECT_EQ(TestFolder::Read(system), before);
}

TEST(SettingsFileWrite, FullDiskLeavesTheFileAndNoCopyBehind) {
  TestFolder dir;
  const std::string file = dir.Write("user/Board.xml", TestFolder::Read(kShippedBoard));
  const std::string before = TestFolder::Read(file);
  const std::string fresh = dir.File("user/fresh/Board.xml");
  // A file-size limit below the document's size stands in for a full disk.
  const int code = InChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    BoardXmlManager manager;
    if (!manager.LoadBoardXml(file)) return 11;
    manager.GetBoardXml().SetScrollSpeedValue(5);
    if (manager.SaveBoardFile()) return 12;
    const SettingsFile::Status& status = manager.UserFileStatus();
    if (status.problem != Problem::WriteFailed || status.error != EFBIG) return 13;
    if (manager.SaveTouchScrollModel(0, 1)) return 14;
    const SettingsFile::Status copy = MyFileManager::CopyShippedIfMissing(fresh, kShippedBoard, "Board");
    if (copy.problem != Problem::WriteFailed || copy.path != fresh) return 15;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(TestFolder::Read(file), before);
  EXPECT_EQ(FilesIn(dir.File("user")), 1);
  EXPECT_FALSE(fs::exists(fresh));
  EXPECT_EQ(FilesIn(dir.File("user/fresh")), 0);
  // Once there is room again, the next start copies.
  EXPECT_TRUE(MyFileManager::CopyShippedIfMissing(fresh, kShippedBoard, "Board").Ok());
  EXPECT_EQ(TestFolder::Read(fresh), before);
}

TEST(FirstUseCopy, OnlyAShippedFileThatLoadsIsCopied) {
  TestFolder dir;
  struct Case {
    const char* name;
    std::string shipped;
    Problem problem;
  } cases[] = {
      {"damaged", "<?xml version=\"1.0\"?><plist><dict><key>Board", Problem::NotPropertyList},
      {"wrong root key", PlistText("<dict><key>Pen</key><dict/></dict>"), Problem::WrongShape},
      {"not a dictionary", PlistText("<dict><key>Board</key><string>x</string></dict>"), Problem::WrongShape},
  };
  for (const auto& c : cases) {
    const std::string shipped = dir.Write("shipped/Board.xml", c.shipped);
    const std::string user = dir.File(std::string("home/") + c.name + "/Board.xml");
    const SettingsFile::Status status = MyFileManager::CopyShippedIfMissing(user, shipped, "Board");
    EXPECT_EQ(status.problem, c.problem) << c.name;
    EXPECT_EQ(status.path, shipped) << c.name;
    EXPECT_FALSE(fs::exists(user)) << c.name;
  }
  // A dangling link at the user path is never followed to create its target.
  const std::string shipped = dir.Write("shipped/Board.xml", TestFolder::Read(kShippedBoard));
  fs::create_directories(dir.File("home/linked"));
  const std::string link = dir.File("home/linked/Board.xml");
  fs::create_symlink(dir.File("elsewhere/Board.xml"), link);
  fs::create_directories(dir.File("elsewhere"));
  EXPECT_TRUE(MyFileManager::CopyShippedIfMissing(link, shipped, "Board").Ok());
  EXPECT_FALSE(fs::exists(dir.File("elsewhere/Board.xml")));
  BoardXmlManager manager;
  EXPECT_FALSE(manager.LoadBoardXml(link));
  EXPECT_EQ(manager.UserFileStatus().problem, Problem::DanglingLink);
}

TEST(StripModeSave, ChangesOnlyThatModeInTheFileAsItIsOnDisk) {
  TestFolder dir;
  const std::string path = dir.Write("Board.xml", TestFolder::Read(kShippedBoard));
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  BoardXmlManager agent;
  ASSERT_TRUE(agent.LoadBoardXml(path));
  // The file is edited by hand while the agent runs.
  dir.Write("Board.xml", HandEditedBoard());
  ASSERT_TRUE(agent.SaveTouchScrollModel(0, 2));

  // Byte for byte what was on disk but for that one value.
  std::string expected = HandEditedBoard();
  const std::string mode = "<key>TouchScrollModel</key><integer>0</integer>";
  expected.replace(expected.find(mode), mode.size(), "<key>TouchScrollModel</key><integer>2</integer>");
  EXPECT_EQ(TestFolder::Read(path), expected);
  EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(StripModeSave, AValueTheTextDoesNotShowAsItIsWritesNothing) {
  TestFolder dir;
  const std::string path = dir.Write("Board.xml", HandEditedBoard());
  BoardXmlManager agent;
  ASSERT_TRUE(agent.LoadBoardXml(path));
  const std::string strips =
      "<key>TouchScroll</key><array><dict><key>ButtonIndex</key><integer>1</integer>"
      "<key>TouchScrollModel</key><integer>0</integer></dict></array>";
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"no mode key yet",
       PlistText("<dict><key>Board</key><dict><!-- mine --><key>TouchScroll</key><array>"
                 "<dict><key>ButtonIndex</key><integer>1</integer></dict></array></dict></dict>")},
      {"a real that is not a number",
       PlistText("<dict><key>Board</key><dict><!-- mine --><key>Speed</key><real>nan</real>" + strips +
                 "</dict></dict>")},
      {"a key with a character reference",
       PlistText("<dict><key>Board</key><dict><!-- mine --><key>Touch&#83;croll</key><array><dict>"
                 "<key>TouchScrollModel</key><integer>0</integer></dict></array>"
                 "<key>Big</key><integer>99999999999999999999999</integer></dict></dict>")},
      {"a document type with an internal subset",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [ <!ENTITY mine \"kept\"> ]>\n<plist version=\"1.0\">"
       "<dict><key>Board</key><dict>" + strips + "</dict></dict></plist>\n"},
  };
  for (const auto& c : cases) {
    dir.Write("Board.xml", c.text);
    EXPECT_FALSE(agent.SaveTouchScrollModel(0, 2)) << c.name;
    EXPECT_EQ(agent.UserFileStatus().problem, Problem::NotEditableInPlace) << c.name;
    EXPECT_EQ(TestFolder::Read(path), c.text) << c.name;
    EXPECT_EQ(FilesIn(dir.Path()), 1) << c.name;
  }
}

TEST(StripModeSave, DamagedOrMismatchedFileIsNotWritten) {
  TestFolder dir;
  const std::string path = dir.Write("Board.xml", HandEditedBoard());
  BoardXmlManager agent;
  ASSERT_TRUE(agent.LoadBoardXml(path));
  struct Case {
    const char* name;
    std::string text;
    Problem problem;
  } cases[] = {
      {"damaged", HandEditedBoard().substr(0, 200), Problem::NotPropertyList},
      {"no Board", PlistText("<dict><key>Pen</key><dict/></dict>"), Problem::WrongShape},
      {"fewer strips", PlistText("<dict><key>Board</key><dict><key>TouchScroll</key><array/></dict></dict>"),
       Problem::WrongShape},
  };
  for (const auto& c : cases) {
    dir.Write("Board.xml", c.text);
    EXPECT_FALSE(agent.SaveTouchScrollModel(1, 0)) << c.name;
    EXPECT_EQ(agent.UserFileStatus().problem, c.problem) << c.name;
    EXPECT_EQ(TestFolder::Read(path), c.text) << c.name;
  }
  fs::remove(path);
  EXPECT_FALSE(agent.SaveTouchScrollModel(1, 0));
  EXPECT_EQ(agent.UserFileStatus().problem, Problem::Missing);
  EXPECT_FALSE(fs::exists(path));
}
