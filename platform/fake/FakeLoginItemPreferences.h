#pragma once

#include "LoginItemPreferences.h"

// A login-item list in memory; writes can be made to fail.
class FakeLoginItemPreferences : public LoginItemPreferences {
 public:
  std::vector<LoginItemRecord> Items() const override { return items_; }
  bool Append(const LoginItemRecord& item) override {
    if (!writable_) return false;
    items_.push_back(item);
    return true;
  }
  bool RemoveAt(size_t index) override {
    if (!writable_ || index >= items_.size()) return false;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
  }
  void SetItems(std::vector<LoginItemRecord> items) { items_ = std::move(items); }
  void SetWritable(bool writable) { writable_ = writable; }

 private:
  std::vector<LoginItemRecord> items_;
  bool writable_ = true;
};
