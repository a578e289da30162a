#include "MprisMediaPlayer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QStringList>

#include "MprisCommandForScript.h"

namespace {
const QString kNamePrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// The first player name, or empty.
QString FindPlayer(const QDBusConnection& bus) {
  QDBusConnectionInterface* daemon = bus.interface();
  if (!daemon) return {};
  const QDBusReply<QStringList> names = daemon->registeredServiceNames();
  if (!names.isValid()) return {};
  QStringList players;
  for (const QString& name : names.value())
    if (name.startsWith(kNamePrefix)) players.append(name);
  players.sort();
  return players.isEmpty() ? QString() : players.front();
}
}  // namespace

MprisMediaPlayer::MprisMediaPlayer(Log& log) : MprisMediaPlayer(log, QDBusConnection::sessionBus()) {}

MprisMediaPlayer::MprisMediaPlayer(Log& log, QDBusConnection bus)
    : log_(log), bus_(std::move(bus)), pending_(std::make_unique<QObject>()) {}

MprisMediaPlayer::~MprisMediaPlayer() = default;

int MprisMediaPlayer::Run(const std::string& script) {
  const MprisCommand* command = MprisCommandForScript(script);
  if (!command) {
    std::string oneLine = script;
    for (char& c : oneLine)
      if (c == '\n' || c == '\r') c = ' ';
    log_.Write(Log::Sink::System, "Media player: not a player command: \"" + oneLine + "\"");
    return kErrorUnknownScript;
  }
  if (!bus_.isConnected()) {
    log_.Write(Log::Sink::System, std::string("Media player: ") + command->method + " not sent: no session bus (" +
                                      bus_.lastError().message().toStdString() + ")");
    return kErrorNoPlayer;
  }
  const QString player = FindPlayer(bus_);
  if (player.isEmpty()) {
    log_.Write(Log::Sink::System, std::string("Media player: ") + command->method + " not sent: no MPRIS player");
    return kErrorNoPlayer;
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall(player, kPath, kPlayerInterface, QString::fromLatin1(command->method));
  if (command->seek) call << static_cast<qlonglong>(command->offsetMicroseconds);
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), pending_.get());
  const std::string what = command->method + std::string(" to ") + player.toStdString();
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, pending_.get(),
                   [this, what](QDBusPendingCallWatcher* finished) {
                     if (finished->isError())
                       log_.Write(Log::Sink::System, "Media player: " + what + " refused: " +
                                                         finished->error().name().toStdString() + ": " +
                                                         finished->error().message().toStdString());
                     finished->deleteLater();
                   });
  return 0;
}
