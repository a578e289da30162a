#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <string>

#include "Caption.h"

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

// A status line: the text is also its accessible description, so a screen reader reads what
// changed. Bold marks a failure without a colour of our own that a theme might not carry.
inline void ShowStatusLine(QLabel* line, const std::string& text, bool failure) {
  line->setText(QString::fromStdString(text));
  line->setAccessibleDescription(line->text());
  QFont font = line->font();
  font.setBold(failure);
  line->setFont(font);
}

}  // namespace settings
