#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// Owning handles for xcb: the connection is closed with xcb_disconnect (also one that failed
// to connect), replies and errors are freed with free.
struct XcbDisconnect {
  void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
struct XcbFree {
  void operator()(void* p) const { std::free(p); }
};

using XcbConnectionPtr = std::unique_ptr<xcb_connection_t, XcbDisconnect>;
template <class Reply>
using XcbReplyPtr = std::unique_ptr<Reply, XcbFree>;
