#include "XmlIndex.h"

#include "FunctionCatalogue.h"

namespace {

// Group positions that an index may name: the group list with its end entry.
constexpr int kGroupPositions = static_cast<int>(std::size(XSTR_GROUP_Array));

}  // namespace

int XmlIndex::FunctionXmlToIndex(std::string_view group, std::string_view name) {
  if (group.empty() || name.empty()) return -1;
  int groupIndex = FunctionCatalogue::GroupIndex(group);
  if (groupIndex < 0) return -1;
  if (groupIndex == 0) return 0;
  int nameIndex = FunctionCatalogue::NameIndex(groupIndex, name);
  if (nameIndex < 0) return -1;
  return FunctionCatalogue::FunctionIndex(groupIndex, nameIndex);
}

std::string_view XmlIndex::IndexToFunctionGroup(int index) {
  int groupIndex = (index >> 8) & 255;
  if (groupIndex >= kGroupPositions) return {};
  return XSTR_GROUP_Array[groupIndex];
}

std::string_view XmlIndex::IndexToFunctionName(int index) {
  int groupIndex = (index >> 8) & 255;
  if (groupIndex >= kGroupPositions) return {};
  if (groupIndex == 0) return XSTR_GROUP_Array[0];
  auto list = FunctionCatalogue::NameList(groupIndex);
  std::size_t nameIndex = static_cast<std::size_t>(index & 255);
  return nameIndex < list.size() ? list[nameIndex] : std::string_view{};
}

std::string_view XmlIndex::FindLanguageKeyFuncName(std::string_view name) {
  return FunctionCatalogue::FunctionLanguageKey(name);
}

std::string_view XmlIndex::FindLanguageKeyFuncGroup(std::string_view group) {
  return FunctionCatalogue::GroupLanguageKey(group);
}
