#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MediaPlayer.h"

// Records every script run.
class FakeMediaPlayer : public MediaPlayer {
 public:
  int Run(const std::string& script) override {
    scripts_.push_back(script);
    if (observer_) observer_(script);
    return result_;
  }
  void SetResult(int result) { result_ = result; }
  const std::vector<std::string>& Scripts() const { return scripts_; }

 public:
  void SetObserver(std::function<void(const std::string&)> observer) { observer_ = std::move(observer); }

 private:
  std::function<void(const std::string&)> observer_;
  int result_ = 0;
  std::vector<std::string> scripts_;
};
