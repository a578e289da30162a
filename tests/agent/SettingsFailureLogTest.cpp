// At the default debug level the agent says which settings file left a tablet unusable or a
// setting unsaved, and what the user can do; the strip-mode save never writes over what the
// user has on disk.
#include <csignal>
#include <filesystem>
#include <sys/resource.h>

#include "AgentFixture.h"
#include "CTabletDevice.h"
#include "SettingsFile.h"

namespace {
constexpr int kCommand = 3;
const char* const kSetDevice = "Tavrin_Borvale_T_NivoCenter_SetDevice";
}  // namespace

class SettingsFailureLog : public AgentFixture {
 protected:
  std::string UserFile(const std::string& name) {
    return root.File("home/.config/Tavrin/Borvale/Database/305397776/User/" + name);
  }
  std::string ShippedFile(const std::string& name) {
    return root.File("Applications/Tavrin/Borvale/Database/305397776/User/" + name);
  }
  std::string WriteUser(const std::string& name, const std::string& text) {
    return root.Write("home/.config/Tavrin/Borvale/Database/305397776/User/" + name, text);
  }
  int LinesWith(const std::string& text) const {
    int n = 0;
    for (const auto& line : log.Lines()) n += line.text.find(text) != std::string::npos;
    return n;
  }
  // The one line that names the file, or an empty string.
  std::string LineWith(const std::string& text) const {
    for (const auto& line : log.Lines())
      if (line.text.find(text) != std::string::npos) return line.text;
    return {};
  }
  void Reload() { notifications.Post(kSetDevice, PlistDict{{"Device", PlistValue(305397776)}}); }
};

TEST_F(SettingsFailureLog, DamagedPerUserDocumentsAreNamedWithTheRemedy) {
  struct Case {
    const char* name;
    std::string text;
    const char* what;
  } cases[] = {
      {"Pen.xml", PlistText("<dict><key>Board</key><dict/></dict>"), "has the wrong shape (no \"Pen\" dictionary"},
      {"TMouse.xml", std::string(SettingsFile::kMaxBytes + 1, ' '), "is larger than 4 MiB"},
  };
  for (const auto& c : cases) WriteUser(c.name, c.text);
  Start();
  Plug(0x100);
  ASSERT_EQ(AttachedCount(), 1);  // the board and mapping loaded: the tablet is there, without pen and mouse
  for (const auto& c : cases) {
    const std::string line = LineWith(UserFile(c.name));
    EXPECT_NE(line.find(std::string("Tablet 305397776: ") + c.name + " not loaded: "), std::string::npos) << line;
    EXPECT_NE(line.find(c.what), std::string::npos) << line;
    EXPECT_NE(line.find("remove it to get the shipped copy again"), std::string::npos) << line;
  }
  // The debug-level lines stay as they were: not at level 0.
  EXPECT_FALSE(log.Contains("Can not load PenXml"));
}

TEST_F(SettingsFailureLog, RefusedTabletSaysWhy) {
  std::filesystem::remove(ShippedFile("Mapping.xml"));
  Start();
  Plug(0x100);
  EXPECT_EQ(AttachedCount(), 0);
  const std::string line = LineWith("not attached");
  EXPECT_NE(line.find("Tablet vid=0x1234 pid=0x0010 not attached: Mapping.xml did not load"), std::string::npos)
      << line;
  EXPECT_NE(line.find(UserFile("Mapping.xml") + " is missing and there is no shipped copy at " +
                      ShippedFile("Mapping.xml")),
            std::string::npos)
      << line;
}

TEST_F(SettingsFailureLog, FullDiskIsNamedAsTheCauseNotAMissingFile) {
  std::filesystem::remove(ShippedFile("TMouse.xml"));
  // A file-size limit below every document's size stands in for a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit limit = before;
  limit.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  Start();
  Plug(0x100);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(AttachedCount(), 0);
  const std::string line = LineWith("not attached");
  EXPECT_NE(line.find("not attached: Mapping.xml did not load: the shipped copy could not be copied: " +
                      UserFile("Mapping.xml") + " could not be written (File too large)"),
            std::string::npos)
      << line;
  EXPECT_EQ(line.find("TMouse.xml"), std::string::npos) << line;
}

TEST_F(SettingsFailureLog, DamagedShippedDocumentLeavesNoUserCopy) {
  const std::string shipped = root.Write("Applications/Tavrin/Borvale/Database/305397776/User/Pen.xml", "<plist>");
  Start();
  Plug(0x100);
  EXPECT_FALSE(std::filesystem::exists(UserFile("Pen.xml")));
  const std::string line = LineWith("Pen.xml not loaded");
  EXPECT_NE(line.find("the shipped copy is damaged: " + shipped + " is not a property list"), std::string::npos)
      << line;
}

TEST_F(SettingsFailureLog, ThirtyThirdTabletIsRefusedWithALine) {
  Start();
  for (uint32_t i = 0; i < 33; ++i)
    usb.Plug(UsbDeviceInfo{0x1000 + i, 0x1234, 0x0020, 0x100}, std::nullopt);
  EXPECT_EQ(AttachedCount(), 32);
  EXPECT_EQ(LinesWith("Tablet vid=0x1234 pid=0x0020 not attached: all 32 tablet slots are in use"), 1);
}

TEST_F(SettingsFailureLog, StripModeSaveKeepsAHandEditAndLeavesADamagedFileAlone) {
  Start();
  Plug(0x100);
  const std::string board = UserFile("Board.xml");
  ASSERT_TRUE(std::filesystem::exists(board));
  // A hand edit while the agent runs: a key outside "Board" and a string where a number was.
  auto edited = PlistValue::ReadFile(board);
  ASSERT_TRUE(edited);
  edited->AsDict()->insert_or_assign("Mine", PlistValue("kept"));
  edited->Find("Board")->AsDict()->insert_or_assign("RawDataType", PlistValue("0"));
  ASSERT_TRUE(edited->WriteFile(board));
  Report(0x100, kCommand, {2, 1, 3, 0, 0, 0, 0});
  auto saved = PlistValue::ReadFile(board);
  ASSERT_TRUE(saved);
  (*edited->Find("Board")->Find("TouchScroll")->AsArray())[0].AsDict()->insert_or_assign("TouchScrollModel",
                                                                                         PlistValue(2));
  EXPECT_EQ(saved, edited);

  // A damaged edit is left as it is, even after a failed reload, and the line says so.
  const std::string damaged = TestFolder::Read(board).substr(0, 300);
  WriteUser("Board.xml", damaged);
  Reload();
  clock.AdvanceBy(0);
  Report(0x100, kCommand, {2, 1, 2, 0, 0, 0, 0});
  EXPECT_EQ(TestFolder::Read(board), damaged);
  const std::string line = LineWith("mode 2 not saved");
  EXPECT_NE(line.find("Tablet 305397776: touch strip 1 mode 2 not saved: " + board + " is not a property list"),
            std::string::npos)
      << line;
  EXPECT_NE(line.find("remove it to get the shipped copy again"), std::string::npos) << line;
}

TEST_F(SettingsFailureLog, ReloadRequestsCannotFloodTheLog) {
  WriteUser("Pen.xml", "<plist><dict>");
  Start();
  Plug(0x100);
  // Requests for one device that come together are served by one reload: spread them out.
  for (int i = 0; i < 200; ++i) {
    Reload();
    clock.AdvanceBy(0.01);
  }
  EXPECT_LE(LinesWith("Pen.xml not loaded"), 5);
  clock.AdvanceBy(61);
  EXPECT_EQ(LinesWith("more such lines suppressed"), 1);
}
