#pragma once

#include <string>
#include <vector>

#include "MediaPlayer.h"

// Records every script run.
class FakeMediaPlayer : public MediaPlayer {
 public:
  int Run(const std::string& script) override {
    scripts_.push_back(script);
    return result_;
  }
  void SetResult(int result) { result_ = result; }
  const std::vector<std::string>& Scripts() const { return scripts_; }

 private:
  int result_ = 0;
  std::vector<std::string> scripts_;
};
