#include "PrivateSway.h"

#include <unistd.h>

#include <QFile>
#include <QStringList>

namespace {
constexpr uid_t kNobody = 65534;
constexpr int kTimeoutMs = 30000;
}  // namespace

PrivateSway::PrivateSway() { Launch(); }

bool PrivateSway::Restart() {
  Stop();
  display_.clear();
  error_.clear();
  return Launch();
}

void PrivateSway::Kill() { EndProcess(sway_, kTimeoutMs, true); }

bool PrivateSway::Launch() {
  if (!dir_.isValid()) {
    error_ = QStringLiteral("no temporary folder");
    return false;
  }
  const QString config = dir_.filePath(QStringLiteral("config"));
  {
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
      error_ = QStringLiteral("cannot write the sway configuration");
      return false;
    }
    // sway runs the exec line once it listens: the line says where.
    file.write("xwayland disable\nexec echo \"READY $WAYLAND_DISPLAY $SWAYSOCK\"\n");
  }
  const bool root = ::geteuid() == 0;
  if (root && (::chown(dir_.path().toLocal8Bit().constData(), kNobody, kNobody) != 0 ||
               ::chown(config.toLocal8Bit().constData(), kNobody, kNobody) != 0)) {
    error_ = QStringLiteral("cannot hand the runtime folder to nobody");
    return false;
  }
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH", QStringLiteral("/usr/bin:/bin")));
  environment.insert(QStringLiteral("HOME"), dir_.path());
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
  environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
  environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
  environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
  sway_.setProcessEnvironment(environment);
  QStringList arguments{QStringLiteral("-c"), config};
  if (root) {
    sway_.setProgram(QStringLiteral("setpriv"));
    arguments = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                            QStringLiteral("--clear-groups"), QStringLiteral("--"), QStringLiteral("sway")} +
                arguments;
  } else {
    sway_.setProgram(QStringLiteral("sway"));
  }
  sway_.setArguments(arguments);
  sway_.start(QIODevice::ReadOnly);
  if (!sway_.waitForStarted(kTimeoutMs)) {
    error_ = QStringLiteral("sway did not start: ") + sway_.errorString();
    return false;
  }
  QByteArray out;
  WaitForOutput(sway_, "\n", kTimeoutMs, out);
  const QStringList ready = QString::fromLocal8Bit(out.left(out.indexOf('\n'))).split(' ');
  if (ready.size() != 3 || ready[0] != QStringLiteral("READY")) {
    error_ = QStringLiteral("sway did not say where it listens: ") + QString::fromLocal8Bit(sway_.readAllStandardError().right(2000));
    return false;
  }
  displayName_ = ready[1];
  ipcSocket_ = ready[2];
  display_ = dir_.filePath(displayName_).toStdString();
  return true;
}

PrivateSway::~PrivateSway() { Stop(); }

void PrivateSway::Stop() { EndProcess(sway_, kTimeoutMs); }

QProcessEnvironment PrivateSway::ClientEnvironment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
  environment.insert(QStringLiteral("WAYLAND_DISPLAY"), displayName_);
  environment.insert(QStringLiteral("SWAYSOCK"), ipcSocket_);
  environment.remove(QStringLiteral("DISPLAY"));
  return environment;
}

bool PrivateSway::Focus(const std::string& appId, QString* error) {
  return Command(QStringLiteral("[app_id=\"%1\"] focus").arg(QString::fromStdString(appId)), error);
}

bool PrivateSway::Command(const QString& command, QString* error) {
  QProcess swaymsg;
  swaymsg.setProgram(QStringLiteral("swaymsg"));
  swaymsg.setArguments({QStringLiteral("-s"), ipcSocket_, command});
  swaymsg.start();
  const bool done = swaymsg.waitForFinished(kTimeoutMs) && swaymsg.exitStatus() == QProcess::NormalExit &&
                    swaymsg.exitCode() == 0;
  if (!done && error) *error = QString::fromLocal8Bit(swaymsg.readAllStandardOutput() + swaymsg.readAllStandardError());
  return done;
}

PrivateSway::Window PrivateSway::Show(const std::string& appId, QString* error) const {
  return ShowToplevel(ClientEnvironment(), appId, error, kTimeoutMs);
}
