#include "PrivateKWin.h"

#include <sys/prctl.h>

#include <csignal>

#include <QFile>
#include <QStringList>

namespace {
constexpr int kTimeoutMs = 30000;
constexpr const char* kSocket = "kwin-test";
constexpr const char* kReady = "KWIN-TEST-READY";
}  // namespace

PrivateKWin::PrivateKWin(const QString& sessionBusAddress) : busAddress_(sessionBusAddress) {
  if (!dir_.isValid()) {
    error_ = QStringLiteral("no temporary folder");
    return;
  }
  // Debian gives kwin_wayland the file capability cap_sys_resource, which a container's
  // bounding set may lack: the kernel then refuses to run it at all. A copy carries no
  // capability, and KWin needs it only to raise its own limits.
  const QString program = dir_.filePath(QStringLiteral("kwin_wayland"));
  if (!QFile::copy(QStringLiteral("/usr/bin/kwin_wayland"), program)) {
    error_ = QStringLiteral("no /usr/bin/kwin_wayland to copy (Debian's kwin-wayland)");
    return;
  }
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH", QStringLiteral("/usr/bin:/bin")));
  environment.insert(QStringLiteral("HOME"), dir_.path());
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
  kwin_.setProcessEnvironment(environment);
  kwin_.setProcessChannelMode(QProcess::MergedChannels);
  kwin_.setProgram(program);
  // KWin starts the program named last once its workspace (and with it the scripting
  // interface) is up; the program's standard error is KWin's own.
  kwin_.setArguments({QStringLiteral("--virtual"), QStringLiteral("--socket"), QLatin1String(kSocket),
                      QStringLiteral("--width"), QStringLiteral("1024"), QStringLiteral("--height"),
                      QStringLiteral("768"), QStringLiteral("--no-lockscreen"), QStringLiteral("--no-global-shortcuts"),
                      QStringLiteral("--no-kactivities"),
                      QStringLiteral("sh -c 'echo %1 >&2'").arg(QLatin1String(kReady))});
  // Should the test program die, the desktop goes with it.
  kwin_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  kwin_.start(QIODevice::ReadOnly);
  QByteArray out;
  if (!kwin_.waitForStarted(kTimeoutMs)) {
    error_ = QStringLiteral("kwin_wayland did not start: ") + kwin_.errorString();
    return;
  }
  if (!WaitForOutput(kwin_, kReady, kTimeoutMs, out))
    error_ = QStringLiteral("kwin_wayland did not come up: ") + QString::fromLocal8Bit(out.right(3000));
}

PrivateKWin::~PrivateKWin() { Stop(); }

void PrivateKWin::Stop() { EndProcess(kwin_, kTimeoutMs); }

QProcessEnvironment PrivateKWin::ClientEnvironment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
  environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QLatin1String(kSocket));
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
  environment.remove(QStringLiteral("DISPLAY"));
  return environment;
}

ToplevelWindow PrivateKWin::Show(const std::string& appId, QString* error) const {
  return ShowToplevel(ClientEnvironment(), appId, error, kTimeoutMs);
}
