#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <string>

#include "PrivateBus.h"
#include "ToplevelWindow.h"

// A GNOME desktop of our own: GNOME Shell as a headless Wayland display server with one
// virtual monitor, without Xwayland, on the given session bus and a system bus of its own, in
// a runtime folder and home of its own, with the suite's extension for its version installed
// and enabled as a user would (in XDG_DATA_HOME, through the enabled-extensions setting), or
// without it;
// stopped by the destructor. Its session mode is the user's without the overview, which the
// shell would otherwise show at start-up and keep over every new window: a new window gets
// the focus, and on a window's close the one under it.
class PrivateGnomeShell {
 public:
  enum class Extension { Enabled, None };
  // dataDir: a data folder for the shell's XDG_DATA_DIRS before the system's (its
  // applications/ give the windows their applications). The bus must outlive this object.
  PrivateGnomeShell(PrivateBus& sessionBus, const QString& dataDir, Extension extension = Extension::Enabled);
  ~PrivateGnomeShell();
  PrivateGnomeShell(const PrivateGnomeShell&) = delete;
  PrivateGnomeShell& operator=(const PrivateGnomeShell&) = delete;

  bool Started() const { return error_.isEmpty(); }
  // Why the shell or the extension did not start, with the end of what the shell said.
  const QString& Error() const { return error_; }
  // The environment of a client of this desktop, on its session bus, with its data folders.
  QProcessEnvironment ClientEnvironment() const;
  // A window of ours with this app_id, once it is on screen.
  ToplevelWindow Show(const std::string& appId, QString* error = nullptr) const;
  // Stops the shell now.
  void Stop();

 private:
  bool Install(const QString& extension);
  QString ExtensionProblem(const QString& uuid);

  QTemporaryDir dir_;
  PrivateBus system_{PrivateBus::Services::None};
  QString busAddress_;
  QDBusConnection bus_;
  QString dataDirs_;
  QProcess shell_;
  QByteArray out_;
  QString error_;
};
