#pragma once

class EventPoster;

// A connection to the low-level event service, opened on first use and kept for the life
// of its owner. When it cannot be opened, posting is skipped and the next use tries again.
// The service itself stays open on release: another handle may share it.
class EventDriverHandle {
 public:
  explicit EventDriverHandle(EventPoster& poster) : poster_(poster) {}
  EventDriverHandle(const EventDriverHandle&) = delete;
  EventDriverHandle& operator=(const EventDriverHandle&) = delete;

  // The connected service, or nullptr when it cannot be opened now.
  EventPoster* get_event_driver();

 private:
  EventPoster& poster_;
  bool bConnected_ = false;
};
