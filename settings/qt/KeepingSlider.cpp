#include "KeepingSlider.h"

#include <QSignalBlocker>
#include <algorithm>

namespace settings {

KeepingSlider::KeepingSlider(int minimum, int maximum, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), minimum_(minimum), maximum_(maximum) {
  setRange(minimum, maximum);
  setPageStep(1);
  setTickPosition(QSlider::TicksBelow);
  setTickInterval(1);
}

void KeepingSlider::ShowStored(int value) {
  const QSignalBlocker block(this);
  // A value back inside the range narrows it again.
  setRange(std::min(minimum_, value), std::max(maximum_, value));
  setValue(value);
}

}  // namespace settings
