#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "WidgetsTestApp.h"
#include "platform/AgentStandIn.h"
#include "platform/FakeDesktopServices.h"
#include "platform/PrivateBus.h"

namespace {

// The real program on a bus of its own and a copy of the shipped installation.
class ActionHostProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureWidgetsApp();
    ASSERT_TRUE(bus.Started()) << bus.Error().toStdString();
    root.CopyShippedData();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Puts the child on the private bus instead of the user's session bus; the offscreen platform
    // lets it run without a display.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Address());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    ASSERT_EQ(standIn.Error(), "");
    program.setProgram(standIn.ActionHost());
    program.setArguments({QStringLiteral("--root"), QString::fromStdString(root.Path())});
    program.setProcessChannelMode(QProcess::SeparateChannels);
  }
  // A failed ASSERT leaves the program running. It has to be gone before the fixture's members,
  // among them its bus and root folder, are destroyed.
  void TearDown() override {
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished(10000);
    }
  }

  // Reads the program's standard error until it holds the text, or a generous deadline.
  bool WaitForErr(const std::string& text) {
    // Waits in slices of 100 ms, so an early exit of the program ends the loop long before the 30
    // seconds are up. Output collects in err across calls: a text split over two reads is still
    // found, and one that was already read matches at once.
    QDeadlineTimer deadline(30000);
    while (err.find(text) == std::string::npos && !deadline.hasExpired() &&
           program.state() == QProcess::Running) {
      program.waitForReadyRead(100);
      err += program.readAllStandardError().toStdString();
    }
    // Picks up what was written between the last read and the end of the loop, such as the final
    // lines of a program that just exited.
    err += program.readAllStandardError().toStdString();
    return err.find(text) != std::string::npos;
  }

  PrivateBus bus;
  TestFolder root;
  AgentStandIn standIn;
  QProcess program;
  std::string err;
};

TEST_F(ActionHostProcessTest, StartsHearsFunctionsOnTheBusAndStopsOnSignal) {
  program.start();
  ASSERT_TRUE(program.waitForStarted(10000));
  ASSERT_TRUE(WaitForErr("started, listening for Tavrin_Borvale_Func_Action")) << err;
  EXPECT_TRUE(std::filesystem::exists(root.File("home/.config/Tavrin/Borvale/Database/SetUI.xml")));
  EXPECT_TRUE(std::filesystem::exists(root.File("home/.config/Tavrin/Borvale/Database/FunctionSet.xml")));

  // The stand-in beside the program plays the agent, whose functions alone it takes.
  ASSERT_TRUE(standIn.Start(program.processEnvironment()));
  ASSERT_TRUE(standIn.Post("Tavrin_Borvale_Func_Set_Change"));
  // A tab separates the name from its key=value pairs. Function is sent as plain text on purpose:
  // the complaint about it proves that the message arrived, without any action being run.
  ASSERT_TRUE(standIn.Post("Tavrin_Borvale_Func_Action\tFunction=Office,Copy"));
  EXPECT_TRUE(WaitForErr("\"Function\" is not a dictionary; ignored")) << err;

  program.terminate();  // SIGTERM
  ASSERT_TRUE(program.waitForFinished(30000));
  err += program.readAllStandardError().toStdString();
  // Qt reports a process killed by a signal as a crash, so a normal exit shows that the program
  // handled SIGTERM itself.
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << err;
  EXPECT_NE(err.find("T_ActionHost: stopped"), std::string::npos) << err;
}

TEST_F(ActionHostProcessTest, FinderShowsTheHomeFolderThroughTheFileManagerServiceAndTypesNothing) {
  FakeFileManager1 fileManager;
  // The service is on the bus before the program starts, so the program can find it when the
  // function arrives.
  ASSERT_TRUE(Offer(bus.Connect(), fileManager, QStringLiteral("/org/freedesktop/FileManager1"),
                    QStringLiteral("org.freedesktop.FileManager1")));
  // setArguments replaces the whole list, so --root is given again. Key logging is on so that the
  // missing "posted key" line below means something.
  program.setArguments({QStringLiteral("--root"), QString::fromStdString(root.Path()), QStringLiteral("--log-keys")});
  program.start();
  ASSERT_TRUE(program.waitForStarted(10000));
  ASSERT_TRUE(WaitForErr("started, listening for Tavrin_Borvale_Func_Action")) << err;
  // The stand-in beside the program plays the agent, whose functions alone it takes.
  ASSERT_TRUE(standIn.Start(program.processEnvironment()));
  // The dotted names build the nested Function dictionary that the plain text in the previous test
  // lacked.
  ASSERT_TRUE(standIn.Post("Tavrin_Borvale_Func_Action\tFunction.Group=System\tFunction.Name=Finder\t"
                           "Function.Param1=\tFunction.Param2="));
  // The service answers on this thread's event loop.
  QDeadlineTimer deadline(30000);
  while (fileManager.shownFolders.empty() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  // --root puts the home folder at ROOT/home.
  const QString home = QStringLiteral("file://") + QString::fromStdString(root.Path()) + QStringLiteral("/home/");
  ASSERT_EQ(fileManager.shownFolders, std::vector<QStringList>{{home}}) << err;

  program.terminate();
  ASSERT_TRUE(program.waitForFinished(30000));
  err += program.readAllStandardError().toStdString();
  EXPECT_EQ(err.find("posted key"), std::string::npos) << err;
  // The fallback names the missing service in the log, so its absence shows that the service route
  // was taken.
  EXPECT_EQ(err.find("FileManager1"), std::string::npos) << err;
}

TEST_F(ActionHostProcessTest, RefusesUnknownArguments) {
  // Replaces the arguments from SetUp. The program must end by itself with code 2; no signal is
  // sent.
  program.setArguments({QStringLiteral("--verbose")});
  program.start();
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitCode(), 2);
}

}  // namespace
