#pragma once

#include <functional>
#include <vector>

#include "KeyPoster.h"

class FakeKeyPoster : public KeyPoster {
 public:
  struct Key {
    uint16_t code;
    bool down;
    bool operator==(const Key&) const = default;
  };
  void PostKey(uint16_t virtualKey, bool down) override {
    keys_.push_back({virtualKey, down});
    if (observer_) observer_(virtualKey, down);
  }
  void SetObserver(std::function<void(uint16_t, bool)> observer) { observer_ = std::move(observer); }
  const std::vector<Key>& Keys() const { return keys_; }
  void Clear() { keys_.clear(); }

 private:
  std::vector<Key> keys_;
  std::function<void(uint16_t, bool)> observer_;
};
