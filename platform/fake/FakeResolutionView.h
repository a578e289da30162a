#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ResolutionView.h"

// The resolution panel as state: visible or not and its text; every text shown is kept, and
// an observer hears of every showing and hiding.
class FakeResolutionView : public ResolutionView {
 public:
  void Show(const std::string& text) override {
    text_ = text;
    shown_.push_back(text);
    visible_ = true;
    if (observer_) observer_(true, text_);
  }
  void Hide() override {
    visible_ = false;
    if (observer_) observer_(false, text_);
  }

  using Observer = std::function<void(bool visible, const std::string& text)>;
  void SetObserver(Observer observer) { observer_ = std::move(observer); }

  bool Visible() const { return visible_; }
  const std::string& Text() const { return text_; }
  const std::vector<std::string>& Shown() const { return shown_; }

 private:
  Observer observer_;
  bool visible_ = false;
  std::string text_;
  std::vector<std::string> shown_;
};
