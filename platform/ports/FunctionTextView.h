#pragma once

#include <string>

// A colour with components from 0 to 1.
struct RGBAColor {
  float red = 0;
  float green = 0;
  float blue = 0;
  float alpha = 1;
  bool operator==(const RGBAColor&) const = default;
};

// The on-screen box that shows a function's name: the text centred, in the user's colour and
// size with a black outline. It never takes the focus from the front application.
class FunctionTextView {
 public:
  virtual ~FunctionTextView() = default;
  // Style of the text, for this and later showings.
  virtual void SetStrColor(const RGBAColor& color) = 0;
  virtual void SetStrSize(int points) = 0;
  virtual void SetStr(const std::string& text) = 0;
  // Opacity of the whole box, 0 to 1.
  virtual void SetAlpha(float alpha) = 0;
  // Brings the box to the front without activating this application.
  virtual void OrderFront() = 0;
  virtual void Hide() = 0;
};
