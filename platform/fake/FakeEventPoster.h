#pragma once

#include <functional>
#include <vector>

#include "EventPoster.h"

// Records every event. Like the real service, an event posted with option 2 moves the
// pointer to its location.
class FakeEventPoster : public EventPoster {
 public:
  bool Connect() override { return connected_ = connectable_; }
  void Disconnect() override { connected_ = false; }
  void Post(const PostedEvent& event) override;
  void CurrentPoint(float& x, float& y) const override {
    x = x_;
    y = y_;
  }

  void SetConnectable(bool connectable) { connectable_ = connectable; }
  void SetPointer(float x, float y) {
    x_ = x;
    y_ = y;
  }
  const std::vector<PostedEvent>& Events() const { return events_; }
  // Called with every event as it is posted; with keep false nothing is stored.
  void SetObserver(std::function<void(const PostedEvent&)> observer, bool keep = true) {
    observer_ = std::move(observer);
    keep_ = keep;
  }
  void Clear() { events_.clear(); }

 private:
  bool connectable_ = true;
  bool connected_ = false;
  float x_ = 0, y_ = 0;
  std::vector<PostedEvent> events_;
  std::function<void(const PostedEvent&)> observer_;
  bool keep_ = true;
};
