#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "KeyboardLayout.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

// The keyboard layout named by rules, model, layout, variant and options (XKB's RMLVO). An
// empty name takes the environment's XKB_DEFAULT_RULES, XKB_DEFAULT_MODEL,
// XKB_DEFAULT_LAYOUT, XKB_DEFAULT_VARIANT or XKB_DEFAULT_OPTIONS, and else XKB's default
// ("evdev", "pc105", "us").
struct XkbRuleNames {
  std::string rules;
  std::string model;
  std::string layout;
  std::string variant;
  std::string options;
};

// The unmodified character of a key position in an XKB keymap, looked up through the
// position's Linux input key code. The keypad answers its digits, as a keypad without a
// Num Lock key does. When the names do not make a keymap, the plain "us" layout is used.
class XkbKeyboardLayout : public KeyboardLayout {
 public:
  XkbKeyboardLayout();
  explicit XkbKeyboardLayout(const XkbRuleNames& names);
  ~XkbKeyboardLayout() override;
  XkbKeyboardLayout(const XkbKeyboardLayout&) = delete;
  XkbKeyboardLayout& operator=(const XkbKeyboardLayout&) = delete;

  // False only when not even the "us" layout could be compiled (no XKB data installed);
  // then every key answers empty.
  bool Valid() const { return state_ != nullptr; }
  // The compiled layout's descriptive name, e.g. "French".
  const std::string& LayoutName() const { return layoutName_; }

  std::string UnmodifiedCharacter(uint16_t virtualKey) const override;

 private:
  struct Unref {
    void operator()(xkb_context* p) const;
    void operator()(xkb_keymap* p) const;
    void operator()(xkb_state* p) const;
  };

  std::unique_ptr<xkb_context, Unref> context_;
  std::unique_ptr<xkb_keymap, Unref> keymap_;
  std::unique_ptr<xkb_state, Unref> state_;
  std::string layoutName_;
};
