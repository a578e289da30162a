#pragma once

#include <QLineEdit>
#include <cstdint>
#include <functional>
#include <optional>

class QKeyEvent;

namespace settings {

// A key with the held modifiers, as the platform's virtual key code and modifier flags.
struct CapturedKeyStroke {
  uint32_t modifierFlags;
  int32_t keyCode;
};

// A field that records the next key pressed while it has the focus, Command combinations
// included; it is framed only while it has the focus. Tab and Backtab still move the focus.
class KeyCaptureField : public QLineEdit {
 public:
  explicit KeyCaptureField(QWidget* parent = nullptr);

  // Called with every key recorded.
  void OnCapture(std::function<void(const CapturedKeyStroke&)> captured) { captured_ = std::move(captured); }

  // The key of an event by its native scan code (an XKB key code, as both X11 and Wayland
  // give it); nothing for a modifier key alone or a key without a virtual code. Ctrl is
  // Control, Alt is Option, Meta (the Super key) is Command, as the function manager posts them.
  static std::optional<CapturedKeyStroke> Translate(const QKeyEvent& event);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  std::function<void(const CapturedKeyStroke&)> captured_;
};

}  // namespace settings
