#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <string>

#include "ToplevelWindow.h"

// A Wayland desktop of our own: sway on its headless backend, without input devices or
// Xwayland, in a runtime folder of its own; stopped by the destructor. sway refuses to run
// as root, so under root it runs as nobody (the folder is handed to that user; root still
// reaches its sockets).
class PrivateSway {
 public:
  using Window = ToplevelWindow;

  PrivateSway();
  ~PrivateSway();
  PrivateSway(const PrivateSway&) = delete;
  PrivateSway& operator=(const PrivateSway&) = delete;

  bool Started() const { return !display_.empty(); }
  const QString& Error() const { return error_; }
  // The compositor's socket as an absolute path, and its runtime folder.
  const std::string& Display() const { return display_; }
  QString RuntimeDir() const { return dir_.path(); }
  // The environment of a client of this desktop.
  QProcessEnvironment ClientEnvironment() const;
  // A window of ours (tests' wayland-toplevel) with this app_id, once it is on screen; a new
  // window takes the focus. nullptr, with the reason, when it does not show.
  Window Show(const std::string& appId, QString* error = nullptr) const;
  // Gives the keyboard focus to the window of this app_id; false when sway refuses.
  bool Focus(const std::string& appId, QString* error = nullptr);
  // Any sway command ("workspace 9"); false when sway refuses.
  bool Command(const QString& command, QString* error = nullptr);
  // Stops the compositor now.
  void Stop();
  // Kills it (SIGKILL): its socket stays behind, and nobody listens there.
  void Kill();
  // Stops it if it runs, and starts a new one in the same runtime folder, which takes the first
  // free socket name there: the old one's. False, with the reason in Error(), when it does not
  // start.
  bool Restart();

 private:
  bool Launch();

  QTemporaryDir dir_;
  QProcess sway_;
  std::string display_;
  QString displayName_;
  QString ipcSocket_;
  QString error_;
};
