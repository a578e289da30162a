#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

// The vocabulary of functions: groups, names, language keys and who carries each out.
// Everything here is constant data; lookups answer views into it and never allocate.
// An empty view stands for "no such entry".

// Which program acts on a function.
enum class FunctionExecutor {
  None,     // no program of the suite acts on it
  Agent,    // the driver agent carries it out itself
  Manager,  // forwarded on press and carried out by the function manager
};

struct FunctionGroupEntry {
  std::string_view group;
  std::string_view key;  // empty: no language key
  FunctionExecutor executor;  // for the group as a whole
};

struct FunctionEntry {
  std::string_view group;
  std::string_view name;
  std::string_view key;  // empty: no language key
  FunctionExecutor executor;
};

struct LanguageKeyPair {
  std::string_view name;
  std::string_view key;
};

struct SmartSearchKey {
  std::string_view key;
  std::string_view displayName;
};

// A "Scroll2" function that the agent turns into one of two forwarded functions by the
// sign of the event's first amount (0 counts as the second direction).
struct Scroll2Forward {
  std::string_view name;
  std::string_view positiveGroup;
  std::string_view positiveName;
  std::string_view otherGroup;
  std::string_view otherName;
};

namespace function_catalogue_data {

// Groups in index order.
inline constexpr FunctionGroupEntry kGroups[] = {
    {"All", "", FunctionExecutor::None},
    {"T_SET", "", FunctionExecutor::Agent},
    {"Default", "FUNC_GP_DEFAULT", FunctionExecutor::None},
    {"Click", "FUNC_GP_CLICK", FunctionExecutor::Agent},
    {"Scroll", "FUNC_GP_SCROLL", FunctionExecutor::Agent},
    {"System", "FUNC_GP_SYSTEM", FunctionExecutor::Manager},
    {"Office", "FUNC_GP_OFFICE", FunctionExecutor::Manager},
    {"Media", "FUNC_GP_MEDIA", FunctionExecutor::Manager},
    {"Browser", "FUNC_GP_BROWSER", FunctionExecutor::Manager},
    {"Paint", "FUNC_GP_PAINT", FunctionExecutor::Manager},
    {"Pen", "FUNC_GP_PEN", FunctionExecutor::Agent},
    {"Mouse", "FUNC_GP_MOUSE", FunctionExecutor::Manager},
    {"Scroll2", "FUNC_GP_SCROLL", FunctionExecutor::Agent},  // one title for both scroll groups
};

// Every function, grouped, in name-list order within its group.
inline constexpr FunctionEntry kFunctions[] = {
    {"T_SET", "PostButtonMessage", "", FunctionExecutor::Agent},
    {"T_SET", "ShowMouseDPIToUI", "", FunctionExecutor::None},
    {"Default", "Default", "FUNC_NM_DEFAULT", FunctionExecutor::None},
    {"Default", "None", "FUNC_NM_NONE", FunctionExecutor::None},
    {"Click", "Button1", "FUNC_NM_BUTTON_1", FunctionExecutor::Agent},
    {"Click", "Button2", "FUNC_NM_BUTTON_2", FunctionExecutor::Agent},
    {"Click", "Button3", "FUNC_NM_BUTTON_3", FunctionExecutor::Agent},
    {"Click", "Button4", "FUNC_NM_BUTTON_4", FunctionExecutor::Agent},
    {"Click", "Button5", "FUNC_NM_BUTTON_5", FunctionExecutor::Agent},
    {"Click", "DoubleClick", "FUNC_NM_DOUBLE_CLICK", FunctionExecutor::Agent},
    {"Click", "TripleClick", "FUNC_NM_TRIPLE_CLICK", FunctionExecutor::Agent},
    {"Click", "ClickLock", "FUNC_NM_CLICK_LOCK", FunctionExecutor::Agent},
    {"Scroll", "ScrollUp", "FUNC_NM_SCROLL_UP", FunctionExecutor::Agent},
    {"Scroll", "ScrollDown", "FUNC_NM_SCROLL_DOWN", FunctionExecutor::Agent},
    {"Scroll", "ScrollLeft", "FUNC_NM_SCROLL_LEFT", FunctionExecutor::Agent},
    {"Scroll", "ScrollRight", "FUNC_NM_SCROLL_RIGHT", FunctionExecutor::Agent},
    {"System", "PageUp", "FUNC_NM_PAGE_UP", FunctionExecutor::Manager},
    {"System", "PageDown", "FUNC_NM_PAGE_DOWN", FunctionExecutor::Manager},
    {"System", "Back", "FUNC_NM_BACK", FunctionExecutor::Manager},
    {"System", "Forward", "FUNC_NM_FORWARD", FunctionExecutor::Manager},
    {"System", "Quit", "FUNC_NM_QUIT", FunctionExecutor::Manager},
    {"System", "FileNew", "FUNC_NM_FILE_NEW", FunctionExecutor::Manager},
    {"System", "FileOpen", "FUNC_NM_FILE_OPEN", FunctionExecutor::Manager},
    {"System", "MoveToTrash", "FUNC_NM_MOVE_TRASH", FunctionExecutor::Manager},
    {"System", "EjectImage", "FUNC_NM_EJECT_IMG", FunctionExecutor::Manager},
    {"System", "CloseWindow", "FUNC_NM_CLOSE_WINDOW", FunctionExecutor::Manager},
    {"System", "CaptureScreen", "FUNC_NM_CAPTURE_SCREEN", FunctionExecutor::Manager},
    {"System", "CaptureRectSection", "FUNC_NM_CAPTURE_RECT_SECTION", FunctionExecutor::Manager},
    {"System", "SwitchApp", "FUNC_NM_SWITCH_APP", FunctionExecutor::Agent},
    {"System", "BrightUp", "FUNC_NM_BRIGHT_UP", FunctionExecutor::Manager},
    {"System", "BrightDown", "FUNC_NM_BRIGHT_DOWN", FunctionExecutor::Manager},
    {"System", "ShutDown", "FUNC_NM_SHUTDOWN", FunctionExecutor::Manager},
    {"System", "Restart", "FUNC_NM_RESTART", FunctionExecutor::Manager},
    {"System", "Sleep", "FUNC_NM_SLEEP", FunctionExecutor::Manager},
    {"System", "OpenItem", "FUNC_NM_OPEN_ITEM", FunctionExecutor::Manager},
    {"System", "KeyStroke", "FUNC_NM_KEY_STROKE", FunctionExecutor::Manager},
    {"System", "ZoomIn", "FUNC_NM_ZOOM_IN", FunctionExecutor::Manager},
    {"System", "ZoomOut", "FUNC_NM_ZOOM_OUT", FunctionExecutor::Manager},
    {"System", "Finder", "FUNC_NM_FINDER", FunctionExecutor::Manager},
    {"Office", "Undo", "FUNC_NM_UNDO", FunctionExecutor::Manager},
    {"Office", "Cut", "FUNC_NM_CUT", FunctionExecutor::Manager},
    {"Office", "Copy", "FUNC_NM_COPY", FunctionExecutor::Manager},
    {"Office", "Paste", "FUNC_NM_PASTE", FunctionExecutor::Manager},
    {"Office", "Save", "FUNC_NM_SAVE", FunctionExecutor::Manager},
    {"Office", "Print", "FUNC_NM_PRINT", FunctionExecutor::Manager},
    {"Media", "VolumeUp", "FUNC_NM_VOLUME_UP", FunctionExecutor::Manager},
    {"Media", "VolumeDown", "FUNC_NM_VOLUME_DOWN", FunctionExecutor::Manager},
    {"Media", "Mute", "FUNC_NM_MUTE", FunctionExecutor::Manager},
    {"Media", "EjectCD", "FUNC_NM_EJECT_CD", FunctionExecutor::Manager},
    {"Media", "PreviousTrack", "FUNC_NM_PREVIOUS_TRACK", FunctionExecutor::Manager},
    {"Media", "Rewind", "FUNC_NM_REWIND", FunctionExecutor::Manager},
    {"Media", "Play", "FUNC_NM_PLAY", FunctionExecutor::Manager},
    {"Media", "Stop", "FUNC_NM_STOP", FunctionExecutor::Manager},
    {"Media", "FastForward", "FUNC_NM_FAST_FORWARD", FunctionExecutor::Manager},
    {"Media", "NextTrack", "FUNC_NM_NEXT_TRACK", FunctionExecutor::Manager},
    {"Browser", "SmartSearch", "FUNC_NM_SMART_SEARCH", FunctionExecutor::Manager},
    {"Browser", "AddFavorite", "FUNC_NM_ADD_FAVORITE", FunctionExecutor::Manager},
    {"Browser", "LaunchURL", "FUNC_NM_LAUNCH_URL", FunctionExecutor::Manager},
    {"Paint", "LayerSwitchUp", "FUNC_NM_LAYER_SWITCH_UP", FunctionExecutor::Manager},
    {"Paint", "LayerSwitchDown", "FUNC_NM_LAYER_SWITCH_DOWN", FunctionExecutor::Manager},
    {"Paint", "BrushSizeLarge", "FUNC_NM_BRUSH_SIZE_LARGE", FunctionExecutor::Manager},
    {"Paint", "BrushSizeSmall", "FUNC_NM_BRUSH_SIZE_SMALL", FunctionExecutor::Manager},
    {"Paint", "CanvasRotationLeft", "FUNC_NM_CANVAS_ROTATION_LEFT", FunctionExecutor::Manager},
    {"Paint", "CanvasRotationRight", "FUNC_NM_CANVAS_ROTATION_RIGHT", FunctionExecutor::Manager},
    {"Pen", "PressureHold", "FUNC_NM_PRESSURE_HOLD", FunctionExecutor::Agent},
    {"Pen", "PenEraser", "FUNC_NM_PEN_ERASER", FunctionExecutor::Agent},
    {"Pen", "ModeSwitch", "FUNC_NM_MODE_SWITCH", FunctionExecutor::Agent},
    {"Mouse", "ShowDPI", "FUNC_NM_SHOW_DPI", FunctionExecutor::Manager},
    {"Mouse", "HardwareKeyStroke", "FUNC_NM_HARDWARE_KEYSTROKE", FunctionExecutor::None},
    {"Mouse", "ScrollZoomMode", "FUNC_NM_SCROLL_ZOOM_MODE", FunctionExecutor::Manager},
    {"Scroll2", "ScrollUpDown", "FUNC_NM_SCROLL_UP_DOWN", FunctionExecutor::Agent},
    {"Scroll2", "ScrollLeftRight", "FUNC_NM_SCROLL_LEFT_RIGHT", FunctionExecutor::Agent},
    {"Scroll2", "Scroll8Way", "FUNC_NM_SCROLL_8WAY", FunctionExecutor::Agent},
    {"Scroll2", "VolumeUpDown", "FUNC_NM_VOLUME_UP_DOWN", FunctionExecutor::Agent},
    {"Scroll2", "LayerSwitchUpDown", "FUNC_NM_LAYER_SWITCH_UP_DOWN", FunctionExecutor::Agent},
    {"Scroll2", "BrushSizeLargeSmall", "FUNC_NM_BRUSH_LARGE_SMALL", FunctionExecutor::Agent},
    {"Scroll2", "CanvasRotationLeftRight", "FUNC_NM_CANVAS_ROTATION_LEFT_RIGHT", FunctionExecutor::Agent},
    {"Scroll2", "ZoomInOut", "FUNC_NM_ZOOM_IN_OUT", FunctionExecutor::Agent},
};

consteval std::size_t CountFunctionsIn(std::string_view group) {
  std::size_t n = 0;
  for (const FunctionEntry& f : kFunctions) n += f.group == group ? 1 : 0;
  return n;
}

// "All" first, the group's functions, then the empty end entry.
template <std::size_t N>
consteval std::array<std::string_view, N + 2> MakeNameList(std::string_view group) {
  std::array<std::string_view, N + 2> list{};
  list[0] = "All";
  std::size_t i = 1;
  for (const FunctionEntry& f : kFunctions) {
    if (f.group == group) list[i++] = f.name;
  }
  list[N + 1] = "";
  return list;
}

consteval std::array<std::string_view, std::size(kGroups) + 1> MakeGroupList() {
  std::array<std::string_view, std::size(kGroups) + 1> list{};
  for (std::size_t i = 0; i < std::size(kGroups); ++i) list[i] = kGroups[i].group;
  list[std::size(kGroups)] = "";
  return list;
}

template <std::size_t N>
consteval std::array<LanguageKeyPair, N> MakeNameKeyPairs() {
  std::array<LanguageKeyPair, N> pairs{};
  std::size_t i = 0;
  for (const FunctionEntry& f : kFunctions) {
    if (!f.key.empty()) pairs[i++] = {f.name, f.key};
  }
  return pairs;
}

template <std::size_t N>
consteval std::array<LanguageKeyPair, N> MakeGroupKeyPairs() {
  std::array<LanguageKeyPair, N> pairs{};
  std::size_t i = 0;
  for (const FunctionGroupEntry& g : kGroups) {
    if (!g.key.empty()) pairs[i++] = {g.group, g.key};
  }
  return pairs;
}

// A group name as a template argument, so that each name list is built from its literal.
template <std::size_t N>
struct GroupLiteral {
  char text[N];
  consteval GroupLiteral(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  constexpr std::string_view View() const { return {text, N - 1}; }
};

template <GroupLiteral G>
inline constexpr auto kNameListOf = MakeNameList<CountFunctionsIn(G.View())>(G.View());

}  // namespace function_catalogue_data

// The lists under their established names, built from the two tables above.
inline constexpr auto XSTR_GROUP_Array = function_catalogue_data::MakeGroupList();
inline constexpr auto XSTR_FUNC_TCOMPANY_Array = function_catalogue_data::kNameListOf<"T_SET">;
inline constexpr auto XSTR_FUNC_DEFAULT_Array = function_catalogue_data::kNameListOf<"Default">;
inline constexpr auto XSTR_FUNC_Click_Array = function_catalogue_data::kNameListOf<"Click">;
inline constexpr auto XSTR_FUNC_Scroll_Array = function_catalogue_data::kNameListOf<"Scroll">;
inline constexpr auto XSTR_FUNC_SYSTEM_Array = function_catalogue_data::kNameListOf<"System">;
inline constexpr auto XSTR_FUNC_OFFICE_Array = function_catalogue_data::kNameListOf<"Office">;
inline constexpr auto XSTR_FUNC_MEDIA_Array = function_catalogue_data::kNameListOf<"Media">;
inline constexpr auto XSTR_FUNC_BROWSER_Array = function_catalogue_data::kNameListOf<"Browser">;
inline constexpr auto XSTR_FUNC_PAINT_Array = function_catalogue_data::kNameListOf<"Paint">;
inline constexpr auto XSTR_FUNC_PEN_Array = function_catalogue_data::kNameListOf<"Pen">;
inline constexpr auto XSTR_FUNC_MOUSE_Array = function_catalogue_data::kNameListOf<"Mouse">;
inline constexpr auto XSTR_FUNC_Scroll2_Array = function_catalogue_data::kNameListOf<"Scroll2">;

inline constexpr auto FUNC_NAME_LANGUAGE_Array = function_catalogue_data::MakeNameKeyPairs<76>();
inline constexpr auto FUNC_GROUP_LANGUAGE_Array = function_catalogue_data::MakeGroupKeyPairs<11>();

// Smart-search languages and engines: the key stored in the parameter and the name the
// settings application shows for it, in menu order.
inline constexpr SmartSearchKey SmartSearch_Language_Array[] = {
    {"English", "English"},
    {"TChinese", "Tranditional Chinese"},
    {"SChinese", "Simplified Chinese"},
    {"French", "French"},
    {"German", "German"},
    {"Russian", "Russian"},
    {"Japan", "Japan"},
    {"Korean", "Korean"},
    {"Italian", "Italian"},
    {"Spanish", "Spanish"},
    {"Holland", "Holland"},
};
inline constexpr SmartSearchKey SmartSearch_SearchTool_Array[] = {
    {"Finder", "Desktop File Search"},  // the engine's key keeps its original name
    {"Google", "Google"},
    {"Yahoo", "Yahoo!"},
    {"MSN", "MSN Live"},
    {"Wikipedia", "Wikipedia"},
    {"YouTuBe", "YouTuBe"},
    {"Yandex", "Yandex"},
    {"Rambler", "Rambler"},
};

class FunctionCatalogue {
 public:
  static constexpr int kGroupCount = static_cast<int>(std::size(function_catalogue_data::kGroups));
  // Two on-screen texts of the function manager that belong to no catalogue entry.
  static constexpr std::string_view kZoomModeKey = "FUNC_NM_ZOOM_MODE";
  static constexpr std::string_view kZoomModeText = "Zoom Mode";
  static constexpr std::string_view kScrollModeKey = "FUNC_NM_SCROLL_MODE";
  static constexpr std::string_view kScrollModeText = "Scroll Mode";

  static std::span<const FunctionGroupEntry> Groups();
  static std::span<const FunctionEntry> Functions();
  static std::span<const Scroll2Forward> Scroll2Forwards();

  // The name list of a group position ("All" first, empty entry last); empty for
  // position 0 and for positions outside the group list.
  static std::span<const std::string_view> NameList(int groupIndex);

  // Position of the group in the group list, -1 when unknown or empty.
  static int GroupIndex(std::string_view group);
  // Position of the name in the group's list ("All" is 0), -1 when unknown or empty.
  static int NameIndex(int groupIndex, std::string_view name);
  static constexpr int FunctionIndex(int groupIndex, int nameIndex) { return groupIndex * 256 + nameIndex; }

  // The catalogue row of a function; nullptr for an unknown group or name.
  static const FunctionEntry* Find(std::string_view group, std::string_view name);
  // True for the groups the agent carries out itself ("T_SET", "Click", "Scroll", "Scroll2",
  // "Pen"); every other group is forwarded.
  static bool IsAgentGroup(std::string_view group);

  // Language keys from the two pair tables; empty when there is none.
  static std::string_view FunctionLanguageKey(std::string_view name);
  static std::string_view GroupLanguageKey(std::string_view group);

  // The translation of a "Scroll2" function, nullptr for the ones the agent acts on itself.
  static const Scroll2Forward* FindScroll2Forward(std::string_view name);

  // Positions in the smart-search tables, -1 when not found (exact comparison).
  static int SmartSearchLanguageIndex(std::string_view key);
  static int SmartSearchEngineIndex(std::string_view key);
  // Display name of a smart-search key; empty when unknown.
  static std::string_view SmartSearchLanguageName(std::string_view key);
  static std::string_view SmartSearchEngineName(std::string_view key);
};
