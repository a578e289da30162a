/*
 * Checks DBusFileManager against fake desktop services on a private bus. A test offers the
 * services it needs from connections of their own, calls ShowFolder or OpenFileSearch, and runs
 * the Qt loop until the fake has recorded the call. The returned bool says only whether a request
 * went out; a refusal comes later and goes to the log. The last test uses an address where no bus
 * exists.
 */
#include "DBusFileManager.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <memory>
#include <string>
#include <vector>

#include "FakeDesktopServices.h"
#include "FakeLog.h"
#include "PrivateBus.h"
#include "QtClock.h"
#include "QtFdWatcher.h"
#include "QtTestApp.h"

namespace {

class DBusFileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    bus_ = std::make_unique<PrivateBus>();
    // A failure here leaves mine_ and files_ null, which the resets in TearDown accept.
    ASSERT_TRUE(bus_->Started()) << bus_->Error().toStdString();
    mine_ = std::make_unique<SdBusConnection>(log_, clock_, watcher_, bus_->Address().toStdString());
    files_ = std::make_unique<DBusFileManager>(log_, *mine_);
  }
  void TearDown() override {
    // The reverse of SetUp: files_ was built on the connection and the connection on the bus, so
    // each goes before what it uses.
    files_.reset();
    mine_.reset();
    bus_.reset();
  }

  FakeLog log_;
  std::unique_ptr<PrivateBus> bus_;
  QtClock clock_;
  QtFdWatcher watcher_;
  std::unique_ptr<SdBusConnection> mine_;
  std::unique_ptr<DBusFileManager> files_;
};

TEST_F(DBusFileManagerTest, TheFileManagerShowsTheFolderItIsGiven) {
  FakeFileManager1 fileManager;
  ASSERT_TRUE(Offer(bus_->Connect(), fileManager, QStringLiteral("/org/freedesktop/FileManager1"),
                    QStringLiteral("org.freedesktop.FileManager1")));
  EXPECT_TRUE(files_->ShowFolder("file:///home/Zo%C3%AB/"));
  ASSERT_TRUE(SpinUntil([&] { return !fileManager.shownFolders.empty(); }));
  // The URI arrives with its percent escapes untouched: %C3%AB is not turned back into a letter.
  EXPECT_EQ(fileManager.shownFolders, std::vector<QStringList>{{QStringLiteral("file:///home/Zo%C3%AB/")}});
  EXPECT_EQ(fileManager.startupIds, std::vector<QString>{QString()});
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(DBusFileManagerTest, WithoutAFileManagerOrASearchNothingIsSent) {
  EXPECT_FALSE(files_->ShowFolder("file:///home/ana/"));
  EXPECT_FALSE(files_->OpenFileSearch("report"));
  EXPECT_FALSE(files_->OpenFileSearch(""));
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(DBusFileManagerTest, KRunnerSearchesTheTextOrOpensEmpty) {
  FakeKRunner krunner;
  ASSERT_TRUE(Offer(bus_->Connect(), krunner, QStringLiteral("/App"), QStringLiteral("org.kde.krunner")));
  EXPECT_TRUE(files_->OpenFileSearch("r\xC3\xA9sum\xC3\xA9"));
  EXPECT_TRUE(files_->OpenFileSearch(""));
  ASSERT_TRUE(SpinUntil([&] { return krunner.calls.size() == 2; }));
  // Empty text becomes a plain "display" call rather than a query for nothing, and the two calls
  // arrive in the order they were made.
  EXPECT_EQ(krunner.calls, (std::vector<std::string>{"query r\xC3\xA9sum\xC3\xA9", "display"}));
}

TEST_F(DBusFileManagerTest, GnomeShellOpensItsOverviewFirst) {
  FakeGnomeShell shell;
  FakeKRunner krunner;
  ASSERT_TRUE(Offer(bus_->Connect(), shell, QStringLiteral("/org/gnome/Shell"), QStringLiteral("org.gnome.Shell")));
  ASSERT_TRUE(Offer(bus_->Connect(), krunner, QStringLiteral("/App"), QStringLiteral("org.kde.krunner")));
  EXPECT_TRUE(files_->OpenFileSearch("report"));
  ASSERT_TRUE(SpinUntil([&] { return shell.overviewSets == 1; }));
  EXPECT_TRUE(shell.overviewActive);
  // Both services are on the bus, so this shows that GNOME Shell is preferred and KRunner is not
  // called as well.
  EXPECT_TRUE(krunner.calls.empty());
}

TEST_F(DBusFileManagerTest, ARefusalIsLoggedWhenItComes) {
  // A name without the file manager's object: the call is refused.
  QDBusConnection owner = bus_->Connect();
  ASSERT_TRUE(owner.registerService(QStringLiteral("org.freedesktop.FileManager1")));
  // The name has an owner, so the call goes out and the answer is true; the refusal is a reply
  // that comes afterwards.
  EXPECT_TRUE(files_->ShowFolder("file:///home/ana/"));
  ASSERT_TRUE(SpinUntil([&] { return !log_.Lines().empty(); }));
  EXPECT_TRUE(log_.Contains("File manager: ShowFolders refused")) << log_.Lines()[0].text;
}

TEST(DBusFileManagerNoBus, AnswersNoAndSendsNothing) {
  EnsureQtApp();
  FakeLog log;
  {
    // The inner scope destroys these objects before the log is checked, so lines written while
    // they shut down would count too.
    QtClock clock;
    QtFdWatcher watcher;
    SdBusConnection none(log, clock, watcher, "unix:path=/nonexistent/bus");
    DBusFileManager files(log, none);
    EXPECT_FALSE(files.ShowFolder("file:///home/ana/"));
    EXPECT_FALSE(files.OpenFileSearch("x"));
  }
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
