#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One entry of a shared login-item list, as the list names it.
struct SharedLoginItem {
  std::string name;
  bool operator==(const SharedLoginItem&) const = default;
};

// An opened list of login items whose entries point at program files.
class SharedLoginItemList {
 public:
  virtual ~SharedLoginItemList() = default;
  virtual std::vector<SharedLoginItem> CopySnapshot() const = 0;
  // The program path the item names, as stored, whether or not that file still exists;
  // nothing when the item cannot be read.
  virtual std::optional<std::string> Resolve(const SharedLoginItem& item) const = 0;
  virtual bool Remove(const SharedLoginItem& item) = 0;
  virtual bool InsertLast(const std::string& path, bool hideOnLaunch) = 0;
};

// Opens the global list (every user's sessions) or the session list (this user's).
class SharedLoginItemLists {
 public:
  virtual ~SharedLoginItemLists() = default;
  virtual std::unique_ptr<SharedLoginItemList> Create(bool global) = 0;  // nullptr: not available
};
