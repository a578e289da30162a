#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "ActiveWindow.h"
#include "Log.h"

class QDBusServiceWatcher;

// The focused window of GNOME Shell, which tells no client which window is focused, from
// the suite's GNOME Shell extension (data/gnome-shell/extensions/). The extension exports
// on GNOME Shell's own session-bus name (org.gnome.Shell), path kPath, interface kInterface:
//   GetFocusedApp() -> (s)        the focused window's application id, "" when none
//   signal FocusedAppChanged(s)   the same, whenever it changes
// The id is the desktop entry id ("org.gimp.GIMP") or, for a window of no installed
// application, its class or app_id. Only signals from the owner of org.gnome.Shell count.
class GnomeShellActiveWindow : public QObject, public ActiveWindow {
  Q_OBJECT

 public:
  static constexpr const char* kExtensionUuid = "focused-app@tabletsuite.tavrin";
  // The same extension in the format of GNOME 43 and 44.
  static constexpr const char* kLegacyExtensionUuid = "focused-app-legacy@tabletsuite.tavrin";
  static constexpr const char* kService = "org.gnome.Shell";
  static constexpr const char* kPath = "/org/tavrin/TabletSuite/FocusedApp";
  static constexpr const char* kInterface = "org.tavrin.TabletSuite.FocusedApp";

  explicit GnomeShellActiveWindow(Log& log);  // the session bus
  GnomeShellActiveWindow(Log& log, QDBusConnection bus);
  ~GnomeShellActiveWindow() override;

  // Asks the extension once, waiting for its answer; false, with a reason that names the
  // extension, when it does not answer as it should.
  bool Start(std::string& why);
  bool Current(ActiveWindowNames& names) override;

 private slots:
  void OnChanged(const QDBusMessage& message);
  void OnShellOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

 private:
  // Takes an answer of the extension; false when it is not one string.
  bool Take(const QDBusMessage& message);
  void AskAgain();

  Log& log_;
  QDBusConnection bus_;
  std::unique_ptr<QDBusServiceWatcher> shellWatcher_;
  bool listening_ = false;
  bool known_ = false;
  std::string appId_;
};
