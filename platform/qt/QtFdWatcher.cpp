#include "QtFdWatcher.h"

#include <QSocketNotifier>

// A notifier may be released from inside its own signal (the callback unwatching its
// descriptor), so it is disabled at once and deleted when control is back in the loop.
void QtFdWatcher::NotifierDeleter::operator()(QSocketNotifier* notifier) const {
  notifier->setEnabled(false);
  notifier->deleteLater();
}

QtFdWatcher::QtFdWatcher() = default;

QtFdWatcher::~QtFdWatcher() = default;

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
