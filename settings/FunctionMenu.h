#pragma once

#include <string>
#include <vector>

namespace settings {

// One entry of a function menu: a function (its index as the tag), the blank title entry of a
// pull-down, or a group entry that opens its functions.
struct FunctionMenuItem {
  static constexpr int kNoFunction = -1;

  std::string title;
  int tag = kNoFunction;
  std::vector<FunctionMenuItem> submenu;

  bool IsGroup() const { return !submenu.empty(); }
};

// A toolkit-free function menu; the view turns it into its own menu and sends every chosen
// tag to its one handler.
class FunctionMenu {
 public:
  void AddItem(std::string title, int tag);
  // A group without functions is not added.
  void AddGroupItem(std::string title, FunctionMenu submenu);
  const std::vector<FunctionMenuItem>& Items() const { return items_; }
  bool IsEmpty() const { return items_.empty(); }
  // The function entry with the tag at any depth; nullptr for none or for kNoFunction.
  const FunctionMenuItem* FindTag(int tag) const;

 private:
  std::vector<FunctionMenuItem> items_;
};

}  // namespace settings
