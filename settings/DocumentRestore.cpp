#include "DocumentRestore.h"

#include <filesystem>
#include <system_error>

#include "MyFileManager.h"
#include "PlistValue.h"

namespace settings {

namespace {
// Enough for years of repairs; past it the user has bigger problems than a full folder.
constexpr int kMaxKeptNames = 1000;
}  // namespace

std::string DocumentRestore::KeptName(const std::string& path) {
  const std::string base = path + ".damaged";
  if (!SettingsFile::Present(base)) return base;
  for (int n = 2; n <= kMaxKeptNames; ++n) {
    std::string name = base + "-" + std::to_string(n);
    if (!SettingsFile::Present(name)) return name;
  }
  return {};
}

DocumentRestore::Result DocumentRestore::Restore(const std::string& userPath, const std::string& shippedPath,
                                                 const char* rootKey) {
  Result result;
  const std::string user = MyFileManager::ExpandTilde(userPath);
  const std::string shipped = MyFileManager::ExpandTilde(shippedPath);
  std::optional<PlistValue> root = PlistValue::ReadFile(shipped, &result.status);
  if (!root) return result;
  const PlistValue* doc = root->Find(rootKey);
  if (!doc || !doc->IsDict()) {
    result.status = {SettingsFile::Problem::WrongShape, shipped, 0,
                     std::string("no \"") + rootKey + "\" dictionary at the top"};
    return result;
  }
  if (SettingsFile::Present(user)) {
    result.keptAs = KeptName(user);
    std::error_code ec;
    // A hard link never replaces an existing name, so nothing another program put there is lost.
    if (!result.keptAs.empty()) std::filesystem::create_hard_link(user, result.keptAs, ec);
    if (result.keptAs.empty() || ec) {
      result.status = {
          SettingsFile::Problem::WriteFailed, result.keptAs.empty() ? user : result.keptAs, ec ? ec.value() : 0, {}};
      result.keptAs.clear();
      return result;
    }
    // The damaged text lives on under the kept name; only the old name goes.
    std::filesystem::remove(user, ec);
    if (ec) {
      result.status = {SettingsFile::Problem::WriteFailed, user, ec.value(), {}};
      return result;
    }
  }
  result.status = MyFileManager::CopyShippedIfMissing(user, shipped, rootKey);
  result.restored = result.status.Ok();
  return result;
}

}  // namespace settings
