/*
 * Checks the system actions by what they leave in the recording fakes: keystrokes, posted
 * brightness events, opened addresses, requests to the system process and requests to the file
 * manager. Finder and FileSearch try a desktop service first and fall back when it is missing,
 * logging that only once. Key assertions across the tests make sure that actions served by other
 * means type nothing. The home folder is given at construction and reaches the services as a file
 * URL.
 */
#include <gtest/gtest.h>

#include "ActionPorts.h"
#include "SystemFunc.h"

namespace {

class SystemFuncTest : public ::testing::Test {
 protected:
  ActionPorts ports;
  SystemFunc system{ports.keys, ports.events, ports.workspace, ports.systemProcess, ports.fileManager, ports.log,
                    "/home/ana"};
};

TEST_F(SystemFuncTest, KeystrokeWithCommandAndOptionWrapsTheKey) {
  // 0x180000 is 0x100000 for command plus 0x80000 for option. Modifiers go down before the key and
  // come up after it in reverse order, so the key is pressed with both held.
  system.Keystroke(0x180000, 3);
  EXPECT_EQ(ports.keys.Keys(), (std::vector<Key>{Down(kCmd), Down(kOpt), Down(3), Up(3), Up(kOpt), Up(kCmd)}));
}

TEST_F(SystemFuncTest, KeystrokeWithoutKeyPressesOnlyTheModifiers) {
  // A key of -1 means no key, so only shift, 0x20000, goes down and up.
  system.Keystroke(0x20000, -1);
  EXPECT_EQ(ports.keys.Keys(), (std::vector<Key>{Down(kShift), Up(kShift)}));
}

TEST_F(SystemFuncTest, KeystrokeWithAllModifiersUsesTheFixedOrderAndIgnoresOtherBits) {
  // The bits 0x10000 and 0x1 add no key. The key code is cut to its low 16 bits, so 0x10008
  // arrives as 8. The order is command, control, option, shift, whatever the order of the bits.
  system.Keystroke(0x100000 | 0x80000 | 0x40000 | 0x20000 | 0x10000 | 0x1, 0x10008);
  EXPECT_EQ(ports.keys.Keys(), (std::vector<Key>{Down(kCmd), Down(kCtrl), Down(kOpt), Down(kShift), Down(8), Up(8),
                                                 Up(kShift), Up(kOpt), Up(kCtrl), Up(kCmd)}));
}

TEST_F(SystemFuncTest, OpenItemOpensExactlyTheAddressGiven) {
  struct Case {
    const char* item;
    const char* opened;  // nullptr: nothing is opened
  };
  const Case cases[] = {
      {"www.example.com/docs/index.html", "http://www.example.com/docs/index.html"},
      {"file:///Applications/Calculator.app/", "file:///Applications/Calculator.app/"},
      {"http://example.com/a?b=c&d=%20#top", "http://example.com/a?b=c&d=%20#top"},
      {"ftp://ftp.example.com/pub/", "ftp://ftp.example.com/pub/"},
      // A secure address keeps its scheme instead of becoming "http://https://...".
      {"https://example.com/", "https://example.com/"},
      {"", nullptr},
      // Not URLs: spaces, quotes and shell characters, broken escapes, raw non-ASCII text.
      {"example.com/a b", nullptr},
      {"http://example.com/\"; rm -rf ~", nullptr},
      {"file:///tmp/x`id`", nullptr},
      {"http://example.com/%zz", nullptr},
      {"http://example.com/%4", nullptr},
      {"http://example.com/a#b#c", nullptr},
      {"http://b\xC3\xBC" "cher.example/", nullptr},
      {"http://example.com/\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // The fixture is shared by all rows, so an address opened by an earlier row must not remain.
    ports.workspace.Clear();
    system.OpenItem(c.item);
    if (c.opened)
      EXPECT_EQ(ports.workspace.Opened(), std::vector<std::string>{c.opened});
    else
      EXPECT_TRUE(ports.workspace.Opened().empty());
  }
}

TEST_F(SystemFuncTest, SchemesAreMatchedCaseSensitively) {
  // The upper-case scheme is not recognised, so the text is treated like an address without one
  // and gets the prefix.
  system.OpenItem("HTTP://example.com/");
  EXPECT_EQ(ports.workspace.Opened(), std::vector<std::string>{"http://HTTP://example.com/"});
}

TEST_F(SystemFuncTest, ShutDownRestartAndSleepAskTheSystemProcess) {
  system.ShutDown();
  system.Restart();
  system.Sleep();
  // One code per request, in the order of the calls.
  EXPECT_EQ(ports.systemProcess.Sent(), (std::vector<std::string>{"shut", "rest", "slep"}));
  EXPECT_TRUE(ports.keys.Keys().empty());
}

TEST_F(SystemFuncTest, BrightnessKeysPostOneAuxiliaryKeyDownEach) {
  system.BrightnessInc();
  system.BrightnessDec();
  const auto& events = ports.events.Events();
  ASSERT_EQ(events.size(), 2u);
  // The key sits above the low 16 bits: 2 for brighter gives 131072 + 2560 = 133632, and 3 for
  // darker gives 199168.
  EXPECT_EQ(events[0].data[0], 2 * 65536 + 0x0A00);
  EXPECT_EQ(events[1].data[0], 3 * 65536 + 0x0A00);
  for (const PostedEvent& e : events) {
    EXPECT_EQ(e.type, 14u);
    EXPECT_EQ(e.systemSubtype, 8);
    EXPECT_EQ(e.x, 0);
    EXPECT_EQ(e.y, 0);
    EXPECT_EQ(e.data[1], 0);
    EXPECT_EQ(e.data[2], 0);
    EXPECT_EQ(e.data[3], 0);
    EXPECT_EQ(e.flags, 0u);
    EXPECT_EQ(e.options, 0u);
  }
  EXPECT_TRUE(ports.keys.Keys().empty());
}

TEST_F(SystemFuncTest, BrightnessKeyIsDroppedWhileTheEventServiceIsClosedAndRetriedNextTime) {
  ports.events.SetConnectable(false);
  system.BrightnessInc();
  EXPECT_TRUE(ports.events.Events().empty());
  ports.events.SetConnectable(true);
  system.BrightnessInc();
  // Only the second press arrives; the first was dropped rather than kept until the service
  // opened.
  EXPECT_EQ(ports.events.Events().size(), 1u);
}

using Request = FakeFileManager::Request;

TEST_F(SystemFuncTest, FinderShowsTheHomeFolderInTheFileManagerAndTypesNothing) {
  system.Finder();
  // The request carries the home folder as a URL with a slash added at the end. Since the file
  // manager took it, the workspace fallback stays unused.
  EXPECT_EQ(ports.fileManager.Requests(), (std::vector<Request>{{"folder", "file:///home/ana/"}}));
  EXPECT_TRUE(ports.keys.Keys().empty());
  EXPECT_TRUE(ports.workspace.Opened().empty());
  EXPECT_TRUE(ports.log.Lines().empty());
}

TEST_F(SystemFuncTest, FinderWithoutAFileManagerServiceOpensTheHomeFolderWithTheDesktopsHandler) {
  ports.fileManager.SetFileManager(false);
  system.Finder();
  system.Finder();
  // Both calls fall back and open the folder; only the log message is limited to one.
  EXPECT_EQ(ports.workspace.Opened(), (std::vector<std::string>{"file:///home/ana/", "file:///home/ana/"}));
  EXPECT_TRUE(ports.keys.Keys().empty());
  ASSERT_EQ(ports.log.Lines().size(), 1u);  // said once
  EXPECT_TRUE(ports.log.Contains("org.freedesktop.FileManager1"));
}

TEST_F(SystemFuncTest, FileSearchOpensTheDesktopsSearch) {
  // The fake has no desktop search unless it is switched on here; the next test relies on that
  // default.
  ports.fileManager.SetFileSearch(true);
  system.FileSearch();
  EXPECT_EQ(ports.fileManager.Requests(), (std::vector<Request>{{"search", ""}}));
  EXPECT_TRUE(ports.keys.Keys().empty());
  EXPECT_TRUE(ports.log.Lines().empty());
}

TEST_F(SystemFuncTest, FileSearchWithoutADesktopSearchShowsTheFileManagerAndSaysSoOnce) {
  system.FileSearch();
  system.FileSearch();
  // Each call asks for the search again before showing the folder, so a failed attempt is not
  // remembered. Only the message is held back the second time.
  EXPECT_EQ(ports.fileManager.Requests(), (std::vector<Request>{{"search", ""},
                                                                {"folder", "file:///home/ana/"},
                                                                {"search", ""},
                                                                {"folder", "file:///home/ana/"}}));
  EXPECT_TRUE(ports.keys.Keys().empty());
  ASSERT_EQ(ports.log.Lines().size(), 1u);
  EXPECT_TRUE(ports.log.Contains("File search: the desktop has no file search"));
}

// Characters that mean something in a URL are escaped so that they stay part of the path: #
// becomes %23, ? becomes %3F and % becomes %25. The two UTF-8 bytes of ë become %C3%AB. The result
// ends in exactly one slash, whether or not the input had one, and an empty home gives the root
// folder.
TEST(SystemFuncHome, TheHomeFolderBecomesAnEscapedFileURL) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/ana", "file:///home/ana/"},
      {"/home/ana/", "file:///home/ana/"},
      {"/home/Zoë Brun", "file:///home/Zo%C3%AB%20Brun/"},
      {"/srv/a#b?c%d", "file:///srv/a%23b%3Fc%25d/"},
      {"", "file:///"},
  };
  for (const auto& [home, url] : cases) {
    ActionPorts ports;
    SystemFunc system{ports.keys, ports.events, ports.workspace, ports.systemProcess, ports.fileManager, ports.log,
                      home};
    // With the service off, one Finder call goes through both routes, so the request and the
    // fallback can be checked against the same URL.
    ports.fileManager.SetFileManager(false);
    system.Finder();
    EXPECT_EQ(ports.fileManager.Requests(), (std::vector<Request>{{"folder", url}})) << home;
    EXPECT_EQ(ports.workspace.Opened(), std::vector<std::string>{url}) << home;
  }
}

}  // namespace
