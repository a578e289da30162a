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
    case TabDocumentKind::Pen:
      return "Pen.xml";
    case TabDocumentKind::Board:
      return "Board.xml";
    case TabDocumentKind::TMouse:
      return "TMouse.xml";
    case TabDocumentKind::Mapping:
      return "Mapping.xml";
    case TabDocumentKind::Mouse:
      return "Mouse.xml";
    case TabDocumentKind::Keyboard:
      return "Keyboard.xml";
    case TabDocumentKind::FunctionSet:
      return "FunctionSet.xml";
    case TabDocumentKind::None:
      break;
  }
  return {};
}

// The Qt-free model a tab's view edits its document through: FunctionTabModel for the
// function tabs (with TMouseTabModel, BoardTabModel or MouseTabModel for their own controls),
// PenTestTabModel, MappingTabModel, FunctionSetTabModel; none for the about tab.
enum class TabModelKind { None, Functions, PenTest, Mapping, FunctionSet };

namespace tab_buttons {
inline constexpr std::string_view kPen[] = {"PenButton"};
inline constexpr std::string_view kBoard[] = {"BoardHardButton",      "BoardSoftButton",     "BoardZScrollButton",
                                              "BoardRScrollButton",   "BoardTouchScroll",    "BoardTouchScrollUp",
                                              "BoardTouchScrollDown", "BoardSliderScrollUp", "BoardSliderScrollDown"};
inline constexpr std::string_view kTMouse[] = {"TMouseButton", "TMouseVerticalScroll", "TMouseHorizontalScroll"};
inline constexpr std::string_view kMouse[] = {"MouseButton",     "MouseLEDButton",      "MouseExtentT1Button",
                                              "MouseDPIButton",  "MouseConsumerButton", "MouseVScrollUp",
                                              "MouseVScrollDown"};
inline constexpr std::string_view kKeyboard[] = {"KeyboardConsumerButton", "KeyboardSystemButton"};
}  // namespace tab_buttons

// One tab the main window can show: the identifier a description's "Menu" lists, the language
// key and English default of its caption, the document it edits, the model it edits it
// through, and the device button types whose push selects it. The view follows from the
// document and the model (SettingsApplication).
struct SettingsTab {
  std::string_view identifier;
  std::string_view captionKey;
  std::string_view englishCaption;
  TabDocumentKind document;
  TabModelKind model;
  std::span<const std::string_view> buttonTypes;
};

// Every tab, once. The controller's views, their documents and the application's pages are
// indexed by position in this table, which is also the order views are told of language and
// device changes.
inline constexpr std::array<SettingsTab, 9> kSettingsTabs = {{
    {"About", "ABOUT_VIEW_TAB_NAME", "About", TabDocumentKind::None, TabModelKind::None, {}},
    {"PenFunction", "PEN_FUNC_VIEW_TAB_NAME", "Pen", TabDocumentKind::Pen, TabModelKind::Functions, tab_buttons::kPen},
    {"BoardFunction", "BOARD_FUNC_VIEW_TAB_NAME", "Board", TabDocumentKind::Board, TabModelKind::Functions,
     tab_buttons::kBoard},
    {"PenTest", "PEN_TEST_VIEW_TAB_NAME", "PenTest", TabDocumentKind::Pen, TabModelKind::PenTest, {}},
    {"TMouseFunction", "TMOUSE_FUNC_VIEW_TAB_NAME", "Mouse", TabDocumentKind::TMouse, TabModelKind::Functions,
     tab_buttons::kTMouse},
    {"Mapping", "MAPPING_VIEW_TAB_NAME", "Mapping", TabDocumentKind::Mapping, TabModelKind::Mapping, {}},
    {"MouseFunction", "MOUSE_VIEW_TAB_NAME", "Mouse", TabDocumentKind::Mouse, TabModelKind::Functions,
     tab_buttons::kMouse},
    {"KeyboardFunction", "KEYBOARD_VIEW_TAB_NAME", "Keyboard", TabDocumentKind::Keyboard, TabModelKind::Functions,
     tab_buttons::kKeyboard},
    {"FunctionSet",
     "FUNC_SET_VIEW_TAB_NAME",
     "Function Setting",
     TabDocumentKind::FunctionSet,
     TabModelKind::FunctionSet,
     {}},
}};
inline constexpr int kTabCount = static_cast<int>(kSettingsTabs.size());

// Position of the tab with this identifier; -1 for an unknown one.
constexpr int TabIndex(std::string_view identifier) {
  for (int tab = 0; tab < kTabCount; ++tab)
    if (kSettingsTabs[tab].identifier == identifier) return tab;
  return -1;
}

// The tab with this identifier; nullptr for an unknown one.
constexpr const SettingsTab* FindSettingsTab(std::string_view identifier) {
  const int tab = TabIndex(identifier);
  return tab < 0 ? nullptr : &kSettingsTabs[tab];
}

// Position of the tab a pushed button of this type selects; -1 for none.
constexpr int TabForButtonType(std::string_view type) {
  for (size_t tab = 0; tab < kSettingsTabs.size(); ++tab)
    for (std::string_view owned : kSettingsTabs[tab].buttonTypes)
      if (owned == type) return static_cast<int>(tab);
  return -1;
}

}  // namespace settings
