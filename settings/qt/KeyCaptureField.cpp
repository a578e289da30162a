#include "KeyCaptureField.h"

#include <QKeyEvent>

#include "EvdevKeyForVirtualKey.h"
#include "FunctionParam.h"

namespace settings {

namespace {

// XKB key codes are the Linux input key codes moved up by 8.
constexpr quint32 kXkbKeyCodeOffset = 8;

// Virtual key codes 54 to 63 are the modifier keys themselves (Super, Shift, Caps Lock, Alt,
// Ctrl on both sides, Fn); pressed alone they make no keystroke.
constexpr int32_t kFirstModifierKey = 54;
constexpr int32_t kLastModifierKey = 63;

struct QtModifier {
  Qt::KeyboardModifier qt;
  uint32_t flag;
};

constexpr QtModifier kModifiers[] = {
    {Qt::ShiftModifier, FunctionParam::kShiftFlag},
    {Qt::ControlModifier, FunctionParam::kControlFlag},
    {Qt::AltModifier, FunctionParam::kOptionFlag},
    {Qt::MetaModifier, FunctionParam::kCommandFlag},
};

int32_t VirtualKeyForScanCode(quint32 scanCode) {
  if (scanCode <= kXkbKeyCodeOffset) return -1;
  const quint32 evdevKey = scanCode - kXkbKeyCodeOffset;
  // The reverse of the one virtual-key table; the first code of a shared key wins.
  for (uint32_t virtualKey = 0; virtualKey < kVirtualKeyCount; ++virtualKey) {
    if (EvdevKeyForVirtualKey(virtualKey) == evdevKey) return static_cast<int32_t>(virtualKey);
  }
  return -1;
}

}  // namespace

KeyCaptureField::KeyCaptureField(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  setFrame(false);
  setFocusPolicy(Qt::StrongFocus);
  setContextMenuPolicy(Qt::NoContextMenu);
}

std::optional<CapturedKeyStroke> KeyCaptureField::Translate(const QKeyEvent& event) {
  const int32_t keyCode = VirtualKeyForScanCode(event.nativeScanCode());
  if (keyCode < 0 || (keyCode >= kFirstModifierKey && keyCode <= kLastModifierKey)) return std::nullopt;
  uint32_t flags = 0;
  for (const QtModifier& m : kModifiers) {
    if (event.modifiers() & m.qt) flags |= m.flag;
  }
  return CapturedKeyStroke{flags, keyCode & 0xFFFF};
}

bool KeyCaptureField::event(QEvent* event) {
  // Claim every shortcut while focused, so that window and menu shortcuts are recorded too.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  return QLineEdit::event(event);
}

void KeyCaptureField::keyPressEvent(QKeyEvent* event) {
  event->accept();
  if (auto stroke = Translate(*event); stroke && captured_) captured_(*stroke);
  deselect();
}

void KeyCaptureField::keyReleaseEvent(QKeyEvent* event) { event->accept(); }

void KeyCaptureField::focusInEvent(QFocusEvent* event) {
  setFrame(true);
  QLineEdit::focusInEvent(event);
  // A recorded key is not text to edit or copy.
  deselect();
}

void KeyCaptureField::focusOutEvent(QFocusEvent* event) {
  setFrame(false);
  QLineEdit::focusOutEvent(event);
}

}  // namespace settings
