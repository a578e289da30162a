#include "PrivateXServer.h"

#include <QDeadlineTimer>

PrivateXServer::PrivateXServer() {
  // -displayfd picks a free display and writes its number to the given descriptor.
  server_.setProgram(QStringLiteral("Xvfb"));
  server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("640x480x24")});
  server_.start(QIODevice::ReadOnly);
  if (!server_.waitForStarted(10000)) {
    error_ = QStringLiteral("Xvfb did not start: ") + server_.errorString();
    return;
  }
  QByteArray out;
  QDeadlineTimer deadline(20000);
  while (!out.contains('\n') && !deadline.hasExpired() && server_.state() == QProcess::Running) {
    server_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    out += server_.readAllStandardOutput();
  }
  if (!out.contains('\n')) {
    error_ = QStringLiteral("Xvfb printed no display: ") + QString::fromLocal8Bit(server_.readAllStandardError());
    return;
  }
  display_ = ":" + out.left(out.indexOf('\n')).trimmed().toStdString();
}

PrivateXServer::~PrivateXServer() {
  if (server_.state() == QProcess::NotRunning) return;
  // Asked politely, the server removes its lock file and socket.
  server_.terminate();
  if (server_.waitForFinished(10000)) return;
  server_.kill();
  server_.waitForFinished(10000);
}
