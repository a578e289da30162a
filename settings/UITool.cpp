#include "UITool.h"

#include <utility>

#include "Caption.h"
#include "FunctionCaptions.h"
#include "FunctionCatalogue.h"
#include "FunctionParam.h"
#include "LanguageXml.h"
#include "UIXml.h"
#include "XmlIndex.h"

namespace settings {

namespace {

struct FunctionPair {
  std::string_view group;
  std::string_view name;
};

// Menu order of the groups; each offers its catalogue functions in catalogue order.
constexpr std::string_view kMenuGroups[] = {"Default", "Click",   "Scroll", "Scroll2", "System", "Office",
                                            "Media",   "Browser", "Paint",  "Pen",     "Mouse"};
// Catalogue functions no menu offers.
constexpr FunctionPair kNotOffered[] = {{"Media", "Rewind"}, {"Media", "FastForward"}};

struct StartParams {
  FunctionPair function;
  std::string_view param1;
  std::string_view param2;
};
// Functions that start with parameters; every other one starts with two empty ones.
constexpr StartParams kStartParams[] = {
    {{"Browser", "SmartSearch"}, FunctionParam::kDefaultSmartSearchParam, ""},
};

struct EditorRoute {
  FunctionPair function;  // an empty name stands for every function of the group
  FunctionEditor editor;
};
constexpr EditorRoute kEditorRoutes[] = {
    {{"Click", ""}, FunctionEditor::Click},
    {{"System", "OpenItem"}, FunctionEditor::OpenItem},
    {{"Browser", "LaunchURL"}, FunctionEditor::LaunchURL},
    {{"Browser", "SmartSearch"}, FunctionEditor::SmartSearch},
    {{"System", "KeyStroke"}, FunctionEditor::KeyStroke},
    {{"Mouse", "HardwareKeyStroke"}, FunctionEditor::HardwareKeyStroke},
    {{"Mouse", "ShowDPI"}, FunctionEditor::DPI},
};

bool IsOffered(std::string_view group, std::string_view name) {
  for (const FunctionPair& pair : kNotOffered) {
    if (pair.group == group && pair.name == name) return false;
  }
  return true;
}

}  // namespace

bool UITool::GetMenu(int position, FunctionMenu* menu, const UIFunctionMask* mask, const LanguageXml* language) {
  if (!menu) return false;
  if (position == 0) {
    menu->AddItem("", FunctionMenuItem::kNoFunction);
    return true;
  }
  if (!mask || !language) return false;

  FunctionMenu filled;
  filled.AddItem("", FunctionMenuItem::kNoFunction);
  bool added = false;
  for (std::string_view group : kMenuGroups) {
    FunctionMenu submenu;
    // The name list starts with "All" and ends with an empty entry.
    for (std::string_view name : FunctionCatalogue::NameList(FunctionCatalogue::GroupIndex(group))) {
      if (name.empty() || name == "All" || !IsOffered(group, name)) continue;
      added |= SetFuncNameMenu(&submenu, mask, language, group, name);
    }
    SetFuncGroupMenu(&filled, std::move(submenu), language, group);
  }
  if (!added) return false;
  *menu = std::move(filled);
  return true;
}

bool UITool::SetFuncNameMenu(FunctionMenu* submenu, const UIFunctionMask* mask, const LanguageXml* language,
                             std::string_view group, std::string_view name) {
  if (!submenu || !mask || !mask->HaveFunctionMask(group, name)) return false;
  submenu->AddItem(FuncNameCaption(language, name), XmlIndex::FunctionXmlToIndex(group, name));
  return true;
}

void UITool::SetFuncGroupMenu(FunctionMenu* menu, FunctionMenu submenu, const LanguageXml* language,
                              std::string_view group) {
  if (!menu) return;
  menu->AddGroupItem(FuncGroupCaption(language, group), std::move(submenu));
}

bool UITool::GetDefaultParam(std::string_view group, std::string_view name, std::string* param1,
                             std::string* param2) {
  if (group.empty() || name.empty() || !param1 || !param2) return false;
  param1->clear();
  param2->clear();
  for (const StartParams& start : kStartParams) {
    if (start.function.group == group && start.function.name == name) {
      *param1 = start.param1;
      *param2 = start.param2;
      break;
    }
  }
  return true;
}

namespace {
// A key's text in the selected table, else the window's own text in that language; a name no
// catalogue lists is shown as it is stored.
std::string CatalogueCaption(const LanguageXml* language, std::string_view key, std::string_view name) {
  if (key.empty()) return std::string(name);
  const LanguageInfo* selected = language ? language->GetLanguageInfoBySelect() : nullptr;
  const std::string_view builtIn = FunctionCaptions::BuiltIn(key, selected ? selected->GetLanguageID() : "en");
  return CaptionOf(language, key, builtIn.empty() ? name : builtIn);
}
}  // namespace

std::string UITool::FuncNameCaption(const LanguageXml* language, std::string_view name) {
  return CatalogueCaption(language, FunctionCaptions::FunctionKey(name), name);
}

std::string UITool::FuncGroupCaption(const LanguageXml* language, std::string_view group) {
  return CatalogueCaption(language, FunctionCaptions::GroupKey(group), group);
}

FunctionEditor UITool::GetParamEditor(std::string_view group, std::string_view name,
                                      const FunctionEditorSet& editors) {
  if (group.empty() || name.empty()) return FunctionEditor::None;
  for (const EditorRoute& route : kEditorRoutes) {
    if (route.function.group != group) continue;
    if (!route.function.name.empty() && route.function.name != name) continue;
    return editors.Has(route.editor) ? route.editor : FunctionEditor::None;
  }
  return FunctionEditor::None;
}

std::vector<FunctionMenu> UITool::GetRowMenus(const UIXml* uiXml, int uiIndexBase, int rowCount,
                                              const LanguageXml* language) {
  std::vector<FunctionMenu> menus(rowCount > 0 ? static_cast<size_t>(rowCount) + 1 : 1);
  GetMenu(0, &menus[0], nullptr, language);
  if (!uiXml) return menus;
  for (int row = 0; row < rowCount; ++row) {
    const UIButtonXml* button = uiXml->GetUIButtonWithUIIndex(uiIndexBase + row + 1);
    if (!button) continue;
    GetMenu(row + 1, &menus[static_cast<size_t>(row) + 1], button->GetUIFunctionMask(), language);
  }
  return menus;
}

}  // namespace settings
