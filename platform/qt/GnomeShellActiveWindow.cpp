#include "GnomeShellActiveWindow.h"

#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>

namespace {
constexpr int kStartTimeoutMs = 3000;
constexpr qsizetype kMaxAppId = 1024;
const QString kGetMethod = QStringLiteral("GetFocusedApp");
const QString kChangedSignal = QStringLiteral("FocusedAppChanged");
}  // namespace

GnomeShellActiveWindow::GnomeShellActiveWindow(Log& log) : GnomeShellActiveWindow(log, QDBusConnection::sessionBus()) {}

GnomeShellActiveWindow::GnomeShellActiveWindow(Log& log, QDBusConnection bus) : log_(log), bus_(std::move(bus)) {}

GnomeShellActiveWindow::~GnomeShellActiveWindow() {
  if (listening_)
    bus_.disconnect(QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                    kChangedSignal, this, SLOT(OnChanged(QDBusMessage)));
}

bool GnomeShellActiveWindow::Start(std::string& why) {
  const std::string extension = std::string("the GNOME Shell extension \"") + kExtensionUuid + "\"";
  if (!bus_.isConnected()) {
    why = extension + " cannot be asked: no session bus (" + bus_.lastError().message().toStdString() + ")";
    return false;
  }
  // Listening first, so that no change between the answer and the subscription is lost.
  // By the service name the bus passes only signals of the name's owner.
  listening_ = bus_.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                            kChangedSignal, this, SLOT(OnChanged(QDBusMessage)));
  const QDBusMessage answer = bus_.call(QDBusMessage::createMethodCall(QString::fromLatin1(kService),
                                                                       QString::fromLatin1(kPath),
                                                                       QString::fromLatin1(kInterface), kGetMethod),
                                        QDBus::Block, kStartTimeoutMs);
  if (answer.type() != QDBusMessage::ReplyMessage) {
    why = extension + " does not answer (" + answer.errorName().toStdString() + ": " +
          answer.errorMessage().toStdString() + "); install and enable it (\"" + kLegacyExtensionUuid + "\" on GNOME 43 and 44) for per-application profiles";
    return false;
  }
  if (!Take(answer)) {
    why = extension + " answers " + kGetMethod.toStdString() + " with (" + answer.signature().toStdString() +
          "), not (s)";
    return false;
  }
  shellWatcher_ = std::make_unique<QDBusServiceWatcher>(QString::fromLatin1(kService), bus_,
                                                        QDBusServiceWatcher::WatchForOwnerChange);
  connect(shellWatcher_.get(), &QDBusServiceWatcher::serviceOwnerChanged, this,
          &GnomeShellActiveWindow::OnShellOwnerChanged);
  return true;
}

bool GnomeShellActiveWindow::Current(ActiveWindowNames& names) {
  if (!known_) return false;
  names.appId = appId_;
  return true;
}

bool GnomeShellActiveWindow::Take(const QDBusMessage& message) {
  const QList<QVariant> arguments = message.arguments();
  if (arguments.size() != 1 || arguments.front().metaType() != QMetaType::fromType<QString>()) return false;
  const QString appId = arguments.front().toString().left(kMaxAppId);
  known_ = !appId.isEmpty();
  appId_ = appId.toStdString();
  return true;
}

void GnomeShellActiveWindow::OnChanged(const QDBusMessage& message) {
  // A signal of another shape changes nothing.
  Take(message);
}

void GnomeShellActiveWindow::OnShellOwnerChanged(const QString&, const QString&, const QString& newOwner) {
  // The shell restarted (or quit): what it said before no longer holds.
  known_ = false;
  if (!newOwner.isEmpty()) AskAgain();
}

void GnomeShellActiveWindow::AskAgain() {
  const QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                           QString::fromLatin1(kInterface), kGetMethod);
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
    if (finished->isError())
      log_.Write(Log::Sink::System, std::string("Front application: the GNOME Shell extension \"") + kExtensionUuid +
                                        "\" does not answer after the shell restarted (" +
                                        finished->error().name().toStdString() + ")");
    else
      Take(finished->reply());
    finished->deleteLater();
  });
}
