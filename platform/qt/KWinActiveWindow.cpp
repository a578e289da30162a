#include "KWinActiveWindow.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusServiceWatcher>

namespace {
constexpr int kStartTimeoutMs = 3000;
constexpr qsizetype kMaxName = 1024;
const QString kScriptingPath = QStringLiteral("/Scripting");
const QString kScriptingInterface = QStringLiteral("org.kde.kwin.Scripting");

QDBusMessage Scripting(const QString& method, const QList<QVariant>& arguments = {}) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(QString::fromLatin1(KWinActiveWindow::kService), kScriptingPath, kScriptingInterface, method);
  call.setArguments(arguments);
  return call;
}

std::string Reason(const QDBusMessage& answer) {
  return answer.errorName().toStdString() + ": " + answer.errorMessage().toStdString();
}

// KWin's answer to loadScript: false, with the reason, unless it took the script.
bool Loaded(const QDBusMessage& loaded, std::string& why) {
  if (loaded.type() != QDBusMessage::ReplyMessage) {
    why = "KWin's scripting does not answer (" + Reason(loaded) + ")";
    return false;
  }
  const QList<QVariant> id = loaded.arguments();
  if (id.size() != 1 || id.front().metaType() != QMetaType::fromType<int>()) {
    why = "KWin answers loadScript with (" + loaded.signature().toStdString() + "), not (i)";
    return false;
  }
  if (id.front().toInt() < 0) {
    why = "KWin refuses the script (" + std::to_string(id.front().toInt()) + ")";
    return false;
  }
  return true;
}

bool Started(const QDBusMessage& started, std::string& why) {
  if (started.type() == QDBusMessage::ReplyMessage) return true;
  why = "KWin does not start the script (" + Reason(started) + ")";
  return false;
}

// Plasma 5 names windows "clients" and gives the class as bytes; Plasma 6 says "window"
// and gives text. Both call back the same way.
const char* const kScript = R"js(
(function () {
  var receiver = "%1", path = "%2", iface = "%3";
  function text(value) {
    if (value === undefined || value === null) return "";
    if (value instanceof ArrayBuffer) return String.fromCharCode.apply(null, new Uint8Array(value));
    return String(value);
  }
  function report(window) {
    if (!window) {
      callDBus(receiver, path, iface, "WindowActivated", "", "", "");
      return;
    }
    callDBus(receiver, path, iface, "WindowActivated", text(window.desktopFileName), text(window.resourceClass),
             text(window.resourceName));
  }
  (workspace.windowActivated || workspace.clientActivated).connect(report);
  report(workspace.activeWindow !== undefined ? workspace.activeWindow : workspace.activeClient);
})();
)js";
}  // namespace

KWinActiveWindow::KWinActiveWindow(Log& log, Clock& clock)
    : KWinActiveWindow(log, clock, QDBusConnection::sessionBus()) {}

KWinActiveWindow::KWinActiveWindow(Log& log, Clock& clock, QDBusConnection bus)
    : log_(log), restarts_(log, clock, "Front application: KWin restarts"), bus_(std::move(bus)) {}

KWinActiveWindow::~KWinActiveWindow() {
  if (loaded_) bus_.asyncCall(Scripting(QStringLiteral("unloadScript"), {QString::fromLatin1(kPluginName)}));
  if (registered_) bus_.unregisterObject(QString::fromLatin1(kPath));
}

QString KWinActiveWindow::ScriptText(const QString& receiver) {
  return QString::fromLatin1(kScript).arg(receiver, QString::fromLatin1(kPath), QString::fromLatin1(kInterface));
}

bool KWinActiveWindow::Start(std::string& why) {
  if (!bus_.isConnected()) {
    why = "no session bus (" + bus_.lastError().message().toStdString() + ")";
    return false;
  }
  QDBusConnectionInterface* daemon = bus_.interface();
  const QDBusReply<QString> owner = daemon ? daemon->serviceOwner(QString::fromLatin1(kService)) : QDBusReply<QString>();
  if (!owner.isValid()) {
    why = "KWin is not on the session bus";
    return false;
  }
  kwinOwner_ = owner.value();
  registered_ = bus_.registerObject(QString::fromLatin1(kPath), this, QDBusConnection::ExportScriptableSlots);
  if (!registered_) {
    why = "cannot offer " + std::string(kPath) + " on the session bus";
    return false;
  }
  if (!script_.open() || script_.write(ScriptText(bus_.baseService()).toUtf8()) < 0 || !script_.flush()) {
    why = "cannot write the KWin script (" + script_.errorString().toStdString() + ")";
    return false;
  }
  if (!LoadScript(why)) return false;
  kwinWatcher_ = std::make_unique<QDBusServiceWatcher>(QString::fromLatin1(kService), bus_,
                                                       QDBusServiceWatcher::WatchForOwnerChange);
  connect(kwinWatcher_.get(), &QDBusServiceWatcher::serviceOwnerChanged, this, &KWinActiveWindow::OnKWinOwnerChanged);
  return true;
}

bool KWinActiveWindow::LoadScript(std::string& why) {
  // One of an earlier run that ended without unloading would call a name that is gone.
  bus_.call(Scripting(QStringLiteral("unloadScript"), {QString::fromLatin1(kPluginName)}), QDBus::Block,
            kStartTimeoutMs);
  const QDBusMessage loaded = bus_.call(
      Scripting(QStringLiteral("loadScript"), {script_.fileName(), QString::fromLatin1(kPluginName)}), QDBus::Block,
      kStartTimeoutMs);
  if (!Loaded(loaded, why)) return false;
  loaded_ = true;
  return Started(bus_.call(Scripting(QStringLiteral("start")), QDBus::Block, kStartTimeoutMs), why);
}

void KWinActiveWindow::CallLater(const QString& method, const QList<QVariant>& arguments,
                                 std::function<void(const QDBusMessage&)> then) {
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(Scripting(method, arguments), kStartTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, generation = generation_, then = std::move(then)](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            if (generation == generation_) then(finished->reply());
          });
}

void KWinActiveWindow::LoadScriptLater(const QString& owner) {
  const QString plugin = QString::fromLatin1(kPluginName);
  CallLater(QStringLiteral("unloadScript"), {plugin}, [this, plugin](const QDBusMessage&) {
    CallLater(QStringLiteral("loadScript"), {script_.fileName(), plugin}, [this](const QDBusMessage& loaded) {
      std::string why;
      if (!Loaded(loaded, why)) return restarts_.Write(Log::Sink::System, "Front application: KWin restarted; " + why);
      loaded_ = true;
      CallLater(QStringLiteral("start"), {}, [this](const QDBusMessage& started) {
        std::string why;
        if (!Started(started, why)) restarts_.Write(Log::Sink::System, "Front application: KWin restarted; " + why);
      });
    });
  });
  restarts_.Write(Log::Sink::System, "Front application: KWin restarted (" + owner.toStdString() +
                                         "); no application in front until it reports one");
}

bool KWinActiveWindow::Current(ActiveWindowNames& names) {
  if (!known_) return false;
  names = names_;
  return true;
}

void KWinActiveWindow::WindowActivated(const QString& desktopFileName, const QString& resourceClass,
                                       const QString& resourceName) {
  if (!calledFromDBus() || message().service() != kwinOwner_) {
    if (calledFromDBus()) sendErrorReply(QDBusError::AccessDenied, QStringLiteral("only KWin reports windows here"));
    return;
  }
  known_ = !(desktopFileName.isEmpty() && resourceClass.isEmpty() && resourceName.isEmpty());
  names_.appId = desktopFileName.left(kMaxName).toStdString();
  names_.className = resourceClass.left(kMaxName).toStdString();
  names_.instance = resourceName.left(kMaxName).toStdString();
}

void KWinActiveWindow::OnKWinOwnerChanged(const QString&, const QString&, const QString& newOwner) {
  // A new KWin has none of the old one's scripts: load ours again. Whatever the old one still
  // answers no longer counts.
  ++generation_;
  known_ = false;
  loaded_ = false;
  kwinOwner_ = newOwner;
  if (newOwner.isEmpty()) {
    restarts_.Write(Log::Sink::System, "Front application: KWin left the session bus; no application in front");
    return;
  }
  LoadScriptLater(newOwner);
}
