#include "QtFdWatcher.h"

#include <QSocketNotifier>

// A notifier may be released from inside its own signal (the callback unwatching its
// descriptor), so it is disabled at once and deleted when control is back in the loop.
void QtFdWatcher::NotifierDeleter::operator()(QSocketNotifier* notifier) const {
  notifier->setEnabled(false);
  notifier->deleteLater();
}

QtFdWatcher::QtFdWatcher() = default;

// No callback of ours is running once the watcher itself goes, so the notifiers go at
// once rather than waiting for a loop that may never turn again.
QtFdWatcher::~QtFdWatcher() {
  for (auto& [fd, notifier] : notifiers_) delete notifier.release();
}

bool QtFdWatcher::Watch(int fd, std::function<void()> onReadable) {
  if (fd < 0) return false;
  notifiers_.erase(fd);
  std::unique_ptr<QSocketNotifier, NotifierDeleter> notifier(new QSocketNotifier(fd, QSocketNotifier::Read));
  QObject::connect(notifier.get(), &QSocketNotifier::activated,
                   [callback = std::move(onReadable)]() { callback(); });
  notifiers_.emplace(fd, std::move(notifier));
  return true;
}

void QtFdWatcher::Unwatch(int fd) { notifiers_.erase(fd); }
