#pragma once

#include <QSlider>

namespace settings {

// A horizontal slider over a fixed range that still shows a stored value outside it: the
// range widens to take the value, so Apply writes it back unchanged until the user moves it.
class KeepingSlider : public QSlider {
 public:
  KeepingSlider(int minimum, int maximum, QWidget* parent = nullptr);

  // Shows the value without telling the document (no valueChanged).
  void ShowStored(int value);

 private:
  int minimum_;
  int maximum_;
};

}  // namespace settings
