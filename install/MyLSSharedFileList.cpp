#include "MyLSSharedFileList.h"

#include <filesystem>
#include <system_error>

#include "AdministratorRight.h"
#include "LoginItemCommand.h"

MyLSSharedFileList::MyLSSharedFileList(SharedLoginItemLists& lists, Authorization& authorization,
                                       std::optional<std::vector<std::string>> allowedPrograms)
    : lists_(lists), authorization_(authorization), allowed_(std::move(allowedPrograms)) {
  if (allowed_)
    for (std::string& program : *allowed_) program = FileURL(program);
}

std::unique_ptr<SharedLoginItemList> MyLSSharedFileList::createLoginItemsList(bool global) {
  return lists_.Create(global);
}

bool MyLSSharedFileList::CopySnapshotOfLoginItems(bool global, std::vector<SharedLoginItem>& snapshot) {
  std::unique_ptr<SharedLoginItemList> list = createLoginItemsList(global);
  if (!list) return false;
  snapshot = list->CopySnapshot();
  return true;
}

bool MyLSSharedFileList::FindLoginItemWithURL(bool global, const std::string& url,
                                              std::optional<SharedLoginItem>& item) {
  item.reset();
  std::unique_ptr<SharedLoginItemList> list = createLoginItemsList(global);
  if (!list) return false;
  for (const SharedLoginItem& candidate : list->CopySnapshot()) {
    std::optional<std::string> resolved = list->Resolve(candidate);
    if (!resolved) return false;
    if (*resolved == url) {
      item = candidate;
      return true;
    }
  }
  return true;
}

bool MyLSSharedFileList::removeLoginItemRef(bool global, const SharedLoginItem& item) {
  std::unique_ptr<SharedLoginItemList> list = createLoginItemsList(global);
  return list && list->Remove(item);
}

Authorization::Result MyLSSharedFileList::ObtainRight(bool global) {
  return global ? authorization_.CopyRights(kAdministratorRight) : Authorization::Result::Granted;
}

void MyLSSharedFileList::RemoveLoginItemURL(bool global, const std::string& url) {
  // A refused right does not stop the attempt: the list's own permissions decide.
  ObtainRight(global);
  std::optional<SharedLoginItem> item;
  if (FindLoginItemWithURL(global, url, item) && item) removeLoginItemRef(global, *item);
}

bool MyLSSharedFileList::AddLoginItemURL(bool global, const std::string& url, bool hide) {
  std::unique_ptr<SharedLoginItemList> list = createLoginItemsList(global);
  if (!list) return false;
  if (ObtainRight(global) != Authorization::Result::Granted) return false;
  return list->InsertLast(url, hide);
}

std::string MyLSSharedFileList::FileURL(const std::string& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) return path;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, ec);
  return (ec ? absolute.lexically_normal() : resolved).string();
}

int MyLSSharedFileList::Run(const std::vector<std::string>& arguments) {
  errors_.clear();
  LoginItemCommand command = LoginItemCommand::Parse(arguments);
  for (const std::string& path : command.paths) {
    // An empty path would name the current folder.
    if (path.empty()) continue;
    const std::string refusal = LoginItemCommand::Refusal(path, std::nullopt);
    if (!refusal.empty()) {
      errors_.push_back(refusal);
      continue;
    }
    std::string url = FileURL(path);
    // The installed programs are named as the lists name files.
    const std::string allowed = LoginItemCommand::Refusal(url, allowed_);
    if (!allowed.empty()) {
      errors_.push_back(allowed);
      continue;
    }
    RemoveLoginItemURL(true, url);
    if (command.action == LoginItemCommand::Action::Add && !AddLoginItemURL(true, url, true))
      errors_.push_back(path + ": could not be written as a login item");
  }
  return errors_.empty() ? 0 : 1;
}
