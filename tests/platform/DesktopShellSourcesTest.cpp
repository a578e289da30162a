#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "FakeLog.h"
#include "GnomeShellActiveWindow.h"
#include "KWinActiveWindow.h"
#include "NamedFrontApplication.h"
#include "PrivateBus.h"
#include "PrivateGnomeShell.h"
#include "PrivateKWin.h"
#include "QtClock.h"
#include "QtFdWatcher.h"
#include "QtTestApp.h"
#include "SdBusConnection.h"
#include "TestFolder.h"
#include "ToplevelWindow.h"

namespace {

constexpr int kTimeoutMs = 30000;

// The sources of KDE Plasma and GNOME on the real desktops, on a bus of their own: the
// application of the focused window by its desktop entry, none with no window, and a desktop
// that comes back followed again. Two applications: Sketch, whose windows' app_id "sketch"
// names it only through its entry's StartupWMClass, and Plain, named by its entry's id.
class DesktopShellSourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    ASSERT_TRUE(bus.Started()) << bus.Error().toStdString();
    connection.emplace(log, clock, watcher, bus.Address().toStdString());
    ASSERT_TRUE(connection->Connected()) << connection->Error();
    entries.AddDataDir(WriteTestApplications(folder));
  }

  std::string DataDir() const { return folder.File("share"); }

  // Waits until the source names this application in front; "" waits for none in front.
  std::string Said() const {
    std::string text;
    for (const FakeLog::Line& line : log.Lines()) text += line.text + "\n";
    return text;
  }

  static bool InFront(NamedFrontApplication& front, const std::string& expected) {
    std::string identifier;
    uint32_t creator = 0;
    return SpinUntil(
        [&] {
          identifier.clear();
          const bool known = front.Current(identifier, creator);
          return expected.empty() ? !known && front.NoneInFront() : known && identifier == expected;
        },
        kTimeoutMs);
  }

  // Sketch, then Plain in front, Plain closed, Sketch closed (no window); then the desktop
  // stopped with Sketch in front and a new one started on the same bus by restart(): the
  // source and the naming follow each step. sketchAppId, sketchClass: what the desktop says of
  // Sketch (an empty class is not looked at).
  template <class Desktop>
  void FollowTheFocusAndANewDesktop(ActiveWindow& source, std::optional<Desktop>& desktop,
                                    const std::string& sketchAppId, const std::string& sketchClass,
                                    const std::function<void()>& restart) {
    NamedFrontApplication front(source, CreatorCodeTable{}, entries);
    EXPECT_TRUE(InFront(front, ""));
    ToplevelWindow sketch = desktop->Show("sketch");
    ASSERT_TRUE(sketch);
    ASSERT_TRUE(InFront(front, "com.example.Sketch"));
    ActiveWindowNames names;
    ASSERT_TRUE(source.Current(names));
    EXPECT_EQ(names.appId, sketchAppId);
    if (!sketchClass.empty()) {
      EXPECT_EQ(names.className, sketchClass);
    }
    ToplevelWindow plain = desktop->Show("org.example.Plain");
    ASSERT_TRUE(plain);
    EXPECT_TRUE(InFront(front, "org.example.Plain"));
    plain.reset();
    EXPECT_TRUE(InFront(front, "com.example.Sketch"));
    sketch.reset();
    EXPECT_TRUE(InFront(front, ""));

    sketch = desktop->Show("sketch");
    ASSERT_TRUE(InFront(front, "com.example.Sketch"));
    desktop->Stop();
    EXPECT_TRUE(InFront(front, ""));
    sketch.reset();
    restart();
    ASSERT_TRUE(desktop->Started()) << desktop->Error().toStdString();
    plain = desktop->Show("org.example.Plain");
    ASSERT_TRUE(plain);
    EXPECT_TRUE(InFront(front, "org.example.Plain")) << Said();
  }

  PrivateBus bus{PrivateBus::Services::None};
  FakeLog log;
  QtClock clock;
  QtFdWatcher watcher;
  std::optional<SdBusConnection> connection;  // once the Qt application runs
  TestFolder folder;
  DesktopEntryIndex entries;
};

TEST_F(DesktopShellSourcesTest, KWinsActiveWindowAndANewKWin) {
  std::optional<PrivateKWin> kwin(std::in_place, bus.Address());
  ASSERT_TRUE(kwin->Started()) << kwin->Error().toStdString();
  KWinActiveWindow source(log, clock, *connection);
  std::string why;
  ASSERT_TRUE(source.Start(why)) << why;
  // KWin names the window by its app_id and class; a new KWin gets the script again without
  // the loop waiting for it.
  FollowTheFocusAndANewDesktop(source, kwin, "sketch", "sketch", [&] { kwin.emplace(bus.Address()); });
  EXPECT_TRUE(log.Contains("KWin left the session bus")) << Said();
  EXPECT_TRUE(log.Contains("KWin restarted")) << Said();
}

TEST_F(DesktopShellSourcesTest, GnomeShellsExtensionAndANewShell) {
  std::optional<PrivateGnomeShell> shell(std::in_place, bus, QString::fromStdString(DataDir()));
  ASSERT_TRUE(shell->Started()) << shell->Error().toStdString();
  GnomeShellActiveWindow source(log, clock, *connection);
  std::string why;
  ASSERT_TRUE(source.Start(why)) << why;
  // The shell names the application by its entry itself.
  FollowTheFocusAndANewDesktop(source, shell, "com.example.Sketch", "",
                               [&] { shell.emplace(bus, QString::fromStdString(DataDir())); });
}

}  // namespace
