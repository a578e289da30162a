#pragma once

#include <array>
#include <string_view>

namespace settings {

// One tab the main window can show: the identifier a description's "Menu" lists, and the
// language key and English default of its caption.
struct SettingsTab {
  std::string_view identifier;
  std::string_view captionKey;
  std::string_view englishCaption;
};

// Every tab, in the order views are told of language and device changes.
inline constexpr std::array<SettingsTab, 9> kSettingsTabs = {{
    {"About", "ABOUT_VIEW_TAB_NAME", "About"},
    {"PenFunction", "PEN_FUNC_VIEW_TAB_NAME", "Pen"},
    {"BoardFunction", "BOARD_FUNC_VIEW_TAB_NAME", "Board"},
    {"PenTest", "PEN_TEST_VIEW_TAB_NAME", "PenTest"},
    {"TMouseFunction", "TMOUSE_FUNC_VIEW_TAB_NAME", "Mouse"},
    {"Mapping", "MAPPING_VIEW_TAB_NAME", "Mapping"},
    {"MouseFunction", "MOUSE_VIEW_TAB_NAME", "Mouse"},
    {"KeyboardFunction", "KEYBOARD_VIEW_TAB_NAME", "Keyboard"},
    {"FunctionSet", "FUNC_SET_VIEW_TAB_NAME", "Function Setting"},
}};

// The tab with this identifier; nullptr for an unknown one.
constexpr const SettingsTab* FindSettingsTab(std::string_view identifier) {
  for (const SettingsTab& tab : kSettingsTabs)
    if (tab.identifier == identifier) return &tab;
  return nullptr;
}

}  // namespace settings
