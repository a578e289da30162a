#pragma once

#include <QWidget>
#include <functional>

#include "SmartSearchPanelView.h"

class QButtonGroup;
class QPushButton;

// The search panel: one choice per internet engine and a search button. It floats above
// every window and takes clicks without taking the focus, so that the front application
// keeps the selection that the search copies.
class QtSmartSearchPanel : public QWidget, public SmartSearchPanelView {
 public:
  QtSmartSearchPanel();

  // What the search button does (the panel logic's OnPanelSearch).
  void SetSearchHandler(std::function<void()> onSearch) { onSearch_ = std::move(onSearch); }

  bool IsVisible() const override { return isVisible(); }
  void OrderFrontRegardless() override;
  void OrderOut() override { hide(); }
  int SelectedRow() const override;
  void SelectRow(int row) override;
  // The panel is never shown modally, so there is no session of its own to end.
  void EndModalSession() override {}

  QPushButton& SearchButton() { return *searchButton_; }
  int RowCount() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QButtonGroup* m_SearchMatrix;  // owned by the panel
  QPushButton* searchButton_;
  std::function<void()> onSearch_;
};
