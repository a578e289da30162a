#pragma once

#include <string>
#include <vector>

#include "ResolutionView.h"

// The resolution panel as state: visible or not and its text; every text shown is kept.
class FakeResolutionView : public ResolutionView {
 public:
  void Show(const std::string& text) override {
    text_ = text;
    shown_.push_back(text);
    visible_ = true;
  }
  void Hide() override { visible_ = false; }

  bool Visible() const { return visible_; }
  const std::string& Text() const { return text_; }
  const std::vector<std::string>& Shown() const { return shown_; }

 private:
  bool visible_ = false;
  std::string text_;
  std::vector<std::string> shown_;
};
