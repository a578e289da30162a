#include "WaylandEvents.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "WaylandHandles.h"

bool WaylandRoundTrip(wl_display* d, int timeoutMs) {
  bool done = false;
  static const wl_callback_listener kDone = {
      [](void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }};
  WaylandCallbackPtr sync(wl_display_sync(d));
  wl_callback_add_listener(sync.get(), &kDone, &done);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done) {
    while (wl_display_prepare_read(d) != 0)
      if (wl_display_dispatch_pending(d) < 0) return false;
    if (done) {
      wl_display_cancel_read(d);
      break;
    }
    if (wl_display_flush(d) < 0 && errno != EAGAIN) {
      wl_display_cancel_read(d);
      return false;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{wl_display_get_fd(d), POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      wl_display_cancel_read(d);
      return false;
    }
    if (wl_display_read_events(d) < 0 || wl_display_dispatch_pending(d) < 0) return false;
  }
  return wl_display_get_error(d) == 0;
}

bool WaylandReadEvents(wl_display* d) {
  // Events already queued by an earlier read are handled before reading more.
  bool ok = true;
  while (ok && wl_display_prepare_read(d) != 0) ok = wl_display_dispatch_pending(d) >= 0;
  // A spurious wake-up reads nothing.
  if (ok) ok = wl_display_read_events(d) >= 0 && wl_display_dispatch_pending(d) >= 0;
  if (ok) wl_display_flush(d);
  return ok && wl_display_get_error(d) == 0;
}

WaylandDisplayPtr WaylandConnect(const std::string& display, std::string& why) {
  WaylandDisplayPtr connection(wl_display_connect(display.empty() ? nullptr : display.c_str()));
  if (!connection) why = "no Wayland compositor to connect to (" + std::string(std::strerror(errno)) + ")";
  return connection;
}

WaylandDisplayPtr WaylandConnectNow(const std::string& path, std::string& why) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    why = "the Wayland socket's path is too long";
    return nullptr;
  }
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    why = "cannot make a socket (" + std::string(std::strerror(errno)) + ")";
    return nullptr;
  }
  // Blocking again once connected, as libwayland makes its own: it never waits on it but in a poll.
  const int flags = ::fcntl(fd, F_GETFL);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    why = "no Wayland compositor to connect to (" + std::string(std::strerror(errno)) + ")";
    ::close(fd);
    return nullptr;
  }
  // It closes the descriptor from now on, also when it fails.
  WaylandDisplayPtr connection(wl_display_connect_to_fd(fd));
  if (!connection) why = "cannot use the Wayland socket (" + std::string(std::strerror(errno)) + ")";
  return connection;
}
