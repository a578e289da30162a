#include "FunctionMenu.h"

#include <utility>

namespace settings {

namespace {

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
  m_Items.push_back(FunctionMenuItem{std::move(title), tag, {}});
}

void FunctionMenu::AddGroupItem(std::string title, FunctionMenu submenu) {
  if (submenu.IsEmpty()) return;
  m_Items.push_back(FunctionMenuItem{std::move(title), FunctionMenuItem::kNoFunction, std::move(submenu.m_Items)});
}

const FunctionMenuItem* FunctionMenu::FindTag(int tag) const {
  if (tag == FunctionMenuItem::kNoFunction) return nullptr;
  return FindTagIn(m_Items, tag);
}

}  // namespace settings
