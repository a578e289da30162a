#pragma once

#include <string>

// The small panel that shows a mouse resolution. It never takes the focus from the front
// application.
class ResolutionView {
 public:
  virtual ~ResolutionView() = default;
  // Sets the text and brings the panel to the front without activating this application.
  virtual void Show(const std::string& text) = 0;
  virtual void Hide() = 0;
};
