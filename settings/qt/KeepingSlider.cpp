#include "KeepingSlider.h"

#include <QSignalBlocker>
#include <algorithm>

namespace settings {

KeepingSlider::KeepingSlider(int minimum, int maximum, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), m_Minimum(minimum), m_Maximum(maximum) {
  setRange(minimum, maximum);
  setPageStep(1);
  setTickPosition(QSlider::TicksBelow);
  setTickInterval(1);
}

void KeepingSlider::ShowStored(int value) {
  const QSignalBlocker block(this);
  // A value back inside the range narrows it again.
  setRange(std::min(m_Minimum, value), std::max(m_Maximum, value));
  setValue(value);
}

}  // namespace settings
