#include "FakeEventPoster.h"

void FakeEventPoster::Post(const PostedEvent& event) {
  events_.push_back(event);
  if (event.options & 2) {
    x_ = static_cast<float>(event.x);
    y_ = static_cast<float>(event.y);
  }
}
