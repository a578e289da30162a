#pragma once

#include <functional>
#include <vector>

#include "SmartSearchPanelView.h"

// The search panel's window as state: visible or not, the selected row; records every call.
class FakeSmartSearchPanelView : public SmartSearchPanelView {
 public:
  enum class Call { OrderFrontRegardless, OrderOut, SelectRow, EndModalSession };

  bool IsVisible() const override { return shown_; }
  void OrderFrontRegardless() override {
    calls_.push_back(Call::OrderFrontRegardless);
    shown_ = true;
    if (observer_) observer_(true);
  }
  void OrderOut() override {
    calls_.push_back(Call::OrderOut);
    shown_ = false;
    if (observer_) observer_(false);
  }
  int SelectedRow() const override { return row_; }
  void SelectRow(int row) override {
    calls_.push_back(Call::SelectRow);
    row_ = row;
  }
  void EndModalSession() override { calls_.push_back(Call::EndModalSession); }

  bool Shown() const { return shown_; }
  const std::vector<Call>& Calls() const { return calls_; }
  void SetObserver(std::function<void(bool shown)> observer) { observer_ = std::move(observer); }

 private:
  bool shown_ = false;
  int row_ = -1;
  std::vector<Call> calls_;
  std::function<void(bool)> observer_;
};
