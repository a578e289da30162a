// notification-poster: posts the suite's notifications on the session bus, one per line of
// standard input, and stays connected until standard input ends, so that a receiver can
// still ask the bus who it is. A line is tab-separated: the full name, then KEY=VALUE string
// entries of the user information; KEY.SUB=VALUE goes into the dictionary KEY. Prints
// "posted NAME" after each post. Tests run a copy of it where a program of the suite lies.
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <sstream>
#include <string>

#include "DBusNotificationCenter.h"
#include "FakeLog.h"
#include "QtClock.h"
#include "QtFdWatcher.h"

namespace {

void Add(PlistDict& info, const std::string& entry) {
  const size_t eq = entry.find('=');
  if (eq == std::string::npos) return;
  const std::string key = entry.substr(0, eq), value = entry.substr(eq + 1);
  const size_t dot = key.find('.');
  if (dot == std::string::npos) {
    info[key] = PlistValue(value);
    return;
  }
  PlistValue& sub = info[key.substr(0, dot)];
  if (!sub.IsDict()) sub = PlistValue(PlistDict{});
  (*sub.AsDict())[key.substr(dot + 1)] = PlistValue(value);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  FakeLog log(true);
  QtClock clock;
  QtFdWatcher watcher;
  DBusNotificationCenter center(log, clock, watcher);
  if (!center.Connected()) return 1;
  std::string pending;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[4096];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
      input.setEnabled(false);
      app.quit();
      return;
    }
    pending.append(buffer, static_cast<size_t>(n));
    for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
      std::istringstream line(pending.substr(0, end));
      pending.erase(0, end + 1);
      std::string name, entry;
      if (!std::getline(line, name, '\t') || name.empty()) continue;
      PlistDict info;
      while (std::getline(line, entry, '\t')) Add(info, entry);
      center.Post(name, info);
      std::printf("posted %s\n", name.c_str());
      std::fflush(stdout);
    }
  });
  return app.exec();
}
