#include <gtest/gtest.h>

#include <filesystem>

#include "TestFolder.h"
#include "XdgAutostartPreferences.h"

namespace {

TEST(XdgAutostartPreferences, ExecQuotingRoundTrips) {
  const char* paths[] = {"/usr/bin/T_PenBridge", "/opt/My Tablet/T_PenBridge", "/opt/a\"b/$HOME/`x`",
                         "/opt/100%/a\\b", "/opt/ünï/code", "/opt/a\tb"};
  for (const char* path : paths) {
    std::string exec = XdgAutostartPreferences::QuoteExec(path);
    EXPECT_EQ(XdgAutostartPreferences::ExecProgram(exec), path) << exec;
  }
  for (const char* refused : {"/a\nb", "relative/prog", "/a\x01b", "/a\rb"})
    EXPECT_EQ(XdgAutostartPreferences::QuoteExec(refused), "") << refused;
  EXPECT_EQ(XdgAutostartPreferences::ExecProgram("/usr/bin/prog --flag %U"), "/usr/bin/prog");
}

TEST(XdgAutostartPreferences, EntriesInFileNameOrderAndOthersLeftAlone) {
  TestFolder root;
  std::string folder = root.File("autostart");
  std::string other = root.Write("autostart/org.example.Other.desktop", "[Desktop Entry]\nExec=/usr/bin/other\n");
  XdgAutostartPreferences store(folder);
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(store.Append({"/p/" + std::to_string(i), i % 2 == 0}));
  auto items = store.Items();
  ASSERT_EQ(items.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(items[i].path, "/p/" + std::to_string(i));
    EXPECT_EQ(items[i].hide, i % 2 == 0);
  }
  ASSERT_TRUE(store.RemoveAt(0));
  ASSERT_TRUE(store.Append({"/p/last", true}));
  items = store.Items();
  EXPECT_EQ(items.front().path, "/p/1");
  EXPECT_EQ(items.back().path, "/p/last");
  EXPECT_FALSE(store.RemoveAt(12));
  EXPECT_EQ(TestFolder::Read(other), "[Desktop Entry]\nExec=/usr/bin/other\n");
}

TEST(XdgAutostartPreferences, EntryWithoutProgramOrHideLacksThoseKeys) {
  TestFolder root;
  root.Write("autostart/tablet-suite-login-item-000001.desktop",
             "[Desktop Entry]\nName=x\nX-TabletSuite-Hide=maybe\n[Desktop Action a]\nExec=/usr/bin/not-main\n");
  XdgAutostartPreferences store(root.File("autostart"));
  auto items = store.Items();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0], LoginItemRecord{});
}

TEST(XdgAutostartPreferences, WrittenEntryIsAStandardLoginEntry) {
  TestFolder root;
  XdgAutostartPreferences store(root.File("autostart"));
  ASSERT_TRUE(store.Append({"/usr/bin/T_PenBridge", true}));
  std::string text = TestFolder::Read(root.File("autostart/tablet-suite-login-item-000001.desktop"));
  EXPECT_NE(text.find("[Desktop Entry]\nType=Application\nName=T_PenBridge\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Exec=\"/usr/bin/T_PenBridge\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("X-TabletSuite-Hide=true\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Hidden="), std::string::npos) << text;
}

}  // namespace
