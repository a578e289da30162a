#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <memory>
#include <string>

// A window of ours on a Wayland compositor: the tests' wayland-toplevel, whose connection
// ends when the window goes (the compositor then closes it).
struct KillToplevel {
  void operator()(QProcess* client) const {
    client->kill();
    client->waitForFinished();
    delete client;
  }
};
using ToplevelWindow = std::unique_ptr<QProcess, KillToplevel>;

// A window with this app_id on the compositor the environment names, once it is on screen;
// nullptr, with the reason, when it does not show in time.
ToplevelWindow ShowToplevel(const QProcessEnvironment& environment, const std::string& appId, QString* error,
                            int timeoutMs);

// Reads the process's output (as its channels are set) until it holds marker, the process
// ends or the time is up; out keeps what came. Whether the marker came.
bool WaitForOutput(QProcess& process, const QByteArray& marker, int timeoutMs, QByteArray& out);
