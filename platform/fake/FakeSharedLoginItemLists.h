#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SharedLoginItemList.h"

// The global and session login-item lists in memory. An entry that cannot be read does not
// resolve.
class FakeSharedLoginItemLists : public SharedLoginItemLists {
 public:
  struct Entry {
    std::string name;
    std::string path;
    bool hide = false;
    bool resolves = true;
  };

  std::unique_ptr<SharedLoginItemList> Create(bool global) override {
    ++created_;
    if (!available_) return nullptr;
    return std::make_unique<List>(global ? global_ : session_, nextName_);
  }

  std::vector<Entry>& Global() { return global_; }
  std::vector<Entry>& Session() { return session_; }
  void SetAvailable(bool available) { available_ = available; }
  int Created() const { return created_; }
  // Adds an entry as if an earlier run had, and answers its name.
  std::string AddGlobal(const std::string& path, bool resolves = true) {
    global_.push_back({"item" + std::to_string(nextName_++), path, true, resolves});
    return global_.back().name;
  }

 private:
  class List : public SharedLoginItemList {
   public:
    List(std::vector<Entry>& entries, int& nextName) : entries_(entries), nextName_(nextName) {}
    std::vector<SharedLoginItem> CopySnapshot() const override {
      std::vector<SharedLoginItem> out;
      for (const auto& e : entries_) out.push_back({e.name});
      return out;
    }
    std::optional<std::string> Resolve(const SharedLoginItem& item) const override {
      for (const auto& e : entries_)
        if (e.name == item.name) return e.resolves ? std::optional<std::string>(e.path) : std::nullopt;
      return std::nullopt;
    }
    bool Remove(const SharedLoginItem& item) override {
      for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->name != item.name) continue;
        entries_.erase(it);
        return true;
      }
      return false;
    }
    bool InsertLast(const std::string& path, bool hideOnLaunch) override {
      entries_.push_back({"item" + std::to_string(nextName_++), path, hideOnLaunch, true});
      return true;
    }

   private:
    std::vector<Entry>& entries_;
    int& nextName_;
  };

  std::vector<Entry> global_;
  std::vector<Entry> session_;
  bool available_ = true;
  int created_ = 0;
  int nextName_ = 1;
};
