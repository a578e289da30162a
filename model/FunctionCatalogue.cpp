#include "FunctionCatalogue.h"

#include <algorithm>

namespace {

using namespace function_catalogue_data;

constexpr Scroll2Forward kScroll2Forwards[] = {
    {"VolumeUpDown", "Media", "VolumeUp", "Media", "VolumeDown"},
    {"LayerSwitchUpDown", "Paint", "LayerSwitchUp", "Paint", "LayerSwitchDown"},
    {"BrushSizeLargeSmall", "Paint", "BrushSizeLarge", "Paint", "BrushSizeSmall"},
    {"CanvasRotationLeftRight", "Paint", "CanvasRotationLeft", "Paint", "CanvasRotationRight"},
    {"ZoomInOut", "System", "ZoomIn", "System", "ZoomOut"},
};

// Name lists by group position; "All" stands for every function and has no list.
constexpr std::span<const std::string_view> kNameLists[] = {
    {},
    XSTR_FUNC_TCOMPANY_Array,
    XSTR_FUNC_DEFAULT_Array,
    XSTR_FUNC_Click_Array,
    XSTR_FUNC_Scroll_Array,
    XSTR_FUNC_SYSTEM_Array,
    XSTR_FUNC_OFFICE_Array,
    XSTR_FUNC_MEDIA_Array,
    XSTR_FUNC_BROWSER_Array,
    XSTR_FUNC_PAINT_Array,
    XSTR_FUNC_PEN_Array,
    XSTR_FUNC_MOUSE_Array,
    XSTR_FUNC_Scroll2_Array,
};
static_assert(std::size(kNameLists) == std::size(kGroups));

consteval bool NameListsFollowGroups() {
  for (std::size_t g = 1; g < std::size(kGroups); ++g) {
    std::span<const std::string_view> list = kNameLists[g];
    if (list.size() != CountFunctionsIn(kGroups[g].group) + 2) return false;
    std::size_t i = 1;
    for (const FunctionEntry& f : kFunctions) {
      if (f.group == kGroups[g].group && list[i++] != f.name) return false;
    }
  }
  return true;
}
static_assert(NameListsFollowGroups(), "each name list belongs to the group at its position");

constexpr auto kNoKey = [](const LanguageKeyPair& pair) { return pair.key.empty(); };
static_assert(std::ranges::none_of(FUNC_NAME_LANGUAGE_Array, kNoKey), "every function with a key is paired");
static_assert(std::ranges::none_of(FUNC_GROUP_LANGUAGE_Array, kNoKey), "every group with a key is paired");

// The empty end entry of a list is no entry: an empty text never matches it.
template <class Range, class Project>
int PositionOf(const Range& range, std::string_view text, Project project) {
  if (text.empty()) return -1;
  int i = 0;
  for (const auto& item : range) {
    if (project(item) == text) return i;
    ++i;
  }
  return -1;
}

std::string_view DisplayNameOf(std::span<const SmartSearchKey> table, std::string_view key) {
  for (const SmartSearchKey& entry : table) {
    if (entry.key == key) return entry.displayName;
  }
  return {};
}

std::string_view PairKey(std::span<const LanguageKeyPair> pairs, std::string_view name) {
  if (name.empty()) return {};
  for (const LanguageKeyPair& pair : pairs) {
    if (pair.name == name) return pair.key;
  }
  return {};
}

}  // namespace

std::span<const FunctionGroupEntry> FunctionCatalogue::Groups() { return kGroups; }
std::span<const FunctionEntry> FunctionCatalogue::Functions() { return kFunctions; }
std::span<const Scroll2Forward> FunctionCatalogue::Scroll2Forwards() { return kScroll2Forwards; }

std::span<const std::string_view> FunctionCatalogue::NameList(int groupIndex) {
  if (groupIndex < 0 || groupIndex >= kGroupCount) return {};
  return kNameLists[groupIndex];
}

int FunctionCatalogue::GroupIndex(std::string_view group) {
  return PositionOf(XSTR_GROUP_Array, group, [](std::string_view g) { return g; });
}

int FunctionCatalogue::NameIndex(int groupIndex, std::string_view name) {
  return PositionOf(NameList(groupIndex), name, [](std::string_view n) { return n; });
}

const FunctionEntry* FunctionCatalogue::Find(std::string_view group, std::string_view name) {
  if (group.empty() || name.empty()) return nullptr;
  for (const FunctionEntry& f : kFunctions) {
    if (f.group == group && f.name == name) return &f;
  }
  return nullptr;
}

bool FunctionCatalogue::IsAgentGroup(std::string_view group) {
  int index = GroupIndex(group);
  return index >= 0 && kGroups[index].executor == FunctionExecutor::Agent;
}

std::string_view FunctionCatalogue::FunctionLanguageKey(std::string_view name) {
  return PairKey(FUNC_NAME_LANGUAGE_Array, name);
}

std::string_view FunctionCatalogue::GroupLanguageKey(std::string_view group) {
  return PairKey(FUNC_GROUP_LANGUAGE_Array, group);
}

const Scroll2Forward* FunctionCatalogue::FindScroll2Forward(std::string_view name) {
  for (const Scroll2Forward& forward : kScroll2Forwards) {
    if (forward.name == name) return &forward;
  }
  return nullptr;
}

int FunctionCatalogue::SmartSearchLanguageIndex(std::string_view key) {
  return PositionOf(SmartSearch_Language_Array, key, [](const SmartSearchKey& k) { return k.key; });
}

int FunctionCatalogue::SmartSearchEngineIndex(std::string_view key) {
  return PositionOf(SmartSearch_SearchTool_Array, key, [](const SmartSearchKey& k) { return k.key; });
}

std::string_view FunctionCatalogue::SmartSearchLanguageName(std::string_view key) {
  return DisplayNameOf(SmartSearch_Language_Array, key);
}

std::string_view FunctionCatalogue::SmartSearchEngineName(std::string_view key) {
  return DisplayNameOf(SmartSearch_SearchTool_Array, key);
}
