/*
 * Connects on demand and remembers success only, so failures are retried.
 */
#include "EventDriverHandle.h"

#include "EventPoster.h"

EventPoster* EventDriverHandle::get_event_driver() {
  if (!bConnected_) bConnected_ = poster_.Connect();
  return bConnected_ ? &poster_ : nullptr;
}
