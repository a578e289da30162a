#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <string>

#include "ToplevelWindow.h"

// A KDE Plasma compositor of our own: KWin on its virtual backend, without Xwayland, lock
// screen or global shortcuts, on the given session bus, in a runtime folder and home of its
// own; stopped by the destructor. KWin activates a new window, and on a window's close the one
// active before it.
class PrivateKWin {
 public:
  // The bus must outlive this object.
  explicit PrivateKWin(const QString& sessionBusAddress);
  ~PrivateKWin();
  PrivateKWin(const PrivateKWin&) = delete;
  PrivateKWin& operator=(const PrivateKWin&) = delete;

  bool Started() const { return error_.isEmpty(); }
  // Why KWin did not start, with the end of what it said.
  const QString& Error() const { return error_; }
  // The environment of a client of this desktop, on its session bus.
  QProcessEnvironment ClientEnvironment() const;
  // A window of ours with this app_id, once it is on screen.
  ToplevelWindow Show(const std::string& appId, QString* error = nullptr) const;
  // Stops the compositor now.
  void Stop();

 private:
  QTemporaryDir dir_;
  QString busAddress_;
  QProcess kwin_;
  QString error_;
};
