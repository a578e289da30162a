/*
 * Puts the display platforms worth trying into QT_QPA_PLATFORM with offscreen as the last resort,
 * and can later tell why none of them came up. The constructor takes the list from the user's
 * setting or the session's variables and keeps it in tried_. Why sets that record against the
 * platform Qt really runs on, and Line wraps its reasons in one sentence.
 */
#include "QtPlatformFallback.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

namespace {
constexpr const char* kOffscreen = "offscreen";

std::string Env(const char* name) { return qEnvironmentVariable(name).toStdString(); }

// Whether a platform plugin file of this name is where Qt looks for one.
bool PluginInstalled(const std::string& name) {
  QStringList folders;
  for (const QString& path : QCoreApplication::libraryPaths()) folders << path + QStringLiteral("/platforms");
  const QString extra = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
  if (!extra.isEmpty()) folders << extra;
  // For "wayland" the pattern is libqwayland*.so, which also matches variants such as
  // libqwayland-egl.so.
  const QString pattern = QStringLiteral("libq") + QString::fromStdString(name) + QStringLiteral("*.so");
  for (const QString& folder : folders)
    if (!QDir(folder).entryList({pattern}, QDir::Files).isEmpty()) return true;
  return false;
}

std::string WhyNot(const std::string& platform) {
  // "wayland-egl", "xcb:option" ...: the plugin's family is before the first '-' or ':'.
  const std::string family = platform.substr(0, platform.find_first_of("-:"));
  // Asked only about platforms that were tried and did not start, so with the plugin in place the
  // display server is named as the cause.
  if (family == "wayland") {
    if (!PluginInstalled(family)) return "Qt's Wayland platform plugin is not installed (Debian: qt6-wayland)";
    return "no Wayland compositor answers at WAYLAND_DISPLAY=" + Env("WAYLAND_DISPLAY");
  }
  if (family == "xcb") {
    if (!PluginInstalled(family)) return "Qt's X11 platform plugin is not installed";
    return "no X server answers at DISPLAY=" + Env("DISPLAY");
  }
  return "the Qt platform \"" + platform + "\" does not start";
}
}  // namespace

QtPlatformFallback::QtPlatformFallback() {
  const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
  if (!chosen.isEmpty()) {
    // Offscreen with options is left out too: "wayland;offscreen:x" leaves just "wayland" in
    // tried_.
    for (const QByteArray& part : chosen.split(';'))
      if (!part.isEmpty() && !part.startsWith(kOffscreen)) tried_.push_back(part.toStdString());
    askedForOffscreen_ = tried_.empty();
    // "wayland;xcb" becomes "wayland;xcb;offscreen", while a choice that already names offscreen
    // stays as the user wrote it.
    if (!askedForOffscreen_ && !chosen.contains(kOffscreen)) qputenv("QT_QPA_PLATFORM", chosen + ";" + kOffscreen);
    return;
  }
  const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
  const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower();
  // As Qt decides: X11 first in an X11 session and on GNOME (through Xwayland), else Wayland.
  const bool x11First =
      qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("x11") || desktop.contains(QStringLiteral("gnome"));
  // With both displays set, GNOME gives xcb, wayland and another Wayland desktop gives wayland,
  // xcb.
  if (x11 && x11First) tried_.push_back("xcb");
  if (wayland) tried_.push_back("wayland");
  if (x11 && !x11First) tried_.push_back("xcb");
  QByteArray platforms;
  // Each name brings its own semicolon, so an empty list leaves plain "offscreen".
  for (const std::string& platform : tried_) platforms += QByteArray::fromStdString(platform) + ';';
  qputenv("QT_QPA_PLATFORM", platforms + kOffscreen);
}

std::string QtPlatformFallback::Why() const {
  if (askedForOffscreen_ || QGuiApplication::platformName() != QLatin1String(kOffscreen)) return {};
  std::string why;
  for (const std::string& platform : tried_) why += (why.empty() ? "" : "; ") + WhyNot(platform);
  // An offscreen-only choice has returned above, so an empty list here means that the constructor
  // found neither variable.
  return why.empty() ? "neither WAYLAND_DISPLAY nor DISPLAY is set" : why;
}

std::string QtPlatformFallback::Line(const std::string& lost) const {
  const std::string why = Why();
  return why.empty() ? why : "no display: running on the offscreen platform (" + why + "); " + lost;
}
