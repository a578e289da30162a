#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Authorization.h"
#include "SharedLoginItemList.h"

// The shared login-item list functions of the login-item tool for systemd's user units.
// Changing the global list asks for the administrator right first.
class MyLSSharedFileList {
 public:
  MyLSSharedFileList(SharedLoginItemLists& lists, Authorization& authorization);

  std::unique_ptr<SharedLoginItemList> createLoginItemsList(bool global);
  bool CopySnapshotOfLoginItems(bool global, std::vector<SharedLoginItem>& snapshot);
  // Yes with the first item that resolves to url; yes with none when none matched; no when
  // the list is not available or an item that no longer resolves stops the search.
  bool FindLoginItemWithURL(bool global, const std::string& url, std::optional<SharedLoginItem>& item);
  bool removeLoginItemRef(bool global, const SharedLoginItem& item);
  void RemoveLoginItemURL(bool global, const std::string& url);
  void AddLoginItemURL(bool global, const std::string& url, bool hide);

  // A program path as the lists name files: absolute, without "." or "..", links resolved.
  static std::string FileURL(const std::string& path);
  // The tool's command line, without argv[0]; the exit status is always 0.
  int Run(const std::vector<std::string>& arguments);

 private:
  Authorization::Result ObtainRight(bool global);

  SharedLoginItemLists& lists_;
  Authorization& authorization_;
};
