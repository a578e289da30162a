// T_NivoCenter: the settings window, one per user.
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QIcon>
#include <QLockFile>
#include <QStandardPaths>
#include <cstdio>
#include <cstring>
#include <string>

#include "CreatorCodeTable.h"
#include "DBusNotificationCenter.h"
#include "DesktopEntryIndex.h"
#include "ProcProcessInspector.h"
#include "ProgramLocations.h"
#include "QtClock.h"
#include "QtDisplays.h"
#include "QtFdWatcher.h"
#include "QtPlatformFallback.h"
#include "QtPreferences.h"
#include "QuitOnSignal.h"
#include "SettingsApplication.h"
#include "SettingsGlobals.h"
#include "SyslogLog.h"

namespace {
int Usage() {
  std::fprintf(stderr, "usage: T_NivoCenter [--root DIR]\n");
  return 2;
}

// One window per user and per-user tree: the lock lies in the user's runtime folder, named
// after the per-user settings folder it guards.
QString InstanceLockPath(const std::string& userFolder) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  const QByteArray key =
      QCryptographicHash::hash(QByteArray::fromStdString(userFolder), QCryptographicHash::Sha256).toHex().left(16);
  return folder + QStringLiteral("/T_NivoCenter-") + QString::fromLatin1(key) + QStringLiteral(".lock");
}
}  // namespace

int main(int argc, char** argv) {
  // Developer switch: --root DIR puts the installation tree at DIR/Applications, the per-user
  // folder at DIR/home/.config and the program's resources at DIR/Resources.
  std::string root;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
      root = argv[++i];
    } else {
      return Usage();
    }
  }
  // Installed: the tree beside the program; --root: the development tree.
  Locations locations = ProgramLocations::Find(root);

  // A window and nothing else: without a display it says why and ends, rather than abort.
  QtPlatformFallback platformFallback;
  QApplication app(argc, argv);
  if (const std::string why = platformFallback.Why(); !why.empty()) {
    std::fprintf(stderr, "T_NivoCenter: the settings window cannot be shown: no display (%s)\n", why.c_str());
    return 1;
  }
  QApplication::setApplicationName(QStringLiteral("T_NivoCenter"));
  QApplication::setApplicationVersion(QStringLiteral(SUITE_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("com.company.T_NivoCenter"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("com.company.T_NivoCenter")));

  QtClock clock;
  SyslogLog log("T_NivoCenter");
  // Who may make this program act; it outlives the centre that asks it.
  ProcProcessInspector processInspector;
  SenderGate agentGate(log, clock, processInspector, ProgramLocations::SiblingProgram(ProgramLocations::kAgentProgram));
  QtFdWatcher busWatcher;
  DBusNotificationCenter notifications(log, clock, busWatcher);
  QtPreferences preferences;
  QtDisplays displays;
  settings::SettingsPlatform platform{clock, log, notifications, preferences, displays, locations};

  int exitCode = 0;
  {
    settings::SettingsApplication application(platform, [&app] { app.quit(); });
    // The controller has read the installation's names, which the per-user folder needs.
    QLockFile lock(InstanceLockPath(platform.locations.UserDatabaseFolder()));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) {
      std::fprintf(stderr, "T_NivoCenter: already running for this user; nothing to do\n");
      return 0;
    }
    // Add profile offers the installed desktop applications, named as the agent names them.
    application.Applications().SetSource([&platform] {
      CreatorCodeTable codes;
      codes.Load(platform.locations.CreatorCodesPath());
      std::vector<settings::ChosenApplication> applications;
      for (const DesktopEntryIndex::Application& entry : DesktopEntryIndex::FromEnvironment().Applications())
        applications.push_back({entry.name, entry.id, static_cast<int32_t>(codes.Lookup(entry.id)), entry.icon});
      return applications;
    });
    // Announcements switch the shown device, dropping an unsaved edit: only the agent's count.
    for (const std::string& name : application.Controller().AgentAnnouncementNames())
      notifications.AcceptOnlyFromProgram(name, agentGate);
    application.Start();
    std::fprintf(stderr, "T_NivoCenter: started as %s\n", settings::g_PreMainWord.c_str());

    QuitOnSignal quit([&app](int signo) {
      std::fprintf(stderr, "T_NivoCenter: signal %d, quitting\n", signo);
      app.quit();
    });
    exitCode = app.exec();
  }
  std::fprintf(stderr, "T_NivoCenter: stopped\n");
  return exitCode;
}
