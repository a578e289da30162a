#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QTemporaryFile>
#include <functional>
#include <memory>
#include <string>

#include "ActiveWindow.h"
#include "Clock.h"
#include "Log.h"
#include "RateLimitedLog.h"

class QDBusServiceWatcher;

// The active window of KWin (KDE Plasma), which tells no client which window is active:
// a small KWin script, loaded through KWin's scripting interface on the session bus
// (org.kde.KWin /Scripting org.kde.kwin.Scripting: loadScript(s path, s plugin) -> (i),
// start(), unloadScript(s plugin) -> (b)), calls back on every activation, and once at once,
// with the active window's desktop file name, resource class and resource name (three
// strings, empty for no window):
//   <our unique name> kPath kInterface.WindowActivated(s, s, s)
// Calls from anyone but the owner of org.kde.KWin are refused. The script is unloaded again
// when this object goes. Works with the scripting of Plasma 5 and 6.
// A KWin that restarts gets the script again through calls whose answers come back on the
// event loop, which never waits for KWin then; until its first report no application is in
// front. What a restart or a refusal writes to the log is rate-limited, as anybody on the bus
// can take and drop KWin's name.
class KWinActiveWindow : public QObject, protected QDBusContext, public ActiveWindow {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.tavrin.TabletSuite.ActiveWindow")

 public:
  static constexpr const char* kService = "org.kde.KWin";
  static constexpr const char* kPath = "/org/tavrin/TabletSuite/ActiveWindow";
  static constexpr const char* kInterface = "org.tavrin.TabletSuite.ActiveWindow";
  static constexpr const char* kPluginName = "tabletsuite-active-window";

  KWinActiveWindow(Log& log, Clock& clock);  // the session bus
  KWinActiveWindow(Log& log, Clock& clock, QDBusConnection bus);
  ~KWinActiveWindow() override;

  // Loads and starts the script, waiting for KWin's answers (at start-up, before the program's
  // loop runs); false, with the reason, when KWin is not there or does not take the script.
  bool Start(std::string& why);
  bool Current(ActiveWindowNames& names) override;

  // The script that calls back the given bus name.
  static QString ScriptText(const QString& receiver);

 public slots:
  Q_SCRIPTABLE void WindowActivated(const QString& desktopFileName, const QString& resourceClass,
                                    const QString& resourceName);

 private slots:
  void OnKWinOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

 private:
  bool LoadScript(std::string& why);
  // The same without waiting, for the KWin of this owner; the outcome is logged.
  void LoadScriptLater(const QString& owner);
  // Sends a scripting call; then(answer) runs on the loop unless a newer KWin came meanwhile.
  void CallLater(const QString& method, const QList<QVariant>& arguments,
                 std::function<void(const QDBusMessage&)> then);

  Log& log_;
  RateLimitedLog restarts_;
  QDBusConnection bus_;
  QTemporaryFile script_;
  QString kwinOwner_;
  std::unique_ptr<QDBusServiceWatcher> kwinWatcher_;
  quint64 generation_ = 0;  // KWin owners seen; answers for an older one are ignored
  bool registered_ = false;
  bool loaded_ = false;
  bool known_ = false;
  ActiveWindowNames names_;
};
