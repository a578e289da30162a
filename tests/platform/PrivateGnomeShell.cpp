#include "PrivateGnomeShell.h"

#include <sys/prctl.h>

#include <csignal>

#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QVariantMap>

namespace {
constexpr int kTimeoutMs = 60000;
constexpr const char* kSocket = "gnome-shell-test";
constexpr const char* kMode = "tabletsuite-test";
// What the shell logs once its start-up is complete, its extensions enabled or failed.
constexpr const char* kStarted = "GNOME Shell started at";
constexpr double kExtensionEnabled = 1;

bool WriteFile(const QString& path, const QByteArray& text) {
  QFile file(path);
  return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(text) == text.size() &&
         file.flush();
}

// The shell's major version ("43"); empty when it does not say.
QString ShellVersion() {
  QProcess shell;
  shell.start(QStringLiteral("gnome-shell"), {QStringLiteral("--version")}, QIODevice::ReadOnly);
  if (!shell.waitForFinished(kTimeoutMs)) return {};
  const QString version = QString::fromLocal8Bit(shell.readAllStandardOutput()).trimmed().section(' ', -1);
  return version.section('.', 0, 0);
}

// The shipped extension whose metadata names this shell version; empty when none does.
QString ExtensionFor(const QString& version) {
  const QDir shipped(QStringLiteral(SUITE_DATA_DIR "/gnome-shell/extensions"));
  for (const QString& uuid : shipped.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile metadata(shipped.filePath(uuid + QStringLiteral("/metadata.json")));
    if (!metadata.open(QIODevice::ReadOnly)) continue;
    const QJsonObject object = QJsonDocument::fromJson(metadata.readAll()).object();
    if (object.value(QStringLiteral("uuid")).toString() == uuid &&
        object.value(QStringLiteral("shell-version")).toArray().contains(version))
      return uuid;
  }
  return {};
}
}  // namespace

PrivateGnomeShell::PrivateGnomeShell(PrivateBus& sessionBus, const QString& dataDir, Extension extension)
    : busAddress_(sessionBus.Address()), bus_(sessionBus.Connect()) {
  if (!dir_.isValid() || !system_.Started()) {
    error_ = QStringLiteral("no temporary folder or system bus: ") + system_.Error();
    return;
  }
  const QString version = ShellVersion();
  if (version.isEmpty()) {
    error_ = QStringLiteral("no gnome-shell that tells its version (Debian's gnome-shell)");
    return;
  }
  const QString uuid = ExtensionFor(version);
  if (uuid.isEmpty()) {
    error_ = QStringLiteral("no shipped extension names GNOME Shell ") + version;
    return;
  }
  const bool enabled = extension == Extension::Enabled;
  const QString shellData = dir_.filePath(QStringLiteral("shell-data"));
  if ((enabled && !Install(uuid)) ||
      !WriteFile(shellData + QStringLiteral("/gnome-shell/modes/%1.json").arg(QLatin1String(kMode)),
                 R"({"parentMode": "user", "hasOverview": false})") ||
      !WriteFile(dir_.filePath(QStringLiteral("config/glib-2.0/settings/keyfile")),
                 QStringLiteral("[org/gnome/shell]\nenabled-extensions=[%1]\n")
                     .arg(enabled ? '\'' + uuid + '\'' : QString())
                     .toUtf8())) {
    error_ = QStringLiteral("cannot write the shell's home");
    return;
  }
  dataDirs_ = dataDir + ':' + shellData + QStringLiteral(":/usr/local/share:/usr/share");
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH", QStringLiteral("/usr/bin:/bin")));
  environment.insert(QStringLiteral("HOME"), dir_.path());
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("data")));
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), dir_.filePath(QStringLiteral("cache")));
  environment.insert(QStringLiteral("XDG_DATA_DIRS"), dataDirs_);
  // Settings in a file of the home rather than dconf, which would need a service of its own.
  environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
  environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
  // The shell asks logind on the system bus wherever /run/systemd/seats exists; an empty bus
  // answers that nobody is there.
  environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), system_.Address());
  shell_.setProcessEnvironment(environment);
  shell_.setProcessChannelMode(QProcess::MergedChannels);
  shell_.setProgram(QStringLiteral("gnome-shell"));
  shell_.setArguments({QStringLiteral("--headless"), QStringLiteral("--wayland"), QStringLiteral("--no-x11"),
                       QStringLiteral("--wayland-display=%1").arg(QLatin1String(kSocket)),
                       QStringLiteral("--virtual-monitor"), QStringLiteral("1024x768"),
                       QStringLiteral("--mode=%1").arg(QLatin1String(kMode))});
  // Should the test program die, the desktop goes with it.
  shell_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  shell_.start(QIODevice::ReadOnly);
  if (!shell_.waitForStarted(kTimeoutMs)) {
    error_ = QStringLiteral("gnome-shell did not start: ") + shell_.errorString();
    return;
  }
  if (!WaitForOutput(shell_, kStarted, kTimeoutMs, out_)) {
    error_ = QStringLiteral("gnome-shell did not come up: ") + QString::fromLocal8Bit(out_.right(3000));
    return;
  }
  if (const QString problem = enabled ? ExtensionProblem(uuid) : QString(); !problem.isEmpty())
    error_ = problem + QStringLiteral("; the shell said: ") + QString::fromLocal8Bit(out_.right(3000));
}

PrivateGnomeShell::~PrivateGnomeShell() { Stop(); }

bool PrivateGnomeShell::Install(const QString& uuid) {
  const QDir from(QStringLiteral(SUITE_DATA_DIR "/gnome-shell/extensions/") + uuid);
  const QString to = dir_.filePath(QStringLiteral("data/gnome-shell/extensions/") + uuid);
  const QStringList files = from.entryList(QDir::Files);
  if (files.isEmpty() || !QDir().mkpath(to)) return false;
  for (const QString& file : files)
    if (!QFile::copy(from.filePath(file), to + '/' + file)) return false;
  return true;
}

QString PrivateGnomeShell::ExtensionProblem(const QString& uuid) {
  QDBusMessage ask =
      QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
                                     QStringLiteral("org.gnome.Shell.Extensions"), QStringLiteral("GetExtensionInfo"));
  ask << uuid;
  const QDBusReply<QVariantMap> info = bus_.call(ask, QDBus::Block, kTimeoutMs);
  if (!info.isValid()) return QStringLiteral("the shell does not tell its extensions: ") + info.error().message();
  if (info.value().value(QStringLiteral("state")).toDouble() == kExtensionEnabled) return {};
  return QStringLiteral("the extension %1 is not enabled (state %2): %3")
      .arg(uuid, info.value().value(QStringLiteral("state")).toString(),
           info.value().value(QStringLiteral("error")).toString());
}

void PrivateGnomeShell::Stop() { EndProcess(shell_, kTimeoutMs); }

QProcessEnvironment PrivateGnomeShell::ClientEnvironment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
  environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QLatin1String(kSocket));
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
  environment.insert(QStringLiteral("XDG_DATA_DIRS"), dataDirs_);
  environment.remove(QStringLiteral("DISPLAY"));
  return environment;
}

ToplevelWindow PrivateGnomeShell::Show(const std::string& appId, QString* error) const {
  return ShowToplevel(ClientEnvironment(), appId, error, kTimeoutMs);
}
