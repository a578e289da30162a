#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <string>

namespace settings {

// A control's caption is also its accessible name, so screen readers and AT-SPI automation
// find it by what the user sees.
inline void SetCaption(QAbstractButton* button, const std::string& caption) {
  const QString text = QString::fromStdString(caption);
  button->setText(text);
  button->setAccessibleName(text);
}

inline void SetCaption(QLabel* label, const std::string& caption) {
  const QString text = QString::fromStdString(caption);
  label->setText(text);
  label->setAccessibleName(text);
  // A control the label names gets its accessible name from the label as well.
  if (QWidget* buddy = label->buddy()) buddy->setAccessibleName(text);
}

}  // namespace settings
