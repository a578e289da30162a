#include "ToplevelWindow.h"

#include <QDeadlineTimer>

#include "TestFolder.h"

std::string WriteTestApplications(const TestFolder& folder) {
  folder.Write("share/applications/com.example.Sketch.desktop",
               "[Desktop Entry]\nType=Application\nName=Sketch\nExec=true\nStartupWMClass=sketch\n");
  folder.Write("share/applications/org.example.Plain.desktop",
               "[Desktop Entry]\nType=Application\nName=Plain\nExec=true\n");
  return folder.File("share");
}

bool WaitForOutput(QProcess& process, const QByteArray& marker, int timeoutMs, QByteArray& out) {
  QDeadlineTimer deadline(timeoutMs);
  out += process.readAllStandardOutput();
  while (!out.contains(marker) && !deadline.hasExpired() && process.state() == QProcess::Running) {
    process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    out += process.readAllStandardOutput();
  }
  return out.contains(marker);
}

ToplevelWindow ShowToplevel(const QProcessEnvironment& environment, const std::string& appId, QString* error,
                            int timeoutMs) {
  ToplevelWindow client(new QProcess);
  client->setProcessEnvironment(environment);
  client->setProgram(QStringLiteral(SUITE_BIN_DIR "/wayland-toplevel"));
  client->setArguments({QString::fromStdString(appId)});
  client->start(QIODevice::ReadOnly);
  QByteArray out;
  if (client->waitForStarted(timeoutMs) && WaitForOutput(*client, "mapped", timeoutMs, out)) return client;
  if (error)
    *error = client->errorString() + QStringLiteral(": ") + QString::fromLocal8Bit(client->readAllStandardError());
  return nullptr;
}

void EndProcess(QProcess& process, int timeoutMs, bool kill) {
  if (process.state() == QProcess::NotRunning) return;
  if (!kill) {
    process.terminate();
    if (process.waitForFinished(timeoutMs)) return;
  }
  process.kill();
  process.waitForFinished(timeoutMs);
}
