#include "FakeEventPoster.h"

void FakeEventPoster::Post(const PostedEvent& event) {
  if (keep_) events_.push_back(event);
  if (observer_) observer_(event);
  if (event.options & 2) {
    x_ = static_cast<float>(event.x);
    y_ = static_cast<float>(event.y);
  }
}
