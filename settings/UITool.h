#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FunctionEditorSet.h"
#include "FunctionMenu.h"
#include "UIFunctionMask.h"

class LanguageXml;

namespace settings {

class UIXml;

// Function menus, starting parameters and editor routing of the function views. Stateless.
// An empty view stands for a missing string, a nullptr for a missing object.
class UITool {
 public:
  // Position 0 (the device itself) gets one blank entry. Otherwise the blank title entry and
  // one group entry per group the mask admits functions of, in menu order; false, with the
  // menu untouched, when there is no mask or language or the mask admits nothing offered.
  static bool GetMenu(int position, FunctionMenu* menu, const UIFunctionMask* mask, const LanguageXml* language);
  // Adds the function's entry when the mask admits it; true when added.
  static bool SetFuncNameMenu(FunctionMenu* submenu, const UIFunctionMask* mask, const LanguageXml* language,
                              std::string_view group, std::string_view name);
  // Adds the group's entry opening the submenu.
  static void SetFuncGroupMenu(FunctionMenu* menu, FunctionMenu submenu, const LanguageXml* language,
                               std::string_view group);
  // The parameters a newly chosen function starts with; false when an argument is missing.
  static bool GetDefaultParam(std::string_view group, std::string_view name, std::string* param1,
                              std::string* param2);

  // Captions: the language's text for the catalogue key, else the catalogue name itself.
  static std::string FuncNameCaption(const LanguageXml* language, std::string_view name);
  static std::string FuncGroupCaption(const LanguageXml* language, std::string_view group);

  // The editor the function shows in a view holding these editors; None when the function
  // has no group or name, has no editor, or the view lacks it.
  static FunctionEditor GetParamEditor(std::string_view group, std::string_view name, const FunctionEditorSet& editors);

  // The menus of a function view: [0] the no-selection menu, [r + 1] the menu of row r, whose
  // description button has the UI index uiIndexBase + r + 1. A row whose button is missing or
  // admits nothing gets an empty menu, so every row keeps its own.
  static std::vector<FunctionMenu> GetRowMenus(const UIXml* uiXml, int uiIndexBase, int rowCount,
                                               const LanguageXml* language);
};

}  // namespace settings
