#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QTemporaryFile>
#include <memory>
#include <string>

#include "ActiveWindow.h"
#include "Log.h"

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
class KWinActiveWindow : public QObject, protected QDBusContext, public ActiveWindow {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.tavrin.TabletSuite.ActiveWindow")

 public:
  static constexpr const char* kService = "org.kde.KWin";
  static constexpr const char* kPath = "/org/tavrin/TabletSuite/ActiveWindow";
  static constexpr const char* kInterface = "org.tavrin.TabletSuite.ActiveWindow";
  static constexpr const char* kPluginName = "tabletsuite-active-window";

  explicit KWinActiveWindow(Log& log);  // the session bus
  KWinActiveWindow(Log& log, QDBusConnection bus);
  ~KWinActiveWindow() override;

  // Loads and starts the script, waiting for KWin's answers; false, with the reason, when
  // KWin is not there or does not take the script.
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

  Log& log_;
  QDBusConnection bus_;
  QTemporaryFile script_;
  QString kwinOwner_;
  std::unique_ptr<QDBusServiceWatcher> kwinWatcher_;
  bool registered_ = false;
  bool loaded_ = false;
  bool known_ = false;
  ActiveWindowNames names_;
};
