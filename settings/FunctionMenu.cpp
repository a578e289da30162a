/*
 * Builds a tree of function entries and looks one up by its tag; submenus are moved in whole, so a
 * group owns its entries.
 */
#include "FunctionMenu.h"

#include <utility>

namespace settings {

namespace {

// Depth first, and the first match wins; a group's own tag is not compared, so only entries
// without a submenu can be found.
const FunctionMenuItem* FindTagIn(const std::vector<FunctionMenuItem>& items, int tag) {
  for (const FunctionMenuItem& item : items) {
    if (item.IsGroup()) {
      if (const FunctionMenuItem* found = FindTagIn(item.submenu, tag)) return found;
    } else if (item.tag == tag) {
      return &item;
    }
  }
  return nullptr;
}

}  // namespace

void FunctionMenu::AddItem(std::string title, int tag) {
  items_.push_back(FunctionMenuItem{std::move(title), tag, {}});
}

void FunctionMenu::AddGroupItem(std::string title, FunctionMenu submenu) {
  if (submenu.IsEmpty()) return;
  items_.push_back(FunctionMenuItem{std::move(title), FunctionMenuItem::kNoFunction, std::move(submenu.items_)});
}

const FunctionMenuItem* FunctionMenu::FindTag(int tag) const {
  if (tag == FunctionMenuItem::kNoFunction) return nullptr;
  return FindTagIn(items_, tag);
}

}  // namespace settings
