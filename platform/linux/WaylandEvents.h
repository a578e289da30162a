#pragma once

#include <wayland-client.h>

#include <string>

#include "WaylandHandles.h"

// The two ways a client of ours reads its compositor's events.

// A sync request answered within timeoutMs, with every event before it handled (at start-up).
bool WaylandRoundTrip(wl_display* display, int timeoutMs);

// The events that have arrived (the descriptor is readable, so this does not block), handled
// and the requests they caused flushed. False when the connection is broken.
bool WaylandReadEvents(wl_display* display);

// A connection to the named compositor (the environment's when display is empty); none, with
// the reason in why, when there is no compositor to connect to.
WaylandDisplayPtr WaylandConnect(const std::string& display, std::string& why);

// The same to the socket at this path, on the loop: none, with the reason, when the compositor
// does not take the connection at once (nobody listening, or its backlog full), rather than
// waiting for it.
WaylandDisplayPtr WaylandConnectNow(const std::string& path, std::string& why);
