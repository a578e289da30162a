#pragma once

#include <functional>
#include <string>
#include <vector>

#include "FunctionTextView.h"

// The function-text box as state: its text, style, opacity and visibility. Every text set is
// kept in order; an observer hears of every change of text, opacity or visibility.
class FakeFunctionTextView : public FunctionTextView {
 public:
  void SetStrColor(const RGBAColor& color) override { color_ = color; }
  void SetStrSize(int points) override { size_ = points; }
  void SetStr(const std::string& text) override {
    text_ = text;
    texts_.push_back(text);
    Changed();
  }
  void SetAlpha(float alpha) override {
    alpha_ = alpha;
    Changed();
  }
  void OrderFront() override {
    visible_ = true;
    Changed();
  }
  void Hide() override {
    visible_ = false;
    Changed();
  }

  using Observer = std::function<void(bool visible, const std::string& text, float alpha)>;
  void SetObserver(Observer observer) { observer_ = std::move(observer); }

  bool Visible() const { return visible_; }
  float Alpha() const { return alpha_; }
  const std::string& Text() const { return text_; }
  const std::vector<std::string>& Texts() const { return texts_; }
  void ClearTexts() { texts_.clear(); }
  const RGBAColor& Color() const { return color_; }
  int Size() const { return size_; }

 private:
  void Changed() {
    if (observer_) observer_(visible_, text_, alpha_);
  }

  Observer observer_;
  bool visible_ = false;
  float alpha_ = 1;
  std::string text_;
  std::vector<std::string> texts_;
  RGBAColor color_;
  int size_ = 0;
};
