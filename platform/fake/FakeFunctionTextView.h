#pragma once

#include <string>
#include <vector>

#include "FunctionTextView.h"

// The function-text box as state: its text, style, opacity and visibility. Every text set is
// kept in order.
class FakeFunctionTextView : public FunctionTextView {
 public:
  void SetStrColor(const RGBAColor& color) override { color_ = color; }
  void SetStrSize(int points) override { size_ = points; }
  void SetStr(const std::string& text) override {
    text_ = text;
    texts_.push_back(text);
  }
  void SetAlpha(float alpha) override { alpha_ = alpha; }
  void OrderFront() override { visible_ = true; }
  void Hide() override { visible_ = false; }

  bool Visible() const { return visible_; }
  float Alpha() const { return alpha_; }
  const std::string& Text() const { return text_; }
  const std::vector<std::string>& Texts() const { return texts_; }
  void ClearTexts() { texts_.clear(); }
  const RGBAColor& Color() const { return color_; }
  int Size() const { return size_; }

 private:
  bool visible_ = false;
  float alpha_ = 1;
  std::string text_;
  std::vector<std::string> texts_;
  RGBAColor color_;
  int size_ = 0;
};
