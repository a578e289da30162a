#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Clipboard.h"

// A clipboard holding a settable text (or none); records every call in order.
class FakeClipboard : public Clipboard {
 public:
  enum class Call { Clear, GetText };

  void Clear() override {
    calls_.push_back(Call::Clear);
    text_.reset();
  }
  bool GetText(std::u16string& text) override {
    calls_.push_back(Call::GetText);
    if (!text_) return false;
    text = *text_;
    return true;
  }

  void SetText(std::u16string text) { text_ = std::move(text); }
  void SetNoText() { text_.reset(); }
  const std::optional<std::u16string>& Text() const { return text_; }
  const std::vector<Call>& Calls() const { return calls_; }

 private:
  std::optional<std::u16string> text_;
  std::vector<Call> calls_;
};
