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
  // allowedPrograms: where given (a run through pkexec), the only programs the tool accepts.
  MyLSSharedFileList(SharedLoginItemLists& lists, Authorization& authorization,
                     std::optional<std::vector<std::string>> allowedPrograms = std::nullopt);

  std::unique_ptr<SharedLoginItemList> createLoginItemsList(bool global);
  bool CopySnapshotOfLoginItems(bool global, std::vector<SharedLoginItem>& snapshot);
  // Yes with the first item whose stored program is url (whether or not that file still
  // exists); yes with none when none matched; no when the list is not available or an item
  // cannot be read.
  bool FindLoginItemWithURL(bool global, const std::string& url, std::optional<SharedLoginItem>& item);
  bool removeLoginItemRef(bool global, const SharedLoginItem& item);
  void RemoveLoginItemURL(bool global, const std::string& url);
  // Yes when the item was inserted.
  bool AddLoginItemURL(bool global, const std::string& url, bool hide);

  // A program path as the lists name files: absolute, without "." or "..", links resolved.
  static std::string FileURL(const std::string& path);
  // The tool's command line, without argv[0]. The exit status is 0, or 1 when a path was
  // refused or not added (Errors() says why).
  int Run(const std::vector<std::string>& arguments);
  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  Authorization::Result ObtainRight(bool global);

  SharedLoginItemLists& lists_;
  Authorization& authorization_;
  std::optional<std::vector<std::string>> allowed_;
  std::vector<std::string> errors_;
};
