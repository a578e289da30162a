#pragma once

#include <array>
#include <span>
#include <string_view>

namespace settings {

// The document a tab edits. Pen.xml serves two tabs.
enum class TabDocumentKind { None, Pen, Board, TMouse, Mapping, Mouse, Keyboard, FunctionSet };

// The file of each document kind; FunctionSet.xml is the user's, the others are per device.
constexpr std::string_view DocumentFileOf(TabDocumentKind kind) {
  switch (kind) {
    case TabDocumentKind::Pen: return "Pen.xml";
    case TabDocumentKind::Board: return "Board.xml";
    case TabDocumentKind::TMouse: return "TMouse.xml";
    case TabDocumentKind::Mapping: return "Mapping.xml";
    case TabDocumentKind::Mouse: return "Mouse.xml";
    case TabDocumentKind::Keyboard: return "Keyboard.xml";
    case TabDocumentKind::FunctionSet: return "FunctionSet.xml";
    case TabDocumentKind::None: break;
  }
  return {};
}

namespace tab_buttons {
inline constexpr std::string_view kPen[] = {"PenButton"};
inline constexpr std::string_view kBoard[] = {
    "BoardHardButton",  "BoardSoftButton",    "BoardZScrollButton",   "BoardRScrollButton",   "BoardTouchScroll",
    "BoardTouchScrollUp", "BoardTouchScrollDown", "BoardSliderScrollUp", "BoardSliderScrollDown"};
inline constexpr std::string_view kTMouse[] = {"TMouseButton", "TMouseVerticalScroll", "TMouseHorizontalScroll"};
inline constexpr std::string_view kMouse[] = {"MouseButton",         "MouseLEDButton",  "MouseExtentT1Button",
                                              "MouseDPIButton",      "MouseConsumerButton", "MouseVScrollUp",
                                              "MouseVScrollDown"};
inline constexpr std::string_view kKeyboard[] = {"KeyboardConsumerButton", "KeyboardSystemButton"};
}  // namespace tab_buttons

// One tab the main window can show: the identifier a description's "Menu" lists, the language
// key and English default of its caption, the document it edits, and the device button types
// whose push selects it.
struct SettingsTab {
  std::string_view identifier;
  std::string_view captionKey;
  std::string_view englishCaption;
  TabDocumentKind document;
  std::span<const std::string_view> buttonTypes;
};

// Every tab, in the order views are told of language and device changes. The controller's
// Tab enum and the application's pages follow this order.
inline constexpr std::array<SettingsTab, 9> kSettingsTabs = {{
    {"About", "ABOUT_VIEW_TAB_NAME", "About", TabDocumentKind::None, {}},
    {"PenFunction", "PEN_FUNC_VIEW_TAB_NAME", "Pen", TabDocumentKind::Pen, tab_buttons::kPen},
    {"BoardFunction", "BOARD_FUNC_VIEW_TAB_NAME", "Board", TabDocumentKind::Board, tab_buttons::kBoard},
    {"PenTest", "PEN_TEST_VIEW_TAB_NAME", "PenTest", TabDocumentKind::Pen, {}},
    {"TMouseFunction", "TMOUSE_FUNC_VIEW_TAB_NAME", "Mouse", TabDocumentKind::TMouse, tab_buttons::kTMouse},
    {"Mapping", "MAPPING_VIEW_TAB_NAME", "Mapping", TabDocumentKind::Mapping, {}},
    {"MouseFunction", "MOUSE_VIEW_TAB_NAME", "Mouse", TabDocumentKind::Mouse, tab_buttons::kMouse},
    {"KeyboardFunction", "KEYBOARD_VIEW_TAB_NAME", "Keyboard", TabDocumentKind::Keyboard, tab_buttons::kKeyboard},
    {"FunctionSet", "FUNC_SET_VIEW_TAB_NAME", "Function Setting", TabDocumentKind::FunctionSet, {}},
}};

// The tab with this identifier; nullptr for an unknown one.
constexpr const SettingsTab* FindSettingsTab(std::string_view identifier) {
  for (const SettingsTab& tab : kSettingsTabs)
    if (tab.identifier == identifier) return &tab;
  return nullptr;
}

// Position of the tab a pushed button of this type selects; -1 for none.
constexpr int TabForButtonType(std::string_view type) {
  for (size_t tab = 0; tab < kSettingsTabs.size(); ++tab)
    for (std::string_view owned : kSettingsTabs[tab].buttonTypes)
      if (owned == type) return static_cast<int>(tab);
  return -1;
}

}  // namespace settings
