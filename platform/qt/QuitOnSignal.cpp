/*
 * Carries a signal out of its handler as one byte through a socket pair, whose other end wakes the
 * event loop, where the callback runs with the signal number.
 */
#include "QuitOnSignal.h"

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Global because a signal handler receives no object pointer.
int g_signalPipe[2] = {-1, -1};

void OnSignal(int signo) {
  unsigned char byte = static_cast<unsigned char>(signo);
  // Only async-signal-safe work here.
  [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}
}  // namespace

QuitOnSignal::QuitOnSignal(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
    unsigned char byte = 0;
    if (::read(g_signalPipe[0], &byte, 1) == 1 && onSignal_) onSignal_(byte);
  });
  // The handlers are installed last, when the pair they write to exists.
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &sa, nullptr);
  ::sigaction(SIGINT, &sa, nullptr);
}

QuitOnSignal::~QuitOnSignal() {
  ::signal(SIGTERM, SIG_DFL);
  ::signal(SIGINT, SIG_DFL);
  // The notifier goes before the descriptor it watches is closed; the signals are already back to
  // their defaults, so OnSignal no longer writes there.
  notifier_.reset();
  for (int& fd : g_signalPipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}
