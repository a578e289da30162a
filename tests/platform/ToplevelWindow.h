#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <memory>
#include <string>

class TestFolder;

// Desktop entries, in folder's "share", of two applications for the test windows: Sketch, whose
// windows' app_id "sketch" names it only through its StartupWMClass, and Plain, named by its id
// and without a profile. Answers that data folder.
std::string WriteTestApplications(const TestFolder& folder);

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

// Ends a process of the tests: SIGTERM (SIGKILL at once with kill), then SIGKILL if it has not
// ended within the bound; each waits at most timeoutMs.
void EndProcess(QProcess& process, int timeoutMs, bool kill = false);
