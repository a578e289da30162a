#pragma once

#include <QLineEdit>

namespace settings {

// A value the user reads but does not edit (a group, a size, a coordinate): it looks like
// text on the window, without a frame or an input background, and assistive technology hears
// read-only text rather than an editable field. The text can still be selected and copied.
class ReadOnlyField : public QLineEdit {
  Q_OBJECT

 public:
  explicit ReadOnlyField(QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void MatchWindow();
  bool matching_ = false;
};

}  // namespace settings
