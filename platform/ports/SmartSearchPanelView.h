#pragma once

// The window of the search panel: a choice of the internet engines (one row each) and a
// search button. The panel's logic drives it; the window calls the logic's
// OnPanelSearch when the button is pressed.
class SmartSearchPanelView {
 public:
  virtual ~SmartSearchPanelView() = default;
  virtual bool IsVisible() const = 0;
  // Brings the panel to the front without activating this application, so that the front
  // application keeps its selection.
  virtual void OrderFrontRegardless() = 0;
  virtual void OrderOut() = 0;
  virtual int SelectedRow() const = 0;  // -1 when no row is selected
  virtual void SelectRow(int row) = 0;
  // Ends a modal session of the application, if one runs (stop, then abort).
  virtual void EndModalSession() = 0;
};
