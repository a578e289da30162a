#include "XkbKeyboardLayout.h"

#include <xkbcommon/xkbcommon-names.h>
#include <xkbcommon/xkbcommon.h>

#include <array>

#include "EvdevKeyForVirtualKey.h"

namespace {
// XKB numbers keys from 8 above the Linux input codes.
constexpr uint32_t kEvdevOffset = 8;

const char* OrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }
}  // namespace

void XkbKeyboardLayout::Unref::operator()(xkb_context* p) const { xkb_context_unref(p); }
void XkbKeyboardLayout::Unref::operator()(xkb_keymap* p) const { xkb_keymap_unref(p); }
void XkbKeyboardLayout::Unref::operator()(xkb_state* p) const { xkb_state_unref(p); }

XkbKeyboardLayout::XkbKeyboardLayout() : XkbKeyboardLayout(XkbRuleNames{}) {}

XkbKeyboardLayout::XkbKeyboardLayout(const XkbRuleNames& names) {
  context_.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
  if (!context_) return;
  const xkb_rule_names wanted{OrNull(names.rules), OrNull(names.model), OrNull(names.layout), OrNull(names.variant),
                              OrNull(names.options)};
  keymap_.reset(xkb_keymap_new_from_names(context_.get(), &wanted, XKB_KEYMAP_COMPILE_NO_FLAGS));
  if (!keymap_) {
    // A misspelt layout in the environment must not leave the key names blank.
    context_.reset(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (!context_) return;
    const xkb_rule_names us{nullptr, nullptr, "us", nullptr, nullptr};
    keymap_.reset(xkb_keymap_new_from_names(context_.get(), &us, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap_) return;
  }
  state_.reset(xkb_state_new(keymap_.get()));
  if (!state_) return;
  if (const char* name = xkb_keymap_layout_get_name(keymap_.get(), 0)) layoutName_ = name;
  const xkb_mod_index_t numLock = xkb_keymap_mod_get_index(keymap_.get(), XKB_MOD_NAME_NUM);
  if (numLock != XKB_MOD_INVALID) xkb_state_update_mask(state_.get(), 0, 0, 1u << numLock, 0, 0, 0);
}

XkbKeyboardLayout::~XkbKeyboardLayout() = default;

std::string XkbKeyboardLayout::UnmodifiedCharacter(uint16_t virtualKey) const {
  if (!state_) return {};
  const uint16_t evdev = EvdevKeyForVirtualKey(virtualKey);
  if (evdev == 0) return {};
  std::array<char, 64> text{};
  const int size = xkb_state_key_get_utf8(state_.get(), evdev + kEvdevOffset, text.data(), text.size());
  if (size <= 0 || static_cast<size_t>(size) >= text.size()) return {};
  // Control characters (Escape, Backspace ...) are no text to show.
  const auto first = static_cast<unsigned char>(text[0]);
  if (size == 1 && (first < 0x20 || first == 0x7F)) return {};
  return std::string(text.data(), static_cast<size_t>(size));
}
